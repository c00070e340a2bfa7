// Memory a window gives back when it closes stays with the program for the next window.
//
// Why: the allocator hands the freed top of its heap back to the system once more than 128 KiB is
// free there, so every window opened after one was closed had all its pages given to it afresh by
// the system (each one cleared first), which took longer than building the window itself (the
// test window: 45 ms against 12 ms).  Up to 64 MiB of freed heap is now kept and used again.
//
// What must stay true: called once at start-up, before the first window; nothing else about the
// allocator changes; the memory kept is memory the program already used, so its peak stays as it
// was.
#pragma once

namespace lexo::process {

void keepFreedHeap();

}  // namespace lexo::process
