// The game names its files with Windows paths ("resources\textures\...");
// every file is opened through this one conversion.
#pragma once

#include <string>

std::string ResourcePath(const std::string& gamePath);
