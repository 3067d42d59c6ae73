#include "Overlay.h"

#include <GL/gl.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using Font = std::unique_ptr<TTF_Font, FontCloser>;

const SDL_Color kRed = {255, 0, 0, 0};
const SDL_Color kWhite = {255, 255, 255, 0};

void popOverlay() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

Font openFont(const std::string& path, int size) {
    Font f(TTF_OpenFont(path.c_str(), size));
    if (!f) {
        std::printf("Error loading font: %s", SDL_GetError());
        std::fflush(stdout);
    }
    return f;
}

void drawPage(const std::string& fontPath, const PageLayout& layout, const std::vector<TextRow>& rows) {
    Font font = openFont(fontPath, layout.fontSize);
    if (!font)
        return;
    beginOverlay();
    glDisable(GL_DEPTH_TEST);
    TextBox box;
    box.x = static_cast<Sint16>(layout.x);
    box.y = static_cast<Sint16>(layout.y);
    for (const TextRow& row : rows) {
        SDL_Color colour = row.red ? kRed : kWhite;
        drawText(box, row.label, font.get(), colour);
        if (!row.value.empty()) {
            TextBox value = box;
            value.x = static_cast<Sint16>(box.x + box.width);
            drawText(value, row.value, font.get(), colour);
            box.height = value.height;
        }
        box.x = static_cast<Sint16>(layout.x);
        box.y = static_cast<Sint16>(nextRowY(box.y, box.height));
    }
    glEnable(GL_DEPTH_TEST);
    popOverlay();
}
} // namespace

void beginOverlay() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, viewport[2], 0, viewport[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void drawText(TextBox& box, const std::string& text, TTF_Font* font, SDL_Color colour) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    // An empty text, or one the font cannot render, draws nothing and
    // measures nothing.
    Surface rendered(text.empty() || font == nullptr ? nullptr : TTF_RenderText_Blended(font, text.c_str(), colour));
    Surface square;
    if (rendered)
        square.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, textureSide(rendered->w), textureSide(rendered->h), 32,
                                          0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000));
    if (!rendered || !square) {
        box.width = 0;
        box.height = 0;
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        return;
    }
    const int w = square->w, h = square->h;
    SDL_BlitSurface(rendered.get(), nullptr, square.get(), nullptr);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, square->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, square->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    beginOverlay();
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2f(box.x, box.y);
    glTexCoord2f(1, 1);
    glVertex2f(box.x + w, box.y);
    glTexCoord2f(1, 0);
    glVertex2f(box.x + w, box.y + h);
    glTexCoord2f(0, 0);
    glVertex2f(box.x, box.y + h);
    glEnd();
    popOverlay();
    glDisable(GL_BLEND);
    glFinish();
    box.width = static_cast<Sint16>(rendered->w);
    box.height = static_cast<Sint16>(rendered->h);
    glDeleteTextures(1, &texture);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}

void drawMainMenu(const std::string& fontPath, int selected) {
    drawPage(fontPath, kMenuLayout, mainMenuRows(selected));
}

void drawSettings(const std::string& fontPath, int selected, bool wireframe, bool textures, bool smooth,
                  bool lightMoving, int lightColour, double speed) {
    drawPage(fontPath, kMenuLayout, settingsRows(selected, wireframe, textures, smooth, lightMoving, lightColour, speed));
}

void drawHud(const std::string& fontPath, int level, int lives, int fuel) {
    drawPage(fontPath, kHudLayout, hudRows(level, lives, fuel));
}

void drawMessage(const std::string& fontPath, const std::string& message) {
    drawPage(fontPath, kMessageLayout, messageRows(message));
}
