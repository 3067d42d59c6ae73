/*
 * Turns a picture file into packed pixels in memory. TGA files go through loadTga; other types are
 * decoded by FreeImage, converted to 8-bit grey or 32-bit colour as the mode asks, and copied out
 * of its bitmap. A failure on the FreeImage path returns a default Image, whose valid() is false,
 * so callers test that.
 */
#include "Image.h"

#include "TgaReader.h"

#include <FreeImage.h>
#include <cstdio>
#include <cstring>
#include <platform.h>

int Image::bytesPerPixel() const {
    switch (layout) {
    case PixelLayout::BGRA:
    case PixelLayout::RGBA: return 4;
    case PixelLayout::RGB: return 3;
    case PixelLayout::Grey: return 1;
    }
    return 4;
}

namespace {

// Copies a FreeImage bitmap row by row: its rows are padded to 4 bytes, ours
// are packed (a grey map 3 pixels wide has 4-byte rows there, 3 here).
Image copyBitmap(FIBITMAP* bitmap, PixelLayout layout, int bytesPerPixel) {
    Image image;
    image.width = static_cast<int>(FreeImage_GetWidth(bitmap));
    image.height = static_cast<int>(FreeImage_GetHeight(bitmap));
    image.layout = layout;
    size_t rowBytes = static_cast<size_t>(image.width) * bytesPerPixel;
    image.pixels.resize(rowBytes * image.height);
    for (int row = 0; row < image.height; ++row)
        std::memcpy(&image.pixels[rowBytes * row], FreeImage_GetScanLine(bitmap, row), rowBytes);
    return image;
}

} // namespace

Image loadImage(const std::string& path, int mode) {
    std::printf("File %s\n", path.c_str());
    std::string file = platform::nativePath(path);
    FREE_IMAGE_FORMAT type = FreeImage_GetFileType(file.c_str(), 0);
    std::printf("File type: %i \n", static_cast<int>(type));
    if (type == FIF_TARGA) {
        Image tga = loadTga(file);
        if (tga.valid() && mode == ImageGrey8) {
            // The height map asks for grey: average the colour channels.
            Image grey;
            grey.width = tga.width;
            grey.height = tga.height;
            grey.layout = PixelLayout::Grey;
            int bpp = tga.bytesPerPixel();
            grey.pixels.resize(static_cast<size_t>(tga.width) * tga.height);
            for (size_t i = 0; i < grey.pixels.size(); ++i) {
                const std::uint8_t* p = &tga.pixels[i * bpp];
                // The sum is formed in int, so 200 + 100 + 30 gives 330 and then 110, with no wrap
                // at 255.
                grey.pixels[i] = static_cast<std::uint8_t>((p[0] + p[1] + p[2]) / 3);
            }
            return grey;
        }
        // In colour mode a TGA keeps the layout its reader gave it, so callers must look at layout
        // and not count on BGRA.
        return tga;
    }
    // Read the header first: a picture too large to hold is refused before
    // its pixels are allocated.
    if (FIBITMAP* header = FreeImage_Load(type, file.c_str(), FIF_LOAD_NOPIXELS)) {
        // Held in 64 bits so the product cannot wrap: 65536 × 65536 would be 0 in 32 bits and pass
        // the limit.
        unsigned long long w = FreeImage_GetWidth(header), h = FreeImage_GetHeight(header);
        FreeImage_Unload(header);
        if (w * h > kMaxImagePixels) {
            std::printf("Image %s is too large: %llux%llu\n", path.c_str(), w, h);
            std::printf("m_pImage null \n");
            return Image();
        }
    }
    FIBITMAP* loaded = FreeImage_Load(type, file.c_str(), 0);
    if (!loaded) {
        std::printf("m_pImage null \n");
        return Image();
    }
    FIBITMAP* converted = mode == ImageGrey8 ? FreeImage_ConvertToGreyscale(loaded)
                                             : FreeImage_ConvertTo32Bits(loaded);
    // The conversion made a bitmap of its own, so the loaded one is released whether or not that
    // worked.
    FreeImage_Unload(loaded);
    if (!converted) {
        std::printf("m_pImage null \n");
        return Image();
    }
    // Layout and byte count must match the conversion chosen above, because copyBitmap computes
    // its row size from them.
    Image image = mode == ImageGrey8 ? copyBitmap(converted, PixelLayout::Grey, 1)
                                     : copyBitmap(converted, PixelLayout::BGRA, 4);
    FreeImage_Unload(converted);
    return image;
}
