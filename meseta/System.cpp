#include "System.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform.h"

namespace TORVESK {

std::uint32_t System::GetMilliseconds()
{
    static const std::uint32_t first = platform::ticksMs();
    return platform::ticksMs() - first;
}

int System::GetSystemError()
{
    return errno;
}

void System::ShowError(int errorCode)
{
    if (errorCode == 0)
        return;
    platform::messageBox("Error:", std::strerror(errorCode));
}

void System::ShowMessage(const char* title, const char* message, bool /*bErrorMsg*/)
{
    // The stand-in prints "title: text"; a title that already ends in a
    // colon ("Error al cargar el fichero: ") loses it, so it is not doubled.
    std::string t = title ? title : "";
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    if (!t.empty() && t.back() == ':')
        t.pop_back();
    platform::messageBox(t, message ? message : "");
}

void System::SetMousePosition(int x, int y)
{
    platform::setCursorPos(x, y);
}

} // namespace TORVESK
