// The GUI's text: "OpenSans-SemiBold.ttf" at 18 points turned into one GL
// texture and one display list per character code 0 to 127.
#pragma once

#include <GL/glew.h>
#include <string>

class Font {
public:
    static constexpr int kSize = 18;
    static constexpr int kChars = 128;

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Main thread, with a GL context: builds the process's font. Returns false
    // with the reason in `error` (the font file is missing or unreadable).
    static bool create(const std::string& path, std::string& error);
    static Font* instance();
    static void destroy();

    // Draws text at window position (x, y); '\n' starts a new line 18 / 0.63
    // pixels lower. Codes above 127 draw nothing.
    void print(float x, float y, const std::string& text) const;

private:
    Font() = default;
    GLuint listBase_ = 0;
    GLuint textures_[kChars] = {};
};
