// Measures each frame: milliseconds since the previous reading.
#pragma once

#include <cstdint>

class FrameTimer {
public:
    explicit FrameTimer(std::uint32_t nowMs) : startTicks_(nowMs) {}
    // Milliseconds since the previous reading (since creation the first time).
    std::uint32_t read(std::uint32_t nowMs) {
        std::uint32_t t = nowMs - startTicks_;
        startTicks_ = nowMs;
        return t;
    }

private:
    std::uint32_t startTicks_;
};
