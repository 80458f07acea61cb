#pragma once

// Qt's PDF writer takes two buffers of 10,000,000 bytes for every page it finishes. With the C
// library's sliding thresholds these were carved from the top of the heap and handed back to
// the system as soon as they were freed, so the heap grew and shrank twice a page (a third of
// the time a long book took to write). While an object of this class lives, blocks up to 32 MB
// stay in the heap for reuse and its top is trimmed only past 64 MB, where the sliding
// thresholds end at their largest. It is meant for the writing of many pages only: drawings
// that keep large pictures in the heap held them there long after (the chart window's process
// peaked 60 % higher). When it ends, the C library's starting thresholds are back (it has no
// way to slide them again) and the heap's top goes back to the system; free blocks inside the
// heap stay for reuse. Only the C library of GNU systems is tuned; one object at a time.
class LargeBlocksKeptForReuse {
public:
    LargeBlocksKeptForReuse();
    ~LargeBlocksKeptForReuse();
    LargeBlocksKeptForReuse(const LargeBlocksKeptForReuse&) = delete;
    LargeBlocksKeptForReuse& operator=(const LargeBlocksKeptForReuse&) = delete;
};
