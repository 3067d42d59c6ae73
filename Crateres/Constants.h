// Values shared by the whole game.
#pragma once

namespace Constants {

// Asset loading failed (a model or the heightmap); also the exit code.
constexpr int ERROR_NO_SE_CARGARON_MODELOS_3D = -100;
// The land was asked for normals before it had a grid.
constexpr int ERROR_NO_SE_TIENEN_DATOS_PARA_NORMALES = -101;
// The font could not be opened; the exit code.
constexpr int ERROR_NO_SE_CARGO_LA_FUENTE = -50;

constexpr int CAMARA_LIBRE = 1;  // the free camera is active
constexpr int CAMARA_OBJETO = 2; // the chase camera is active

constexpr int COMBUSTIBLE = 200; // the player's fuel at the start of a round

constexpr float UMBRAL_VELOCIDAD_ALUNIZAJE = 1.5f; // highest landing speed, units/s
constexpr float UMBRAL_VERTICAL_ALUNIZAJE = 5.0f;  // attitude measure limit

} // namespace Constants
