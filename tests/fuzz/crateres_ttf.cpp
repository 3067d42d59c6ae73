// Fuzz target: Crateres' font check (SDL_ttf and FreeType open the face from
// memory, then every character the game shows must draw ink). A font it
// accepts then draws the game's texts as the menu does.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL/SDL_ttf.h>

#include "Fuente.h"
#include "Textos.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return TTF_Init();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuente f;
    if (!f.abrirDeMemoria(std::vector<std::uint8_t>(data, data + size), 24))
        return 0;
    int w = 0, h = 0;
    for (const char* texto : Textos::TODOS)
        if (!dibujaTinta(f.get(), texto) || TTF_SizeText(f.get(), texto, &w, &h) != 0 || w <= 0 || h <= 0)
            __builtin_trap(); // the check drew every one of them
    return 0;
}
