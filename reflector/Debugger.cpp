/*
 * Prints through one shared flag, which starts on.
 */
#include "Debugger.h"

#include <iostream>

bool Debugger::enabled = true;

void Debugger::print(const std::string& text)
{
    if (enabled)
        std::cout << text;
}
