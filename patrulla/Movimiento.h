// One motion rule for the three flying objects (the player's craft, the
// enemy craft and the meteor) and the ground test behind it.
//
// Units: positions in world units, time in scaled milliseconds, speeds in
// world units per scaled millisecond. An acceleration a changes a speed by
// a * t / 6,000,000 in a step of t; gravity is 9.8.
#pragma once

#include <array>
#include <vector>

#include "Terreno.h"
#include "Tipos.h"

const float kEscalaAceleracion = 6000000.0f;
const float kGravedad = 9.8f;

// The flight area the objects' origins are kept in: x 1.5..38.5 and
// z -38.5..-1.5; a component pushed past it stops at the edge.
const float kBordeMin = 1.5f;
const float kBordeMax = 38.5f;

// How far the lowest sample is put below the ground when an object is
// rested on it, so the next ground test sees the contact.
const float kHundimiento = 0.001f;

float absoluto(float v);
// -1 for a negative value, else 1.
float signo(float v);

// The object's model matrix, column-major as GL keeps it: translate to the
// position, rotate angleX degrees about x, then angleZ about z; a craft is
// then scaled by 0.01 and turned 180 degrees about (0, 1, 1) (its model z
// becomes world y), the meteor is scaled by 0.1.
using Matriz = std::array<float, 16>;
Matriz matrizModelo(float posX, float posY, float posZ, float angleX, float angleZ, bool aNave);

// A model point carried into the world by the matrix.
Vertex transformar(const Matriz& m, const Vertex& v);

// The height of one sample above the ground (negative below). Sets posMin
// to the ground height under it; for the meteor (aNave false) a sample
// below the ground also sets v_choque's x and z.
float giveMeMinHigh(const Vertex& v, const Matriz& matriz, const Posiciones& posiciones, float& posMin,
                    bool aNave, Vertex& v_choque);

// The ground test: whether some sample is below the ground. A craft stops
// at its first sample below; the meteor tests all, so `choque` ends at
// its last sample below. posMin is the ground under the last sample
// tested; with no samples at all it is the ground under the origin.
bool applyTransformations(const std::vector<Vertex>& vertices, float posX, float posY, float posZ, float angleZ,
                          float angleX, const Posiciones& posiciones, float& posMin, bool aNave, Vertex& choque);

// The lowest sample's height above the ground at the given place (very
// large with no samples).
float huecoMinimo(const std::vector<Vertex>& vertices, const posObjeto& pos, float angleX, float angleZ,
                  const Posiciones& posiciones, bool aNave);

// One step of length t of a flying object: engine accelerations (main
// engine up along the object's tilt, reverse engine the other way),
// gravity, the ground test at the unmoved position, the move, the ground
// and the area limits. A step that would end below the ground height
// puts the object t / 30 above it. After a step down or a put-back, the
// lowest sample rests kHundimiento under the ground, whatever the step's
// length. up_ac and down_ac are 1 or 0.
void calcularPosiciones(float angleX, float angleZ, float acObjeto, float t, float up_ac, float down_ac,
                        const std::vector<Vertex>& vertices, const Posiciones& posiciones, bool esNave, bool& first,
                        float& vel_x, float& vel_up, float& vel_down, float& vel_z, posObjeto& posObj, bool& alt0,
                        Vertex& v_choque);
