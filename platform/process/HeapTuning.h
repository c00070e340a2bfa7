// How the programs' heap is used: memory a window gives back stays for the next window.
//
// Why: the allocator hands the freed top of its heap back to the system once more than 128 KiB is
// free there, so every window opened after one was closed had all its pages given to it afresh by
// the system (each one cleared first), which took longer than building the window itself (the
// test window: 45 ms against 12 ms).  Up to 64 MiB of freed heap is now kept and used again.
// Setting that switches off the allocator's own moving threshold for mapping large blocks apart
// (which otherwise rises to the size of a large block once it is freed), so the threshold is set
// as well: a block under 32 MiB (a picture's buffer: a 1000x960 picture is 3.7 MiB) comes from
// the heap and its memory serves the next opening, where at the fixed 128 KiB every such buffer
// was mapped afresh and each of its pages trapped into the system at every opening.
//
// What must stay true: nothing here changes what a program computes, and it leans on no
// allocator internals beyond the two documented settings.
#pragma once

namespace lexo::process {

// The largest block taken from the heap rather than mapped apart, and the freed heap kept.
inline constexpr int LargestHeapBlock = 32 * 1024 * 1024;
inline constexpr int KeptFreedHeap = 64 * 1024 * 1024;

// Called once at start-up, before the first window.
void keepFreedHeap();

}  // namespace lexo::process
