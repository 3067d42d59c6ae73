// Small platform helpers of this game that the shared platform layer lacks.
#pragma once

namespace platform_extra {

// Keeps every shared library that is loaded now (the GL driver among them)
// in memory until the process ends, so SDL_Quit's unloading of the driver
// does not leave its allocations without names in the leak report at exit.
void pinLoadedLibraries();

} // namespace platform_extra
