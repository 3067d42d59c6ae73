/*
 * Approximates a normal deviate by summing uniform draws, whose sum has mean precision/2 and
 * variance precision/12.
 */
#include "Utils.h"

#include <cmath>

#include "platform.h"

double Utils::getRandomDistribucionNormal() const
{
    double sum = 0.0;
    for (int i = 0; i < precision; ++i)
        sum += platform::rand15() / 32767.0;
    return (sum - precision / 2.0) / std::sqrt(precision / 12.0) * desvEstandar + media;
}
