// The heap setting of the game: frames of the renderer's size keep their
// memory instead of taking it from the system again every frame. Checked
// in a program of its own, built without the sanitizers (whose allocator
// is not the C library's).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The frames of 50 that moved the program break, or -1 when the program
// failed.
int cuadrosQueTomaronMemoria(const std::string& modo)
{
    const std::string orden = std::string(MESETA_MONTON_PRUEBA) + " " + modo;
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(orden.c_str(), "r"), pclose);
    if (!p)
        return -1;
    int n = -1;
    if (std::fscanf(p.get(), "%d", &n) != 1)
        return -1;
    return pclose(p.release()) == 0 ? n : -1;
}

} // namespace

TEST(MontonTest, FramesKeepTheirMemoryWithTheReserve)
{
    // Without the setting every frame takes its memory from the system again
    // (the library's default hands back all but 128 KB at the top).
    EXPECT_EQ(cuadrosQueTomaronMemoria("sin"), 50);
    EXPECT_EQ(cuadrosQueTomaronMemoria("reserva"), 0);
}
