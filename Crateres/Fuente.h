// The game's TrueType font: read whole, opened with SDL_ttf and checked to
// draw every character the game shows.
#pragma once

#include <SDL/SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Fuente {
public:
    // Font files above this size are refused.
    static constexpr std::size_t TAMANO_MAXIMO = 16u << 20;
    Fuente() = default;
    Fuente(const Fuente&) = delete;
    Fuente& operator=(const Fuente&) = delete;
    ~Fuente();

    // Opens the font file at `ruta` at `puntos` points (SDL_ttf must be
    // started). False, with the reason in getError(), when the file cannot
    // be read or is too big, SDL_ttf cannot open it, or one of the game's
    // texts (Textos::TODOS), or a character of them on its own, draws no
    // ink: a font file cut short still opens, but its glyphs come out empty.
    bool abrir(const std::string& ruta, int puntos);
    // The same from the bytes of a font file.
    bool abrirDeMemoria(std::vector<std::uint8_t> datos, int puntos);

    // The open font, or none.
    TTF_Font* get() const { return font; }
    const std::string& getError() const { return error; }

private:
    void cerrar();

    // SDL_ttf reads the face from these bytes for as long as it is open.
    std::vector<std::uint8_t> bytes;
    TTF_Font* font = nullptr;
    std::string error;
};

// True when `texto`, drawn with `font`, leaves at least one pixel that is not
// fully transparent.
bool dibujaTinta(TTF_Font* font, const char* texto);
