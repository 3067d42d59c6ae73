// The framework's system helpers: milliseconds, the last system error,
// message boxes and the mouse pointer.
#pragma once

#include <cstdint>

namespace TORVESK {

class System {
public:
    // Milliseconds since the first call (which returns 0).
    static std::uint32_t GetMilliseconds();
    // The last system error code (errno here).
    static int GetSystemError();
    // Shows the system's text for the code under the title "Error:";
    // nothing for 0.
    static void ShowError(int errorCode);
    // A message box (its text on standard error here, so an unattended run
    // never waits on a dialog); bErrorMsg picks the error or warning icon.
    static void ShowMessage(const char* title, const char* message, bool bErrorMsg);
    // Moves the mouse pointer to window coordinates.
    static void SetMousePosition(int x, int y);
};

} // namespace TORVESK
