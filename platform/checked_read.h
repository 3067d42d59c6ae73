// Reading outside files safely before a library decodes them: a whole file
// read with a size cap, and the frame of a PNG checked before the picture
// library sees it. libpng believes a chunk's declared length: a length past
// the end of the file keeps it reading (and checksumming) zeros for minutes,
// and a huge one makes it allocate gigabytes before any pixel is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Reads the whole file at `path` into `bytes`. Refuses (false, with a
// message naming the file in `error`) a file that cannot be opened or read
// (a folder, say) or that holds more than `maxBytes`.
bool readWholeFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                   std::string& error);

// True when the bytes start with the PNG signature.
bool looksLikePng(const std::uint8_t* data, std::size_t size);

// The PNG's own frame, checked before decoding: the signature, an IHDR
// chunk first whose size is 1..maxSide a side and at most maxPixels in all,
// and every chunk whole, each inside the file, up to the IEND chunk.
// Returns "" when the file may be decoded, otherwise why not ("not a PNG
// picture", "a picture of 9000 x 9000 pixels; at most ...", "the picture is
// cut short").
std::string checkPng(const std::uint8_t* data, std::size_t size, std::uint32_t maxSide,
                     std::uint64_t maxPixels);

// True when the bytes start as a JPEG (SOI, then a marker) or a BMP ("BM").
bool looksLikeJpeg(const std::uint8_t* data, std::size_t size);
bool looksLikeBmp(const std::uint8_t* data, std::size_t size);

// A JPEG's size, from its frame header (SOF0..SOF15 but DHT, JPG and DAC)
// found by walking the marker segments before the scan, checked as for
// checkPng: "" when the file may be decoded, otherwise why not ("not a JPEG
// picture", "the picture has no frame header", the size, "the picture is cut
// short"). A segment running past the end of the file is cut short.
std::string checkJpeg(const std::uint8_t* data, std::size_t size, std::uint32_t maxSide,
                      std::uint64_t maxPixels);

// A BMP's size, from its info header (the 12-byte OS/2 one or a Windows one;
// a negative height means rows top-down), checked as for checkPng.
std::string checkBmp(const std::uint8_t* data, std::size_t size, std::uint32_t maxSide,
                     std::uint64_t maxPixels);

} // namespace platform
