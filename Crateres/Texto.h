// Text helpers without GL: texture sizes and the 2D overlay mode.
#pragma once

// The smallest power of two not below x; 1 for x below 2 (also 0 and
// negative sizes, which have no logarithm).
int nextpoweroftwo(int x);
// (int)(value + 0.5)
int round_(double value);

// Whether the 2D overlay's matrices are pushed. Leaving is asked for in
// places where the mode may not have been entered in the same pass; only a
// mode that was entered pops its matrices, and entering twice pushes once.
class Modo2D {
public:
    // True when the matrices must be pushed now.
    bool entrar();
    // True when the matrices must be popped now.
    bool salir();
    bool activo() const { return dentro; }

private:
    bool dentro = false;
};
