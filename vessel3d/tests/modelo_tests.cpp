// The model reader's refusals and the release of its scene (no window:
// a model without textures makes no GL call until it is drawn).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "Modelo.h"

TEST(Modelo, ReadsTheCraftAndReleasesItsSceneEveryTime)
{
    // Under the leak checker: a scene kept past its model would be reported.
    for (int round = 0; round < 3; ++round) {
        Modelo m;
        std::string error;
        EXPECT_TRUE(m.CargarModelo(NOMBRE_MODELO_NAVE, error)) << error;
        EXPECT_TRUE(m.CargarModelo(NOMBRE_MODELO_MISIL, error)) << error; // a second load replaces the first
    }
}

TEST(Modelo, FilesItCannotDrawAreRefused)
{
    const char* bad = "modelo_tests_bad.3ds";
    {
        std::ofstream f(bad, std::ios::binary);
        f << "MM\x10\x00\x00\x00 not a model";
    }
    const char* files[] = {"Modelos/no_such_model.3ds", bad, "Modelos"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        Modelo m;
        std::string error;
        EXPECT_FALSE(m.CargarModelo(file, error));
        EXPECT_FALSE(error.empty());
        m.Dibujar(); // nothing to draw: no scene is touched
    }
    std::remove(bad);
}
