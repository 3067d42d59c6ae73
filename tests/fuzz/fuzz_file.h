// The file a fuzz target hands to a game's reader: made once under /tmp when
// the target starts, removed when it exits, and rewritten with each input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fuzz_file {

inline std::string& madePath() {
    static std::string path;
    return path;
}

inline void removeMade() { std::remove(madePath().c_str()); }

// Makes an empty file "/tmp/<prefix>XXXXXX" (the X's chosen by mkstemp),
// removed at exit, and returns its path. Called once, from
// LLVMFuzzerInitialize.
inline std::string make(const char* prefix) {
    std::string pattern = std::string("/tmp/") + prefix + "XXXXXX";
    int fd = mkstemp(&pattern[0]);
    if (fd < 0) std::abort();
    close(fd);
    madePath() = pattern;
    std::atexit(removeMade);
    return pattern;
}

// Replaces the file's content with the input.
inline void write(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

} // namespace fuzz_file
