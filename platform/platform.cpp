/*
 * Carries out the portable calls on Linux with the C++ library, SDL and POSIX functions. The
 * functions are free-standing and keep two pieces of state between calls: the starting moment of
 * the tick count and one random engine guarded by a mutex. waitForEvent measures its limit with
 * ticksMs, and nativePath passes files of the Windows font folder on to systemFontPath.
 */
#include "platform.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <thread>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace platform {

void messageBox(const std::string& title, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
}

void sleepMs(unsigned ms)
{
    if (ms == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::uint32_t ticksMs()
{
    using clock = std::chrono::steady_clock;
    // Set once, on the first call, which therefore answers about 0. The 32-bit count wraps after
    // some 49.7 days; an unsigned difference of two readings stays right across the wrap.
    static const clock::time_point start = clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - start).count();
    return static_cast<std::uint32_t>(ms);
}

bool waitForEvent(int maxMs)
{
    // The longest sleep between looks at SDL's queue, in milliseconds. Each
    // wake-up has a cost of its own (on a virtual machine some milliseconds
    // of processor time), so a waiting game looks once a second.
    constexpr int kLook = 1000;
    // The socket of the display connection, or -1 without a window on X.
    int fd = -1;
    SDL_SysWMinfo info;
    // SDL_GetWMInfo reads this field to learn which structure layout the caller has, so it must be
    // filled in first.
    SDL_VERSION(&info.version);
    if (SDL_GetVideoSurface() != nullptr && SDL_GetWMInfo(&info) > 0 && info.subsystem == SDL_SYSWM_X11)
        fd = ConnectionNumber(info.info.x11.display);
    const std::uint32_t start = ticksMs();
    for (;;) {
        SDL_PumpEvents(); // what the connection holds, into SDL's queue
        SDL_Event ev;
        if (SDL_PeepEvents(&ev, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0)
            return true;
        // The queue is looked at before the time, so a maxMs of 0 still reports an event already
        // queued. A negative maxMs keeps left at 1000, and then the loop ends on an event alone.
        const int left = maxMs < 0 ? kLook : maxMs - static_cast<int>(ticksMs() - start);
        if (left <= 0)
            return false;
        if (fd < 0) {
            // With no connection to sleep on, short naps bound the delay; min keeps the last nap
            // from passing the limit.
            SDL_Delay(static_cast<Uint32>(std::min(left, 10)));
        } else {
            // Events SDL makes itself (a quit request from a signal) never
            // reach the socket, though the signal itself ends the poll early
            // when it lands on this thread: look at the queue once a second.
            pollfd p{fd, POLLIN, 0};
            // The result is not needed: after data, a timeout or an interrupting signal alike, the
            // loop pumps, looks and works out the time left again.
            poll(&p, 1, std::min(left, kLook));
        }
    }
}

void setCursorPos(int x, int y)
{
    if (SDL_GetVideoSurface() == nullptr)
        return;
    // SDL takes unsigned 16-bit coordinates: without the clamp, -1 would become 65535 and the
    // pointer would jump to the far edge.
    x = std::clamp(x, 0, 0xFFFF);
    y = std::clamp(y, 0, 0xFFFF);
    SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y));
}

bool raisePriority()
{
    // A lower nice value means a higher priority, and going below the current one normally needs a
    // privilege.
    return setpriority(PRIO_PROCESS, 0, -5) == 0;
}

