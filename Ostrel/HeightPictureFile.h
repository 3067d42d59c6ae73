// Reading the height picture "imagenes\mapa.png" with SDL_image, and the
// checks around it: a picture that is missing, unreadable, too large to
// decode, too small or of a depth the height field cannot use is refused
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

// A PNG's size from its signature and header chunk; false when the bytes
// do not start a PNG.
bool pngHeaderSize(const std::uint8_t* bytes, std::size_t n, std::uint32_t& width, std::uint32_t& height);

// Largest side decoded: the field uses 1024 x 1024, and a larger picture is
// read in part, but not one that would take more than 64 MB to hold.
constexpr std::uint32_t kMaxHeightPictureSide = 4096;

// The picture's chunks, walked before it is decoded: every chunk must lie
// within the bytes, up to the closing IEND chunk (the decoder can loop
// for ever on a picture cut short). "" or why not.
std::string checkPngChunks(const std::uint8_t* bytes, std::size_t n);

// Largest picture file read (a 4096 x 4096 picture compresses to far less).
constexpr std::size_t kMaxHeightPictureBytes = 64u * 1024 * 1024;

// Reads the picture from `rw` (closed here) and decodes it. On failure returns null and
// sets `message` to the line to print: "IMG_LoadPNG_RW: <error>" when the
// image library fails, otherwise why the picture is refused.
SurfacePtr readHeightPicture(SDL_RWops* rw, std::string& message);

// The picture as the height field reads it.
HeightPicture viewOfSurface(const SDL_Surface& s);
