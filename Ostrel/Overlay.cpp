/*
 * Turns the rows of a page into text laid over the finished scene. The four page functions pass
 * rows and a layout to one loop, which draws each label or value through the texture cache and
 * reads the size written back into the box to place the next piece. The cache ages by frame
 * number, so nextFrame has to run once per frame, before that frame's texts are drawn. Everything
 * here needs a current GL context, and each beginOverlay must be matched by one popOverlay.
 */
#include "Overlay.h"

#include <vector>

namespace {
const SDL_Color kRed = {255, 0, 0, 0};
const SDL_Color kWhite = {255, 255, 255, 0};

// Undoes beginOverlay on both matrix stacks and leaves GL_MODELVIEW current, which
// Renderer::drawView relies on when it loads the identity without choosing a mode.
void popOverlay() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// Alpha is left out of the key, so colours that differ only there share a texture; kRed gives
// 0xFF0000.
Uint32 colourKey(SDL_Color c) { return (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b; }

void drawPage(const OverlayFonts& fonts, TextTextures& cache, const PageLayout& layout,
              const std::vector<TextRow>& rows) {
    TTF_Font* font = fonts.font(layout.fontSize);
    if (font == nullptr)
        return;
    beginOverlay();
    glDisable(GL_DEPTH_TEST);
    TextBox box;
    box.x = static_cast<Sint16>(layout.x);
    box.y = static_cast<Sint16>(layout.y);
    for (const TextRow& row : rows) {
        SDL_Color colour = row.red ? kRed : kWhite;
        drawText(box, row.label, font, colour, cache);
        if (!row.value.empty()) {
            TextBox value = box;
            // The measured width of the label is the value's offset: a label at x 50 that is 90
            // wide puts its value at 140.
            value.x = static_cast<Sint16>(box.x + box.width);
            drawText(value, row.value, font, colour, cache);
            // With a value present, its height and not the label's sets the step to the next row.
            box.height = value.height;
        }
        box.x = static_cast<Sint16>(layout.x);
        box.y = static_cast<Sint16>(nextRowY(box.y, box.height));
    }
    glEnable(GL_DEPTH_TEST);
    popOverlay();
}
} // namespace

TextTextures::~TextTextures() {
    for (auto& e : entries_)
        if (e.second.texture != 0)
            glDeleteTextures(1, &e.second.texture);
}

const TextTextures::Entry& TextTextures::get(TTF_Font* font, const std::string& text, SDL_Color colour) {
    Key key{font, text, colourKey(colour)};
    auto found = entries_.find(key);
    if (found != entries_.end()) {
        found->second.frame = frame_;
        return found->second;
    }
    // The entry is stored before rendering, so a text that yields no picture is remembered with
    // texture 0 and not tried again while it stays in use. Map references survive later
    // insertions, so the returned one holds until nextFrame erases the entry.
    Entry& e = entries_[key];
    e.frame = frame_;
    TextPicture pic = renderTextPicture(font, text, colour);
    if (!pic.square)
        return e;
    SDL_Surface& s = *pic.square;
    glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // GL counts the row length in pixels and the surface its pitch in bytes: at 4 bytes a pixel, a
    // pitch of 256 gives 64. The setting is global, so it goes back to 0 below, or later uploads
    // such as the scene's PNGs would be read with the wrong stride.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, s.pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, s.w, s.h, 0, GL_BGRA, GL_UNSIGNED_BYTE, s.pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The default minifying filter wants mipmaps, and none are uploaded; without this line the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    e.side[0] = s.w;
    e.side[1] = s.h;
    e.text[0] = pic.textWidth;
    e.text[1] = pic.textHeight;
    return e;
}

void TextTextures::nextFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A text last drawn in frame 5 survives the call that closes frame 5 and goes in the call
        // that closes frame 6, so the comparison must come before the increment.
        if (it->second.frame != frame_) {
            if (it->second.texture != 0)
                glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

void beginOverlay() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit becomes one window pixel with y upwards, whatever the current viewport size.
    glOrtho(0, viewport[2], 0, viewport[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void drawText(TextBox& box, const std::string& text, TTF_Font* font, SDL_Color colour, TextTextures& cache) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    const TextTextures::Entry& e = cache.get(font, text, colour);
    if (e.texture == 0) {
        // An empty text, or one the font cannot render, draws nothing and
        // measures nothing.
        box.width = 0;
        box.height = 0;
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        return;
    }
    // The quad covers the whole texture, but the box receives only the text's own size, so padding
    // does not push the value or the next row away.
    const int w = e.side[0], h = e.side[1];
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    glEnable(GL_BLEND);
    // Source and destination are summed, so black texels leave the scene unchanged and need no
    // alpha.
    glBlendFunc(GL_ONE, GL_ONE);
    beginOverlay();
    glBegin(GL_QUADS);
    // The surface's first row is its top and was uploaded at t = 0, so t runs from 1 at the quad's
    // bottom to 0 at its top.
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
    // No glFinish here: the swap at the end of the frame waits for the
    // picture, and a wait per text only held the frame up.
    box.width = static_cast<Sint16>(e.text[0]);
    box.height = static_cast<Sint16>(e.text[1]);
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}

void drawMainMenu(const OverlayFonts& fonts, TextTextures& cache, int selected) {
    drawPage(fonts, cache, kMenuLayout, mainMenuRows(selected));
}

void drawSettings(const OverlayFonts& fonts, TextTextures& cache, int selected, bool wireframe, bool textures,
                  bool smooth, bool lightMoving, int lightColour, double speed) {
    drawPage(fonts, cache, kMenuLayout,
             settingsRows(selected, wireframe, textures, smooth, lightMoving, lightColour, speed));
}

void drawHud(const OverlayFonts& fonts, TextTextures& cache, int level, int lives, int fuel) {
    drawPage(fonts, cache, kHudLayout, hudRows(level, lives, fuel));
}

void drawMessage(const OverlayFonts& fonts, TextTextures& cache, const std::string& message) {
    drawPage(fonts, cache, kMessageLayout, messageRows(message));
}
