#include "platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

TEST(NativePath, MapsWindowsPaths)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"fuentes\\OCR-A.TTF", "fuentes/OCR-A.TTF"},
        {"resources\\textures\\menu.png", "resources/textures/menu.png"},
        {"Data/sky.obj", "Data/sky.obj"},
        {"imagenes\\\\mapa.png", "imagenes/mapa.png"},
        {"C:\\juegos\\luna\\x.png", "/juegos/luna/x.png"},
        {"d:relative.txt", "/relative.txt"},
        {"", ""},
        {"plain", "plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::nativePath(c.in), c.out) << c.in;
}

TEST(NativePath, WindowsFontFolderMapsToInstalledFace)
{
    std::string arial = platform::nativePath("C:\\Windows\\Fonts\\arial.ttf");
    EXPECT_EQ(arial, "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
    EXPECT_EQ(access(arial.c_str(), R_OK), 0);
    EXPECT_EQ(platform::nativePath("c:/WINDOWS/FONTS/ARIALBD.TTF"),
              "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf");
    // An unknown face falls back to DejaVu Sans, which is always installed.
    std::string other = platform::nativePath("C:\\Windows\\Fonts\\wingdings.ttf");
    EXPECT_EQ(other, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_EQ(access(other.c_str(), R_OK), 0);
    // A file in a sub-folder of the font folder is just a path.
    EXPECT_EQ(platform::nativePath("C:\\Windows\\Fonts\\sub\\a.ttf"), "/Windows/Fonts/sub/a.ttf");
}

TEST(Ticks, MonotonicAndSleepWaits)
{
    std::uint32_t a = platform::ticksMs();
    platform::sleepMs(20);
    std::uint32_t b = platform::ticksMs();
    EXPECT_GE(b - a, 19u);
    EXPECT_LT(b - a, 2000u);
}

TEST(ProgramFolder, EndsWithSlashAndHoldsThisTest)
{
    std::string dir = platform::programFolder();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_EQ(access((dir + "platform_tests").c_str(), X_OK), 0);
}

TEST(MessageBox, PrintsTitleAndTextToStandardError)
{
    testing::internal::CaptureStderr();
    platform::messageBox("Error", "no such file");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: no such file\n");
}

TEST(ProgramPath, FolderOfTheStartingPath)
{
    struct Case { const char* argv0; const char* folder; };
    const Case cases[] = {
        {"/a/b/game", "/a/b/"},
        {"./game", "./"},
        {"game", ""},
        {"", ""},
        {"dir\\sub\\game.exe", "dir/sub/"},
        {"/game", "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::folderOfProgramPath(c.argv0), c.folder) << c.argv0;
    EXPECT_EQ(platform::folderOfProgramPath(nullptr), "");
}

TEST(Random15, StaysInFifteenBitsAndRepeatsForASeed)
{
    platform::seedRandom15(42);
    std::vector<int> first;
    int lo = 32767, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        int r = platform::rand15();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
        if (i < 10)
            first.push_back(r);
    }
    EXPECT_LT(lo, 100);   // the whole range is reached
    EXPECT_GT(hi, 32667);
    platform::seedRandom15(42);
    for (int v : first)
        EXPECT_EQ(platform::rand15(), v);
}

TEST(SystemError, NamesTheLastError)
{
    errno = ENOENT;
    EXPECT_EQ(platform::systemErrorText(), std::strerror(ENOENT));
}

// Processor time this process has used, in milliseconds.
static double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

TEST(WaitForEvent, WithoutAWindowItWaitsItsTime)
{
    std::uint32_t a = platform::ticksMs();
    EXPECT_FALSE(platform::waitForEvent(30));
    EXPECT_GE(platform::ticksMs() - a, 29u);
}

TEST(WaitForEvent, InAWindowItSleepsUntilAnEventComes)
{
    if (getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs an X display";
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_NE(SDL_SetVideoMode(64, 64, 0, 0), nullptr) << SDL_GetError();
    SDL_Event ev;
    while (platform::waitForEvent(100))
        while (SDL_PollEvent(&ev)) {
        }

    // Nothing comes: the whole time passes, asleep.
    std::uint32_t a = platform::ticksMs();
    double cpu = cpuMs();
    EXPECT_FALSE(platform::waitForEvent(600));
    EXPECT_GE(platform::ticksMs() - a, 599u);
    EXPECT_LT(cpuMs() - cpu, 30.0) << "a wait should sleep, not look again and again";

    // An event already queued returns at once and stays queued.
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    ASSERT_EQ(SDL_PushEvent(&user), 0);
    a = platform::ticksMs();
    EXPECT_TRUE(platform::waitForEvent(5000));
    EXPECT_LT(platform::ticksMs() - a, 2000u);
    ASSERT_EQ(SDL_PollEvent(&ev), 1);
    EXPECT_EQ(ev.type, SDL_USEREVENT);

    // One pushed from another thread while the wait sleeps on the display
    // connection is seen at its next look (a second at most), long
    // before the wait would end.
    std::thread later([] {
        SDL_Delay(50);
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        SDL_PushEvent(&e);
    });
    a = platform::ticksMs();
    EXPECT_TRUE(platform::waitForEvent(5000));
    EXPECT_LT(platform::ticksMs() - a, 4000u);
    later.join();
    while (SDL_PollEvent(&ev)) {
    }

    // Without a limit it sleeps as long as it takes: still waiting after
    // the first looks, it returns with the event that comes a second later.
    std::thread muchLater([] {
        SDL_Delay(1000);
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        SDL_PushEvent(&e);
    });
    a = platform::ticksMs();
    cpu = cpuMs();
    EXPECT_TRUE(platform::waitForEvent(-1));
    EXPECT_GE(platform::ticksMs() - a, 990u);
    EXPECT_LT(cpuMs() - cpu, 30.0) << "a wait should sleep, not look again and again";
    ASSERT_EQ(SDL_PollEvent(&ev), 1);
    EXPECT_EQ(ev.type, SDL_USEREVENT);
    muchLater.join();
    SDL_Quit();
}
