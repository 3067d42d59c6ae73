// The C library's heap under the software renderer, which takes about a
// megabyte of fresh memory for every frame's drawing and gives it back when
// the frame has been shown.
#pragma once

#include <cstddef>

// Free memory kept at the top of the heap: more than any frame's drawing
// takes (about 1 MB with the terrain, the craft and the saucer in view).
constexpr std::size_t kReservaMonton = std::size_t{16} << 20;

// By default the C library hands the top of its heap back to the system as
// soon as more than 128 KB lies free there, so each frame took the same
// memory from the system again, one fault per 4 KB page: some milliseconds
// a frame (most on a virtual machine), in every frame whose drawing passed
// the default (the frames with the saucer in view). Keeping
// kReservaMonton free at the top ends that. False where the library does
// not take the setting.
bool reservarMonton();
