// Test helpers: a clock the test moves by hand, height grids made from a
// rule, and BMP bytes built in memory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Alturas.h"
#include "Reloj.h"

// A fixture with its own clock (starting at 1000 ms) and no height grid.
class ConReloj : public testing::Test {
protected:
    void SetUp() override
    {
        reloj::fijar([this] { return ahora; });
        alturas::borrar();
    }
    void TearDown() override
    {
        reloj::fijar(nullptr);
        alturas::borrar();
    }
    // A grid whose heightmap value at image column i, row j is v(i, j).
    static void rejilla(const std::function<std::uint8_t(int, int)>& v)
    {
        std::vector<std::uint8_t> valores(alturas::kLado * alturas::kLado);
        for (int i = 0; i < alturas::kLado; ++i)
            for (int j = 0; j < alturas::kLado; ++j)
                valores[i * alturas::kLado + j] = v(i, j);
        alturas::construir(valores);
    }
    // Flat ground at height 0 (value 150).
    static void llano() { rejilla([](int, int) { return std::uint8_t(150); }); }

    std::uint32_t ahora = 1000;
};

inline void escribir16(std::vector<std::uint8_t>& b, size_t at, std::uint32_t v)
{
    b[at] = v & 0xff;
    b[at + 1] = (v >> 8) & 0xff;
}
inline void escribir32(std::vector<std::uint8_t>& b, size_t at, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        b[at + k] = (v >> (8 * k)) & 0xff;
}

// A bottom-up 24-bit BMP of w x h whose pixel (column x, row y from the
// top) has all three bytes set to valor(x, y).
inline std::vector<std::uint8_t> bmp24(int w, int h, const std::function<std::uint8_t(int, int)>& valor)
{
    const int fila = ((w * 3 + 3) / 4) * 4;
    std::vector<std::uint8_t> b(54 + static_cast<size_t>(fila) * h, 0);
    b[0] = 'B';
    b[1] = 'M';
    escribir32(b, 2, static_cast<std::uint32_t>(b.size()));
    escribir32(b, 10, 54);
    escribir32(b, 14, 40);
    escribir32(b, 18, static_cast<std::uint32_t>(w));
    escribir32(b, 22, static_cast<std::uint32_t>(h));
    escribir16(b, 26, 1);
    escribir16(b, 28, 24);
    escribir32(b, 34, static_cast<std::uint32_t>(fila * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t p = 54 + static_cast<size_t>(h - 1 - y) * fila + x * 3;
            b[p] = b[p + 1] = b[p + 2] = valor(x, y);
        }
    return b;
}
