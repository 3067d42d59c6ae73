/*
 * Turns Windows-style file names into native paths and lists candidate font files, local first.
 */
#include "AssetPath.h"

#include <unistd.h>

#include "platform.h"

std::string executableFolder(const char* programPath) { return platform::folderOfProgramPath(programPath); }

std::string assetPath(const std::string& folder, const std::string& windowsName) {
    // Joined as is, so a non-empty folder must end in its separator.
    return folder + platform::nativePath(windowsName);
}

std::vector<std::string> overlayFontCandidates(const std::string& folder) {
    std::vector<std::string> files;
    const std::string local = folder + "arial.ttf";
    if (access(local.c_str(), F_OK) == 0)
        files.push_back(local);
    // Added without an existence check, so the list is never empty.
    files.push_back(platform::nativePath("C:\\Windows\\Fonts\\arial.ttf"));
    return files;
}
