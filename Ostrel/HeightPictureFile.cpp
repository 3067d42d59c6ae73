/*
 * Loads the height picture in stages, each able to refuse with a message: file read, size limit,
 * PNG frame check, decoding, then checkHeightPicture on the result. readHeightPicture adds the
 * path where it is wanted and leaves the rest to readHeightPictureMemory.
 */
#include "HeightPictureFile.h"

#include <SDL/SDL_image.h>

#include <climits>
#include <vector>

#include "checked_read.h"

SurfacePtr readHeightPicture(const std::string& path, std::string& message) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!platform::readWholeFile(path, kMaxHeightPictureBytes, bytes, error)) {
        message = "IMG_LoadPNG_RW: " + error;
        return nullptr;
    }
    SurfacePtr s = readHeightPictureMemory(bytes.data(), bytes.size(), message);
    // The prefix is 16 characters long; a message that has it is a decoder failure and goes out
    // without the path.
    if (!s && message.compare(0, 16, "IMG_LoadPNG_RW: ") != 0)
        message = path + ": " + message;
    return s;
}

SurfacePtr readHeightPictureMemory(const std::uint8_t* bytes, std::size_t size, std::string& message) {
    // SDL takes the size as an int, so it must fit before the cast below.
    if (size > kMaxHeightPictureBytes || size > static_cast<std::size_t>(INT_MAX)) {
        message = "the height picture's file is larger than " + std::to_string(kMaxHeightPictureBytes) + " bytes";
        return nullptr;
    }
    // What is not a PNG at all is left to the image library to refuse; a
    // PNG has its frame checked first (libpng believes the lengths it reads).
    if (platform::looksLikePng(bytes, size)) {
        const std::string why = platform::checkPng(bytes, size, kMaxHeightPictureSide,
                                                   std::uint64_t(kMaxHeightPictureSide) * kMaxHeightPictureSide);
        if (!why.empty()) {
            message = "the height picture: " + why;
            return nullptr;
        }
    }
    SDL_RWops* memory = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    SurfacePtr s(memory ? IMG_LoadPNG_RW(memory) : nullptr);
    // IMG_LoadPNG_RW does not close its source, so it is closed here whether or not decoding
    // worked.
    if (memory)
        SDL_RWclose(memory);
    if (!s) {
        message = std::string("IMG_LoadPNG_RW: ") + SDL_GetError();
        return nullptr;
    }
    std::string why = checkHeightPicture(viewOfSurface(*s));
    if (!why.empty()) {
        message = why;
        return nullptr;
    }
    return s;
}

HeightPicture viewOfSurface(const SDL_Surface& s) {
    HeightPicture p;
    // Borrowed, not copied: the view is good while the surface lives.
    p.pixels = static_cast<const std::uint8_t*>(s.pixels);
    p.width = s.w;
    p.height = s.h;
    p.pitch = s.pitch;
    // 0 without a format, which checkHeightPicture refuses.
    p.bytesPerPixel = s.format ? s.format->BytesPerPixel : 0;
    return p;
}
