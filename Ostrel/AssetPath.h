// Where the game finds its files: the folder "imagenes" beside the program,
// taken from the program's path as it was started.
#pragma once

#include <string>
#include <vector>

// The folder part of the program path, ending in '/'; a bare program name,
// an empty or a missing path give "" (the working folder). No length limit.
std::string executableFolder(const char* programPath);

// The asset folder followed by a name written with backslashes
// ("imagenes\\mapa.png"), as a path of this system.
std::string assetPath(const std::string& folder, const std::string& windowsName);

// The overlay font files to try in turn: a copy named "arial.ttf" beside the
// program when there is one, then the installed face that stands for Arial.
std::vector<std::string> overlayFontCandidates(const std::string& folder);
