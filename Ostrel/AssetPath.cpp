#include "AssetPath.h"

#include <unistd.h>

#include "platform.h"

std::string executableFolder(const char* programPath) { return platform::folderOfProgramPath(programPath); }

std::string assetPath(const std::string& folder, const std::string& windowsName) {
    return folder + platform::nativePath(windowsName);
}

std::string overlayFontPath(const std::string& folder) {
    std::string local = folder + "arial.ttf";
    if (access(local.c_str(), R_OK) == 0)
        return local;
    return platform::nativePath("C:\\Windows\\Fonts\\arial.ttf");
}
