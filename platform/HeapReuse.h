#pragma once

// Documents take and give back large blocks all the time: Qt's PDF writer two buffers of
// 10,000,000 bytes for every page it finishes, pictures their pixels. With the C library's
// sliding thresholds such blocks were carved from the top of the heap and handed back to the
// system as soon as they were freed, so the heap grew and shrank twice a page (a third of the
// time a long book took to write), or were mapped afresh at every use, paying again for every
// page of memory touched. Fixed where the sliding thresholds end at their largest, blocks up to
// 32 MB stay in the heap for reuse and its top is trimmed only past 64 MB. Done once for the
// whole program, by the first document made; only the C library of GNU systems is tuned.
void KeepLargeBlocksForReuse();
