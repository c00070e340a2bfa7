// How the programs' heap is used: memory a window gives back stays for the next window, and the
// heap a start needs is handed over in one piece instead of page by page.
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
// Likewise a start touches about a megabyte of new heap, and each new page touched is a trap into
// the system (about 12 microseconds each on the machines measured, a fifth of a start in all);
// the pages asked for in one call cost a tenth of that.
//
// What must stay true: nothing here changes what a program computes; the memory kept or handed
// over early is memory the program uses anyway, so its peak stays as it was (the start-up
// benchmark's memory figures say so); where the system cannot hand pages over in one call, they
// are taken page by page as before.
//
// The switch: all of it rests on the GNU C library's allocator, and all of it is off at once with
// -DLEXO_HEAP_TUNING=OFF (and off by itself with another C library): every function here then
// does nothing, and the programs run on the allocator's defaults, slower but the same.  What it
// takes from that allocator, beyond its documented settings (mallopt), is named in the source
// where it is used, with what happens if a later version does otherwise.
#pragma once

#include <cstddef>

namespace lexo::process {

// The largest block taken from the heap rather than mapped apart, and the freed heap kept.
inline constexpr int LargestHeapBlock = 32 * 1024 * 1024;
inline constexpr int KeptFreedHeap = 64 * 1024 * 1024;

// Whether the tuning is built in (the switch above, and the GNU C library).
bool heapTuningOn();

// Called once at start-up, before the first window.
void keepFreedHeap();

// The heap a start needs.  growHeapForStart first thing in main(), before any other thread: the
// allocator takes memory from the system in steps of StartHeapBytes (a new thread's own heap,
// too), and the main heap grows by that much.  fillHeapForStart (main, once the first threads are
// under way) gives the main heap's free top its pages; fillThreadHeapForStart, first thing on a
// thread that allocates much at once, makes its own heap and gives its first StartHeapBytes / 2
// their pages.
inline constexpr std::size_t StartHeapBytes = 1024 * 1024;
void growHeapForStart();
void fillHeapForStart();
void fillThreadHeapForStart();

}  // namespace lexo::process
