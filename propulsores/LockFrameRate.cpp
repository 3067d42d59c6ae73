#include "LockFrameRate.h"

bool pasoAceptado(int fps, float ahora, float& ultimo)
{
    if (fps <= 0 || ahora - ultimo > 1.0f / static_cast<float>(fps)) {
        ultimo = ahora;
        return true;
    }
    return false;
}

int pasosPendientes(float dt, int fps)
{
    const float debidos = dt * static_cast<float>(fps);
    if (!(debidos >= 2.0f))
        return 1;
    // A pause of the whole process (minutes) is not worth more than a
    // minute of steps.
    return debidos > 3600.0f ? 3600 : static_cast<int>(debidos);
}
