// Small stand-ins for the operating-system calls the games were written
// against: message boxes, sleeping, millisecond ticks, cursor positioning,
// process priority and Windows-style paths.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A modal message box, here: "title: text" on standard error.
void messageBox(const std::string& title, const std::string& text);

// Sleeps the calling thread for the given milliseconds (0 yields).
void sleepMs(unsigned ms);

// Milliseconds on a monotonic clock since the first call in this process
// (the multimedia timer and tick counter of the original platform).
std::uint32_t ticksMs();

// Waits until SDL has an event queued (a key, a click, mouse motion, a
// window event) or maxMs milliseconds pass (a negative maxMs: until an event
// comes); true when an event is queued.
// The event stays in the queue. With a window on X it sleeps on the display
// connection, so a game waiting for input takes no processor; without one it
// looks every 10 ms.
bool waitForEvent(int maxMs);

// Moves the mouse pointer to window coordinates (needs an SDL video window).
void setCursorPos(int x, int y);

// Asks for a higher scheduling priority; returns false where not allowed.
bool raisePriority();

// Turns a Windows path into one on this machine: backslashes become '/',
// a drive letter is dropped (the path stays absolute), and a file in the
// Windows font folder maps to the installed font with that face.
// Relative paths stay relative.
std::string nativePath(const std::string& windowsPath);

// The installed font file that stands in for a Windows font file name
// such as "arial.ttf" or "ARIALBD.TTF" (DejaVu Sans when unknown).
std::string systemFontPath(const std::string& fontFileName);

// The folder holding the running program (from /proc/self/exe), ending in '/'.
std::string programFolder();

// The folder part of a program path as the game was started (argv[0]),
// ending in '/': "/a/b/game" gives "/a/b/", "dir\\game" gives "dir/", and a
// bare name, an empty or a missing (null) path give "" (the working folder).
std::string folderOfProgramPath(const char* argv0);

// A random integer in 0..32767 (the 15-bit rand() the games were written
// for; this C library's rand() has 31 bits). Seeded with seedRandom15.
int rand15();
void seedRandom15(unsigned seed);

// The text of the last system error (errno), as the original's
// "last error" message helper gave it.
std::string systemErrorText();

} // namespace platform
