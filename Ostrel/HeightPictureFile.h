// Reading the height picture "imagenes\mapa.png" with SDL_image, and the
// checks around it: a picture that is missing, unreadable, too large, cut
// short, too small or of a depth the height field cannot use is refused
// with the message to print.
#pragma once

#include <SDL/SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "HeightField.h"

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Largest side decoded: the field uses 1024 x 1024, and a larger picture is
// read in part, up to 2048 a side (16 MB at 32 bits a pixel).
constexpr std::uint32_t kMaxHeightPictureSide = 2048;
// Largest picture file read: a 2048 x 2048 picture of 32 bits stored
// without compression takes a little over 16 MB.
constexpr std::size_t kMaxHeightPictureBytes = 24u * 1024 * 1024;

// Reads the picture file whole and decodes it. On failure returns null and
// sets `message` to the line to print: "IMG_LoadPNG_RW: <error>" when the
// file cannot be read or the image library fails, otherwise "<path>: " and
// why the picture is refused.
SurfacePtr readHeightPicture(const std::string& path, std::string& message);
// The same from the file's bytes (the message without the path).
SurfacePtr readHeightPictureMemory(const std::uint8_t* bytes, std::size_t size, std::string& message);

// The picture as the height field reads it.
HeightPicture viewOfSurface(const SDL_Surface& s);
