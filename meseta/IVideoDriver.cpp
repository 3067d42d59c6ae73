#include "IVideoDriver.h"

#include "OpenGLVideoDriver.h"

namespace TORVESK {

bool IVideoDriver::bCreated = false;
IVideoDriver* IVideoDriver::pVideoDriver = nullptr;

IVideoDriver* IVideoDriver::CreateInstance(e_VIDEO_DRIVER kindVideoDriver, e_AXIS_SYSTEM axisSystem)
{
    if (kindVideoDriver == eOpenGL && !bCreated) {
        pVideoDriver = new OpenGLVideoDriver(axisSystem);
        bCreated = true;
    }
    return pVideoDriver;
}

int IVideoDriver::Release(IVideoDriver* pIVideoDriver)
{
    if (!pIVideoDriver)
        return -1;
    // The process's driver is forgotten with it, so GetVideoDriver never
    // hands out a freed driver.
    if (pIVideoDriver == pVideoDriver) {
        pVideoDriver = nullptr;
        bCreated = false;
    }
    delete pIVideoDriver;
    return 0;
}

} // namespace TORVESK
