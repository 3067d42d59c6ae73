#include "LockFrameRate.h"

bool pasoAceptado(int fps, float ahora, float& ultimo)
{
    if (fps <= 0 || ahora - ultimo > 1.0f / static_cast<float>(fps)) {
        ultimo = ahora;
        return true;
    }
    return false;
}
