// The texts the game draws (Latin-1: "pequeño" holds the byte 0xF1).
#pragma once

namespace Textos {

constexpr const char* TITULO = "KELTO - SPACE";
constexpr const char* COMENZAR = "Comenzar Juego (S-s)";
constexpr const char* SALIR = "Salir (Q-q)";
constexpr const char* GANASTE = "GANASTE!!!";
constexpr const char* PEQUENO_PASO = "Es un peque\xF1o paso para el hombre,";
constexpr const char* GRAN_PASO = "pero un gran paso para la humanidad.";
constexpr const char* PERDISTE = "PERDISTE. JUEGO TERMINADO";
constexpr const char* IR_A_MENU = "Ir a menu (M-m)";
// The status shows the fuel and the points as decimal figures.
constexpr const char* CIFRAS = "0123456789";

constexpr const char* TODOS[] = {TITULO, COMENZAR, SALIR, GANASTE, PEQUENO_PASO, GRAN_PASO, PERDISTE, IR_A_MENU, CIFRAS};

} // namespace Textos
