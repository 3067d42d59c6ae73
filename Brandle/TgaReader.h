// The game's own reader of uncompressed (type 2) and run-length (type 10)
// true-colour TGA files of 24 or 32 bits. Errors are shown in a message box
// and give an empty image.
#pragma once

#include "Image.h"

#include <string>

// The largest picture the reader accepts, in bytes of decoded pixels.
constexpr unsigned long long kTgaMaxBytes = 256ull * 1024 * 1024;

// On failure `title` and `message` (when given) receive the message box's
// texts as well.
Image loadTga(const std::string& path, std::string* title = nullptr,
              std::string* message = nullptr);
