/*
 * Turns characters into OpenGL textures and draws texts as rows of textured quads. The first
 * GetInstance call runs Init, which tests the font and then renders digits, capital letters,
 * space, colon and hyphen through RenderGlyph. _textures and _sizes are indexed by character code;
 * a zero texture or width marks a slot without a glyph, which DrawText passes over. Glyphs need a
 * video mode with an OpenGL context, so the first call has to come after Game has set one.
 */
#include "FonstManager.h"

#include <cstdio>

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include "ResourcePath.h"

FonstManager* FonstManager::GetInstance()
{
    // The initialiser runs once, so Init is not tried again by later calls even when it left the
    // slots empty.
    static FonstManager* instance = [] {
        static FonstManager manager;
        manager.Init();
        return &manager;
    }();
    return instance;
}

std::string FonstManager::FontProblem(const std::string& file)
{
    TTF_Font* font = TTF_OpenFont(file.c_str(), 15);
    if (!font)
        return TTF_GetError();
    // A font file cut short opens and renders, but every pixel is the
    // background (colour 0 of the solid renderer's palette).
    SDL_Color colour{0, 255, 255, 0};
    SDL_Surface* sample = TTF_RenderText_Solid(font, "0123 ABC", colour);
    TTF_CloseFont(font);
    if (!sample)
        return TTF_GetError();
    bool ink = false;
    SDL_LockSurface(sample);
    // One non-zero pixel proves the font draws, so the scan stops there. Rows are reached through
    // the pitch, which may be larger than the width.
    for (int y = 0; y < sample->h && !ink; ++y) {
        const Uint8* row = static_cast<const Uint8*>(sample->pixels) + static_cast<size_t>(y) * sample->pitch;
        for (int x = 0; x < sample->w && !ink; ++x)
            ink = row[x] != 0;
    }
    SDL_UnlockSurface(sample);
    SDL_FreeSurface(sample);
    return ink ? std::string() : "the file draws no glyphs (it is damaged)";
}

void FonstManager::Init()
{
    if (!TTF_WasInit() && TTF_Init() < 0) {
        std::fprintf(stderr, "FonstManager::Init => imposible iniciar libreria TTF: %s.\n", TTF_GetError());
        return;
    }
    // The font is tried once: one line when it cannot be used, and the texts
    // stay empty slots (the game goes on without them).
    const std::string problem = FontProblem(ResourcePath(FontPath()));
    if (!problem.empty()) {
        std::fprintf(stderr, "FonstManager::Init => imposible usar la fuente %s: %s; el juego sigue sin textos.\n",
                     FontPath(), problem.c_str());
        return;
    }
    std::string one(1, ' ');
    // A digit that fails ends Init at once, letters included, while a letter that fails leaves
    // only its own slot empty.
    for (char c = '0'; c <= '9'; ++c) {
        one[0] = c;
        if (!RenderGlyph(one, static_cast<unsigned char>(c)))
            return;
    }
    for (char c = 'A'; c <= 'Z'; ++c) {
        one[0] = c;
        RenderGlyph(one, static_cast<unsigned char>(c));
    }
    RenderGlyph(" ", ' ');
    RenderGlyph(":", ':');
    RenderGlyph("-", '-');
}

SDL_Surface* FonstManager::RenderSolid(const std::string& file, const std::string& text, std::string& why)
{
    TTF_Font* font = TTF_OpenFont(file.c_str(), 15);
    if (!font) {
        why = std::string("imposible abrir la fuente ") + FontPath() + ": " + TTF_GetError();
        return nullptr;
    }
    SDL_Color colour{0, 255, 255, 0};
    SDL_Surface* rendered = TTF_RenderText_Solid(font, text.c_str(), colour);
    // The surface holds its own pixels, so the font can be closed before the result is looked at.
    TTF_CloseFont(font);
    if (!rendered)
        why = "imposible dibujar '" + text + "': " + TTF_GetError();
    return rendered;
}

bool FonstManager::RenderGlyph(const std::string& text, unsigned char code)
{
    std::string why;
    SDL_Surface* rendered = RenderSolid(ResourcePath(FontPath()), text, why);
    if (!rendered) {
        std::fprintf(stderr, "FonstManager::RenderGlyph => %s.\n", why.c_str());
        return false;
    }
    // The solid renderer keys out its background; with an alpha channel
    // the background becomes transparent.
    SDL_Surface* converted = SDL_GetVideoSurface() ? SDL_DisplayFormatAlpha(rendered) : nullptr;
    SDL_FreeSurface(rendered);
    if (!converted)
        return false;

    bool ok = false;
    // The upload below reads rows without gaps, so the pitch must be exactly four bytes per pixel:
    // 40 for a glyph 10 pixels wide.
    if (converted->format->BytesPerPixel == 4 && converted->pitch == converted->w * 4) {
        _sizes[code] = GlyphSize{0, 0, static_cast<std::uint16_t>(converted->w),
                                 static_cast<std::uint16_t>(converted->h)};
        // A red mask in the lowest byte means that red comes first in memory on a little-endian
        // machine; otherwise the bytes are taken as blue first.
        const GLenum format = converted->format->Rmask == 0x000000ffu ? GL_RGBA : GL_BGRA;
        // Rendering a code again refills its texture instead of creating a second one.
        if (_textures[code] == 0)
            glGenTextures(1, &_textures[code]);
        glBindTexture(GL_TEXTURE_2D, _textures[code]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        SDL_LockSurface(converted);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, converted->w, converted->h, 0, format, GL_UNSIGNED_BYTE,
                     converted->pixels);
        SDL_UnlockSurface(converted);
        // The default minifying filter expects mipmaps; without this line the texture would be
        // incomplete and not be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        ok = true;
    }
    SDL_FreeSurface(converted);
    return ok;
}

int FonstManager::DrawText(const std::string& text, float x, float y)
{
    int drawn = 0;
    for (char ch : text) {
        // Plain char may be signed; the cast keeps codes above 127 from becoming negative indices.
        const unsigned char c = static_cast<unsigned char>(ch);
        const float w = _sizes[c].w;
        const float h = _sizes[c].h;
        // A skipped character takes no room: in "AbC" the C follows the A directly, as Init makes
        // no lower-case glyphs.
        if (_textures[c] == 0 || w == 0.0f)
            continue;
        glBindTexture(GL_TEXTURE_2D, _textures[c]);
        glEnable(GL_TEXTURE_2D);
        glBegin(GL_QUADS);
        // The first row of the uploaded surface is its top, so t = 0 belongs to the upper edge at
        // y and t = 1 to the lower edge at y - h.
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(x, y, 0.0f);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(x, y - h, 0.0f);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(x + w, y - h, 0.0f);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(x + w, y, 0.0f);
        glEnd();
        glDisable(GL_TEXTURE_2D);
        x += w;
        ++drawn;
    }
    return drawn;
}
