/*
 * Builds the one shared Settings object on the first call.
 */
#include "Settings.h"

Settings& settings()
{
    static Settings instance;
    return instance;
}
