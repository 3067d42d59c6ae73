// Normal deviates from sums of uniform draws (the bump heights of the map).
#pragma once

class Utils {
public:
    Utils(double media = 0.0, double desvEstandar = 1.0, int precision = 100)
        : media(media), desvEstandar(desvEstandar), precision(precision) {}

    void setDistribucionNormalParams(double m, double d)
    {
        media = m;
        desvEstandar = d;
    }
    void setPrecision(int p) { precision = p; }
    // The sum of `precision` uniform draws in 0..1 (15-bit), centred and
    // scaled: (sum - precision/2) / sqrt(precision/12) * desvEstandar + media.
    double getRandomDistribucionNormal() const;
    // An early settings screen that the game does not show (drawn with GL).
    static void MenuAjustes();

private:
    double media;
    double desvEstandar;
    int precision;
};
