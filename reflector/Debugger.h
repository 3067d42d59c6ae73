// A console switch for diagnostic text.
#pragma once

#include <string>

class Debugger {
public:
    virtual ~Debugger() = default;
    static bool enabled;
    // Writes the text to standard output (no line end) while enabled.
    static void print(const std::string& text);
};
