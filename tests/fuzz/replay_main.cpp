// Replays a fuzz target over files, the way libFuzzer would run them, but
// deterministically and once each: every file named on the command line, and
// every file under every folder named (in sorted order).
//
//   fuzz_NAME [-malloc_limit_mb=N] [-timeout=S] [-rss_limit_mb=N]
//             [-optional] PATH...
//
// A path after -optional may be missing (the regression folder of a target
// that has none yet); any other missing path is an error, so a seed folder
// that the build forgot to make does not pass as "nothing to replay".
//
// Limits, which turn a reader's over-allocation or a hang into a failure:
//   -malloc_limit_mb  largest single allocation (default 64; ctest passes the
//                     target's own limit)
//   -rss_limit_mb     growth of the resident size over the whole replay
//                     (default 2048 under a sanitizer, else the malloc limit + 64)
//   -timeout          seconds one input may take
// Under AddressSanitizer every allocation is checked through the sanitizer's
// allocation hook; without it the address space is capped instead, and
// operator new failing ends the run with a message.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" __attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void*, size_t), void (*free_hook)(const volatile void*));

namespace {

namespace fs = std::filesystem;

size_t gMallocLimit = size_t(64) << 20;
char gCurrent[4096] = "(start-up)";
bool gInHook = false;

void say(const char* text) {
    ssize_t ignored = write(2, text, strlen(text));
    (void)ignored;
}

void mallocHook(const volatile void*, size_t size) {
    if (size <= gMallocLimit || gInHook) return;
    gInHook = true;
    char line[256];
    snprintf(line, sizeof line, "==fuzz replay== allocation of %zu bytes (limit %zu MB) while reading ",
             size, gMallocLimit >> 20);
    say(line);
    say(gCurrent);
    say("\n");
    abort();
}

void freeHook(const volatile void*) {}

void outOfMemory() {
    say("==fuzz replay== out of memory (address space capped) while reading ");
    say(gCurrent);
    say("\n");
    abort();
}

void onAlarm(int) {
    say("==fuzz replay== time limit passed while reading ");
    say(gCurrent);
    say("\n");
    _exit(1);
}

long maxRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;  // kilobytes on Linux
}

long addressSpaceBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    statm >> pages;
    return pages * sysconf(_SC_PAGESIZE);
}

bool readFile(const fs::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);

    unsigned timeoutS = 10;
    long rssLimitMb = -1; // default: generous under a sanitizer, tight without
    bool optional = false;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("-malloc_limit_mb=", 0) == 0) {
            gMallocLimit = size_t(std::strtoul(arg.c_str() + 17, nullptr, 10)) << 20;
        } else if (arg.rfind("-timeout=", 0) == 0) {
            timeoutS = unsigned(std::strtoul(arg.c_str() + 9, nullptr, 10));
        } else if (arg.rfind("-rss_limit_mb=", 0) == 0) {
            rssLimitMb = std::strtol(arg.c_str() + 14, nullptr, 10);
        } else if (arg == "-optional") {
            optional = true;
        } else if (!arg.empty() && arg[0] == '-') {
            // Other libFuzzer flags mean nothing to a replay.
        } else {
            std::error_code error;
            fs::path path(arg);
            if (fs::is_directory(path, error)) {
                std::vector<fs::path> found;
                for (const auto& entry : fs::recursive_directory_iterator(path, error))
                    if (entry.is_regular_file()) found.push_back(entry.path());
                std::sort(found.begin(), found.end());
                inputs.insert(inputs.end(), found.begin(), found.end());
            } else if (fs::is_regular_file(path, error)) {
                inputs.push_back(path);
            } else if (!optional) {
                std::fprintf(stderr, "==fuzz replay== no such seed: %s\n", arg.c_str());
                return 2;
            }
        }
    }

    if (__sanitizer_install_malloc_and_free_hooks) {
        __sanitizer_install_malloc_and_free_hooks(mallocHook, freeHook);
        if (rssLimitMb < 0)
            rssLimitMb = 2048; // the sanitizer keeps freed memory in quarantine
    } else {
        // No sanitizer: cap the address space a little above what the program
        // already maps, so a reader asking for far more fails at once, and
        // hold the resident size to the same limit.
        rlimit cap{};
        cap.rlim_cur = cap.rlim_max = rlim_t(addressSpaceBytes()) + gMallocLimit + (64u << 20);
        setrlimit(RLIMIT_AS, &cap);
        std::set_new_handler(outOfMemory);
        if (rssLimitMb < 0)
            rssLimitMb = long(gMallocLimit >> 20) + 64;
    }
    std::signal(SIGALRM, onAlarm);

    const long rssStart = maxRssMb();
    double slowest = 0;
    std::string slowestName;
    std::vector<uint8_t> bytes;
    for (const auto& path : inputs) {
        if (!readFile(path, bytes)) {
            std::fprintf(stderr, "==fuzz replay== cannot read %s\n", path.c_str());
            return 2;
        }
        std::snprintf(gCurrent, sizeof gCurrent, "%s", path.c_str());
        // A copy of exactly the file's size, so reading one byte past the end
        // is caught as it would be under libFuzzer.
        std::unique_ptr<uint8_t[]> input(new uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), input.get());
        auto start = std::chrono::steady_clock::now();
        alarm(timeoutS);
        LLVMFuzzerTestOneInput(input.get(), bytes.size());
        alarm(0);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds > slowest) {
            slowest = seconds;
            slowestName = path.string();
        }
        long grown = maxRssMb() - rssStart;
        if (grown > rssLimitMb) {
            std::fprintf(stderr, "==fuzz replay== resident size grew by %ld MB (limit %ld MB) after %s\n",
                         grown, rssLimitMb, path.c_str());
            return 1;
        }
    }
    std::snprintf(gCurrent, sizeof gCurrent, "(finished)");
    std::printf("replayed %zu inputs; slowest %.3f s (%s); resident size grew by %ld MB\n",
                inputs.size(), slowest, slowestName.c_str(), maxRssMb() - rssStart);
    return 0;
}
