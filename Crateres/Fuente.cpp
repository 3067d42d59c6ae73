/*
 * Opens a TrueType font from a file or a block of bytes and accepts it only after test drawings
 * succeed. abrir reads the file and passes its bytes to abrirDeMemoria, which keeps them, opens
 * the font over them and draws the game's texts through dibujaTinta. A failure at any of these
 * steps leaves no font open and a reason in error. SDL_ttf must be running before either call.
 */
#include "Fuente.h"

#include <memory>

#include "Textos.h"
#include "checked_read.h"

namespace {

using Superficie = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

Superficie dibujar(TTF_Font* font, const char* texto)
{
    const SDL_Color blanco{255, 255, 255, 0};
    return Superficie(TTF_RenderText_Blended(font, texto, blanco), SDL_FreeSurface);
}

// SDL_ttf makes a picture of the text (which may be all blank).
bool rinde(TTF_Font* font, const char* texto) { return dibujar(font, texto) != nullptr; }

} // namespace

Fuente::~Fuente() { cerrar(); }

void Fuente::cerrar()
{
    // After TTF_Quit (registered to run at exit) the font is gone with it.
    if (font && TTF_WasInit())
        TTF_CloseFont(font);
    font = nullptr;
}

bool Fuente::abrir(const std::string& ruta, int puntos)
{
    std::vector<std::uint8_t> datos;
    if (!platform::readWholeFile(ruta, TAMANO_MAXIMO, datos, error)) {
        cerrar();
        return false;
    }
    if (!abrirDeMemoria(std::move(datos), puntos)) {
        error = ruta + ": " + error;
        return false;
    }
    return true;
}

bool Fuente::abrirDeMemoria(std::vector<std::uint8_t> datos, int puntos)
{
    // The old font goes first: it still reads from bytes, so replacing the buffer under it would
    // leave it with dangling data.
    cerrar();
    error.clear();
    bytes = std::move(datos);
    SDL_RWops* rw = bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands rw over to SDL_ttf, which closes it with the font or on a failed open; it must
    // not be freed here.
    font = rw ? TTF_OpenFontRW(rw, 1, puntos) : nullptr;
    if (!font) {
        error = "not a font SDL_ttf can open";
        return false;
    }
    // Shared by all the texts, so a character that recurs is checked once.
    bool visto[256] = {};
    for (const char* texto : Textos::TODOS) {
        if (!dibujaTinta(font, texto)) {
            error = std::string("\"") + texto + "\" draws nothing";
            cerrar();
            return false;
        }
        // One character at a time too: a font cut short may keep some
        // glyphs whole. A space has no ink, but must be there.
        for (const char* c = texto; *c; ++c) {
            if (visto[static_cast<unsigned char>(*c)])
                continue;
            visto[static_cast<unsigned char>(*c)] = true;
            const char uno[2] = {*c, '\0'};
            if (*c == ' ' ? !rinde(font, uno) : !dibujaTinta(font, uno)) {
                error = std::string("the character '") + uno + "' draws nothing";
                cerrar();
                return false;
            }
        }
    }
    return true;
}

bool dibujaTinta(TTF_Font* font, const char* texto)
{
    Superficie s = dibujar(font, texto);
    // The loop below reads whole Uint32 pixels, so any other pixel size counts as no ink instead
    // of being misread.
    if (!s || s->format->BytesPerPixel != 4 || SDL_LockSurface(s.get()) != 0)
        return false;
    bool tinta = false;
    for (int y = 0; y < s->h && !tinta; ++y) {
        const auto* fila = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w && !tinta; ++x)
            tinta = (fila[x] & s->format->Amask) != 0;
    }
    SDL_UnlockSurface(s.get());
    return tinta;
}
