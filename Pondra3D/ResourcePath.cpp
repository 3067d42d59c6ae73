/*
 * Leaves the whole path conversion to the platform layer's nativePath.
 */
#include "ResourcePath.h"

#include "platform.h"

std::string ResourcePath(const std::string& gamePath)
{
    return platform::nativePath(gamePath);
}
