// Opening the window when SDL's video cannot start: a message and no
// window, not a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Video.h"

namespace {

TEST(GameWindow, VideoThatCannotStartGivesAMessageAndNoWindow) {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    SDL_Surface* screen = openGameWindow();
    std::string err = testing::internal::GetCapturedStderr();
    unsetenv("SDL_VIDEODRIVER");
    SDL_Quit();
    EXPECT_EQ(screen, nullptr);
    EXPECT_EQ(err.compare(0, 15, "[Video Error]: "), 0) << err;
    EXPECT_NE(err.find('\n'), err.rfind('\n')) << err; // the start and the video mode each say so
}

} // namespace