static std::string lower(std::string s)
{
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 may have.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string systemFontPath(const std::string& fontFileName)
{
    struct Face { const char* windows; const char* debian; };
    static const Face faces[] = {
        {"arial.ttf", "liberation/LiberationSans-Regular.ttf"},
        {"arialbd.ttf", "liberation/LiberationSans-Bold.ttf"},
        {"ariali.ttf", "liberation/LiberationSans-Italic.ttf"},
        {"arialbi.ttf", "liberation/LiberationSans-BoldItalic.ttf"},
        {"arialn.ttf", "liberation/LiberationSansNarrow-Regular.ttf"},
        {"times.ttf", "liberation/LiberationSerif-Regular.ttf"},
        {"timesbd.ttf", "liberation/LiberationSerif-Bold.ttf"},
        {"cour.ttf", "liberation/LiberationMono-Regular.ttf"},
        {"courbd.ttf", "liberation/LiberationMono-Bold.ttf"},
        {"verdana.ttf", "dejavu/DejaVuSans.ttf"},
        {"verdanab.ttf", "dejavu/DejaVuSans-Bold.ttf"},
        {"tahoma.ttf", "dejavu/DejaVuSans.ttf"},
        {"consola.ttf", "dejavu/DejaVuSansMono.ttf"},
        {"lucon.ttf", "dejavu/DejaVuSansMono.ttf"},
    };
    const std::string root = "/usr/share/fonts/truetype/";
    std::string key = lower(fontFileName);
    for (const Face& f : faces) {
        // The key is in lower case, so the names in the table must be too.
        if (key == f.windows) {
            std::string path = root + f.debian;
            if (access(path.c_str(), R_OK) == 0)
                return path;
            // A known face that cannot be read ends the search and gets the same fallback as an
            // unknown one.
            break;
        }
    }
    return root + "dejavu/DejaVuSans.ttf";
}

std::string nativePath(const std::string& windowsPath)
{
    std::string p = windowsPath;
    std::replace(p.begin(), p.end(), '\\', '/');
    bool drive = p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
    if (drive) {
        p.erase(0, 2);
        // "d:relative.txt" has no separator after the drive; it becomes "/relative.txt".
        if (p.empty() || p[0] != '/')
            p.insert(p.begin(), '/');
    }
    // Collapse doubled separators ("fuentes\\\\x" written with escapes twice).
    std::string out;
    out.reserve(p.size());
    for (char c : p) {
        if (c == '/' && !out.empty() && out.back() == '/')
            continue;
        out.push_back(c);
    }
    if (drive || (!out.empty() && out[0] == '/')) {
        std::string l = lower(out);
        const std::string fonts = "/windows/fonts/";
        // The comparison uses the lower-case copy, while the result keeps the case of the input. A
        // further '/' after the 15-character prefix means a sub-folder, which is left as an
        // ordinary path.
        if (l.compare(0, fonts.size(), fonts) == 0 && l.find('/', fonts.size()) == std::string::npos)
            return systemFontPath(out.substr(fonts.size()));
    }
    return out;
}

std::string programFolder()
{
    std::vector<char> buf(4096);
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0)
        return "./";
    // readlink writes no terminating zero, so the string is built from the returned length.
    std::string path(buf.data(), static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string folderOfProgramPath(const char* argv0)
{
    if (argv0 == nullptr)
        return "";
    std::string p = argv0;
    std::replace(p.begin(), p.end(), '\\', '/');
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

namespace {
std::mutex randomMutex;
std::minstd_rand& random15Engine()
{
    // Does no locking itself: callers must hold randomMutex while they use the engine.
    static std::minstd_rand engine(1);
    return engine;
}
} // namespace

int rand15()
{
    std::lock_guard<std::mutex> lock(randomMutex);
    // Drops the low 8 bits of the draw and keeps the next 15. After seed 1 the first draw is
    // 48271, which gives 188.
    return static_cast<int>((random15Engine()() >> 8) & 0x7FFF);
}

void seedRandom15(unsigned seed)
{
    std::lock_guard<std::mutex> lock(randomMutex);
    // A multiplicative generator would stay at 0 for ever, so seeds 0 and 1 give the same
    // sequence.
    random15Engine().seed(seed == 0 ? 1u : seed);
}

std::string systemErrorText()
{
    // Copied first, before another call can change errno.
    int err = errno;
    return std::strerror(err);
}

} // namespace platform
