// Fuzz target: Pondra3D's font check (SDL_ttf and FreeType open the file and
// render a sample that must show ink), then what the game does with a font
// it accepts: each of the 39 characters of the display rendered on its own.
#include <cstddef>
#include <cstdint>
#include <string>

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include "FonstManager.h"
#include "fuzz_file.h"

namespace {
std::string gFile;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gFile = fuzz_file::make("pondra3d_font_");
    return TTF_Init();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_file::write(gFile, data, size);
    if (!FonstManager::FontProblem(gFile).empty())
        return 0;
    const std::string characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ :-";
    for (char c : characters) {
        std::string why;
        SDL_Surface* glyph = FonstManager::RenderSolid(gFile, std::string(1, c), why);
        if (!glyph && why.empty())
            __builtin_trap(); // a failure always says why
        SDL_FreeSurface(glyph);
    }
    return 0;
}
