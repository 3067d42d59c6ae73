/*
 * Loads the heightmap in two passes, header then pixels, and keeps the bitmap only if both pass
 * the checks. A non-empty problem marks refusal and leaves the bitmap null, which makes both sizes
 * and every pixel read as 0.
 */
#include "HeightMap.h"

#include <cstdio>
#include <iostream>

void HeightMap::printFreeImageError(FREE_IMAGE_FORMAT format, const char* message)
{
    const char* name = format == FIF_UNKNOWN ? nullptr : FreeImage_GetFormatFromFIF(format);
    std::cout << "FreeImage error\n" << (message ? message : "") << "\n" << "Format: "
              << (name ? name : "unknown") << std::flush;
}

HeightMap::HeightMap(const char* path)
{
    // Set before the first load, so that messages from either pass reach the handler.
    FreeImage_SetOutputMessage(&HeightMap::printFreeImageError);
    // The header alone first: a picture of the wrong kind or size is refused
    // before its pixels are decoded (a 54-byte file may declare gigabytes).
    FIBITMAP* header = FreeImage_Load(FIF_BMP, path, FIF_LOAD_NOPIXELS);
    if (!header) {
        problem = "cannot be read";
    } else if (FreeImage_GetBPP(header) != 8 || FreeImage_GetImageType(header) != FIT_BITMAP) {
        problem = "is a " + std::to_string(FreeImage_GetBPP(header)) + "-bit image, not 8-bit grey";
    } else if (FreeImage_GetWidth(header) < 2 || FreeImage_GetHeight(header) < 2) {
        problem = "is smaller than 2x2 pixels";
    } else if (FreeImage_GetWidth(header) > maxSide || FreeImage_GetHeight(header) > maxSide) {
        problem = "is larger than " + std::to_string(maxSide) + "x" + std::to_string(maxSide) + " pixels";
    }
    if (header)
        FreeImage_Unload(header);
    if (problem.empty()) {
        bitmap = FreeImage_Load(FIF_BMP, path, 0);
        // The file is opened anew here, so the header's limits are checked again on the bitmap
        // that will be used.
        if (!bitmap || !FreeImage_HasPixels(bitmap) || FreeImage_GetBPP(bitmap) != 8 ||
            FreeImage_GetWidth(bitmap) > maxSide || FreeImage_GetHeight(bitmap) > maxSide ||
            FreeImage_GetWidth(bitmap) < 2 || FreeImage_GetHeight(bitmap) < 2)
            problem = "cannot be read";
    }
    if (!problem.empty()) {
        std::cerr << "Heightmap " << path << " " << problem << "; the ground is left flat" << std::endl;
        if (bitmap)
            FreeImage_Unload(bitmap);
        // Null after unloading keeps the destructor from freeing it twice and the getters from
        // reading it.
        bitmap = nullptr;
    }
}

HeightMap::~HeightMap()
{
    if (bitmap)
        FreeImage_Unload(bitmap);
}

unsigned HeightMap::getWidth() const
{
    return bitmap ? FreeImage_GetWidth(bitmap) : 0;
}

unsigned HeightMap::getHeight() const
{
    return bitmap ? FreeImage_GetHeight(bitmap) : 0;
}

unsigned char HeightMap::getPixel(unsigned row, unsigned column) const
{
    if (!bitmap || row >= getHeight() || column >= getWidth())
        return 0;
    const BYTE* bits = FreeImage_GetBits(bitmap);
    // Rows are padded to a multiple of 4 bytes, so the step is the pitch, not the width: in a
    // picture 5 wide, row 2, column 3 is byte 2 * 8 + 3 = 19.
    return bits[static_cast<size_t>(row) * FreeImage_GetPitch(bitmap) + column];
}
