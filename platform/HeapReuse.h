#pragma once

// Qt's PDF writer takes two buffers of about 10 MB for every page it finishes. With the C
// library's usual thresholds they are carved from the top of the heap and handed back to the
// system as soon as they are freed, so the heap grows and shrinks twice a page, which took a
// third of the time a long book is written in. While a HeapKeptForReuse lives, blocks of that
// size stay in the heap and are reused; when it goes, the usual thresholds come back and the
// heap's free top goes back to the system at the next release. Only the C library of GNU
// systems is tuned.
class HeapKeptForReuse {
public:
    HeapKeptForReuse();
    ~HeapKeptForReuse();
    HeapKeptForReuse(const HeapKeptForReuse&) = delete;
    HeapKeptForReuse& operator=(const HeapKeptForReuse&) = delete;
};
