/*
 * Advances a round and answers input by changing one Juego structure that all the rules share.
 * Events set flags such as impulso and the tilts, which pasoNave turns into movement;
 * pruebaAterrizaje and pruebaEnemigo then judge the new position and set gane or gameOver. The
 * landing test has to run before the saucer test, because the latter respects a win already
 * recorded. The craft's real height is centro's y plus gravedad, so code that needs the height
 * must add both.
 */
#include "Juego.h"

#include <cmath>

#include "platform.h"

void iniciarJuego(Juego& j, Mapa& mapa)
{
    // Starting from a fresh Juego resets every field that is not copied below, so a new field that
    // should outlive a round has to be added to the copies. Held keys are forgotten too: tilts and
    // engine start released.
    Juego nuevo;
    nuevo.puntos = j.puntos;
    nuevo.puntosAcumulados = j.puntosAcumulados;
    nuevo.colorLuz = j.colorLuz;
    nuevo.ubicacionLuz = j.ubicacionLuz;
    // The video mode is not changed by a new round, so its flag stays.
    nuevo.fullscreen = j.fullscreen;
    nuevo.posicionEnemigo = posicionInicialEnemigo();
    j = nuevo;
    mapa.generateMap(1);
}

Vector3D posicionInicialEnemigo()
{
    int a, b;
    do {
        // The integer division gives whole numbers from -15 to 15, and 15 comes only from the draw
        // 32767. An offset of (2, 2) has a squared distance of 8 and is drawn again; (3, 0) gives
        // 9 and is kept.
        a = platform::rand15() * 30 / 32767 - 15;
        b = platform::rand15() * 30 / 32767 - 15;
    } while (a * a + b * b < 9);
    return Vector3D(static_cast<float>(a), -11.0f, static_cast<float>(b));
}

void rotarZX(Vector3D& v, float cosenoID, float senoID, float cosenoFA, float senoFA)
{
    // The turned values go into temporaries because both lines need the old y and z. Turning (0,
    // 1, 0) by 90 degrees about z alone gives (-1, 0, 0), so a growing left tilt leans the craft
    // towards -x.
    float y1 = cosenoFA * v.getY() - senoFA * v.getZ();
    float z1 = senoFA * v.getY() + cosenoFA * v.getZ();
    float x2 = cosenoID * v.getX() - senoID * y1;
    float y2 = senoID * v.getX() + cosenoID * y1;
    v.setXYZ(x2, y2, z1);
}

void pasoNave(Juego& j, float dt)
{
    // Engine: it speeds up while firing (the test comes before the gain, so
    // the speed can end just above 1) and burns 0.0008 fuel per scaled ms;
    // off, the sink rate grows towards -1 and the engine speed decays.
    if (j.impulso) {
        // The gain is 0.0005 * 0.045 = 0.0000225 per scaled ms.
        if (j.velocidadImp < 1.0f)
            j.velocidadImp += dt * j.aceleracionNave * 0.045f;
        // The inner division is on integers, so the flame length flickers between 1 and 2: a draw
        // of 7 gives 1, a draw of 13 gives 2.
        j.largoFuego = (platform::rand15() % 20) / 10 + 1;
        j.combustible -= dt * 0.0008f;
        // The fuel can end slightly below zero. The engine then stops, and manejarEvento refuses
        // to start it again without fuel.
        if (j.combustible <= 0.0f)
            j.impulso = false;
    } else {
        // Firing does not reset the sink rate, it only stops it from growing, so gravedad keeps
        // falling while the engine runs. The craft climbs only when the engine's displacement
        // outweighs that drop.
        if (j.aceleracionG > -1.0f)
            j.aceleracionG -= dt * 0.0002f;
        j.velocidadImp -= dt * j.aceleracionNave * 0.04f;
        // The clamp keeps a stopped engine from pushing the craft backwards.
        if (j.velocidadImp < 0.0f)
            j.velocidadImp = 0.0f;
        j.largoFuego = 0;
    }

    // Score: five points per unit of fuel, plus what earlier rounds carried.
    j.puntos = static_cast<int>(std::round(j.combustible * 5.0f) + j.puntosAcumulados);

    // Tilts, 0.01 degrees per scaled ms.
    if (j.girarIzq)
        j.anguloGiroIzqDer += dt * 0.01f;
    if (j.girarDer)
        j.anguloGiroIzqDer -= dt * 0.01f;
    while (j.anguloGiroIzqDer > 360.0f)
        j.anguloGiroIzqDer -= 360.0f;
    // A small right tilt wraps to the top of the range, -0.1 becoming 359.9, which is why the
    // landing test accepts angles near 360 as well as near 0.
    while (j.anguloGiroIzqDer < 0.0f)
        j.anguloGiroIzqDer += 360.0f;
    if (j.girarFondo)
        j.anguloGiroFonAde -= dt * 0.01f;
    if (j.girarAdelante)
        j.anguloGiroFonAde += dt * 0.01f;
    // A single correction is enough here as long as one step turns less than a full circle, that
    // is, for dt under 36000.
    if (j.anguloGiroFonAde > 360.0f)
        j.anguloGiroFonAde -= 360.0f;
    if (j.anguloGiroFonAde < 0.0f)
        j.anguloGiroFonAde += 360.0f;

    // The drop never rises.
    j.gravedad += dt * j.aceleracionG * 0.001f;

    // The craft's up axis, and the engine's displacement along it (per frame).
    j.vectorY = Vector3D(0.0f, 1.0f, 0.0f);
    // The up axis is rebuilt from (0, 1, 0) and the two angles on each step, so rounding errors do
    // not build up.
    float id = j.anguloGiroIzqDer * gradsToRads, fa = j.anguloGiroFonAde * gradsToRads;
    rotarZX(j.vectorY, std::cos(id), std::sin(id), std::cos(fa), std::sin(fa));
    j.movimiento = j.vectorY;
    // A pause holds back only this displacement; the fuel, tilts and drop above change on every
    // call.
    if (!j.pausa) {
        j.movimiento.multiplicar(j.velocidadImp);
        j.centro.sumar(j.movimiento);
    }
}

int columnaMapa(int i)
{
    // Dividing by 2.0 keeps the half that integer division would lose: x = 0 gives column 99, x =
    // 1 gives 99.5 and so column 100. x = -199 gives -0.5, which rounds to -1 and counts as off
    // the map.
    return static_cast<int>(std::round(i / 2.0 + (largoMapa / 2 - 1)));
}

int filaMapa(int j)
{
    // Rows run against z: z = 0 is row 100 and z = 200 is row 0.
    return static_cast<int>(std::round(largoMapa / 2 - j / 2.0));
}

void pruebaAterrizaje(Juego& j, const Mapa& mapa, std::FILE* debug)
{
    struct Muestra {
        float distPiso;   // ground minus the craft's base
        float distCentro; // ground minus the test point
    };
    // Nine slots suffice only because the ranges below are held to three columns and three rows;
    // widening either one needs a larger array.
    Muestra muestras[9];
    int n = 0;

    const float ax = j.centro.getX();
    // The test point is 2.4 * 0.3 = 0.72 above the base, and the base is recovered below by
    // subtracting 0.72. That literal must follow any change of radioNave.
    const float ay = j.centro.getY() + j.gravedad + radioNave * 0.3f;
    const float az = j.centro.getZ();
    const int i0 = static_cast<int>(std::round(ax - 1.0f));
    // Rounding halves away from zero gives four columns at x = +-0.5; the
    // test takes three (nine samples at most).
    const int i1 = std::min(static_cast<int>(std::round(ax + 1.0f)), i0 + 2);
    // Rows: round(z - 1) to floor(z + 1), three at most.
    const int j0 = static_cast<int>(std::round(az - 1.0f));
    // z = 0.4 gives rows -1 to 1, while z = 0.7 gives only 0 and 1, so a frame may have six
    // samples instead of nine.
    const int j1 = static_cast<int>(std::floor(az + 1.0f));

    bool esMeseta = true;
    float alturaMeseta = 0.0f;
    for (int i = i0; i <= i1; ++i)
        for (int k = j0; k <= j1; ++k) {
            int c = columnaMapa(i), r = filaMapa(k);
            // One sample off the map ends the round at once, before any landing is considered.
            if (c < 0 || c >= mapa.getSize() || r < 0 || r >= mapa.getSize()) {
                j.gameOver = true;
                return;
            }
            // Map heights are lowered as the drawn mesh is: a height of 10 lies at -15 in the
            // world.
            float h = mapa.getZ(c, r) - kHundimientoTerreno;
            // The first sample is the reference: the ground is a plateau when the others are
            // within 0.05 of it.
            if (n == 0)
                alturaMeseta = h;
            else if (std::fabs(h - alturaMeseta) > 0.05f)
                esMeseta = false;
            muestras[n++] = {h - (ay - 0.72f), h - ay};
        }

    // A win needs flat ground, each sample within 0.02 of the base, and both tilts near level.
    // Failing any of these leaves gane false and lets the crash test below run.
    if (esMeseta) {
        j.gane = true;
        for (int s = 0; s < n; ++s)
            if (muestras[s].distPiso > 0.02f || muestras[s].distPiso < -0.02f)
                j.gane = false;
        if (j.gane) {
            if (debug)
                std::fprintf(debug, "angulos %f %f\n", j.anguloGiroIzqDer, j.anguloGiroFonAde);
            // Angles live in 0..360, so level means close to either end: 5 and 355 pass, 10.5 does
            // not.
            auto inclinado = [](float a) { return a > 10.0f && a < 350.0f; };
            if (inclinado(j.anguloGiroIzqDer) || inclinado(j.anguloGiroFonAde))
                j.gane = false;
        }
    }
    if (!j.gane) {
        // The margin is 0.48 around the test point, so ground crashes the craft when it is between
        // 0.24 and 1.20 above the base. Touching with the base alone, on a slope or tilted, does
        // not yet end the round.
        const float margen = radioNave * 0.2f;
        for (int s = 0; s < n; ++s)
            if (muestras[s].distCentro > -margen && muestras[s].distCentro < margen)
                j.gameOver = true;
    }
}

void moverEnemigo(Juego& j, float dt)
{
    // The remainder is cut to a whole number: 100 less 16.5 leaves 83.
    j.tiempoMovNave = static_cast<int>(j.tiempoMovNave - dt);
    if (j.tiempoMovNave <= 0) {
        // The next aim comes 0 to 1000 scaled ms later. The acceleration is the full horizontal
        // offset to the craft, not a unit vector, so a distant saucer pulls harder. Its y part is
        // 0, which keeps the saucer at its starting height.
        j.tiempoMovNave = platform::rand15() * 1000 / 32767;
        j.aceleracionNaveEnemiga = Vector3D(j.centro.getX() - j.posicionEnemigo.getX(), 0.0f,
                                            j.centro.getZ() - j.posicionEnemigo.getZ());
    }
    // Scaling works in place, so it is done on copies. The position moves by the velocity held
    // before this step's acceleration is added.
    j.velocidadInstantaneaNave = j.velocidadNaveEnemiga;
    j.velocidadInstantaneaNave.multiplicar(dt * 0.0001f);
    j.aceleracionInstantaneaNave = j.aceleracionNaveEnemiga;
    j.aceleracionInstantaneaNave.multiplicar(dt * 0.0001f);
    j.velocidadNaveEnemiga.sumar(j.aceleracionInstantaneaNave);
    j.posicionEnemigo.sumar(j.velocidadInstantaneaNave);
}

bool choqueEnemigo(const Vector3D& d)
{
    float largo = d.getModulo();
    if (largo >= 3.0f)
        return false;
    // An offset of (2, 1, 0) is 2.24 long and hits because the height differs by only 1; (1, 2, 0)
    // is as long but misses.
    return largo < 1.5f || std::fabs(d.getY()) < 1.15f;
}

void pruebaEnemigo(Juego& j)
{
    // The craft's middle is taken 0.4 above centro plus the drop. The difference stays stored in
    // distEnemigo.
    j.distEnemigo = Vector3D(j.centro.getX(), j.centro.getY() + 0.4f + j.gravedad, j.centro.getZ());
    j.distEnemigo.restar(j.posicionEnemigo);
    // A landing won earlier in the same frame settles the round.
    if (!j.gane && choqueEnemigo(j.distEnemigo))
        j.gameOver = true;
}

bool esperando(const Juego& j)
{
    // The end screens come first, as in the frame loop: one still to be
    // drawn is drawn even while paused or with the menu open.
    if (j.gameOver || j.gane)
        return !j.dibujarMensajePrimeraVez;
    return j.menu || j.pausa;
}

bool cambiaLaPantalla(const SDL_Event& e)
{
    return e.type != SDL_MOUSEMOTION;
}

// Tilt and engine keys set a flag when pressed and clear it when released, so they act for as long
// as they are held. The other keys toggle or act once per press.
Accion manejarEvento(Juego& j, Mapa& mapa, const SDL_Event& e, Uint8 botones, int x, int y)
{
    switch (e.type) {
    case SDL_QUIT:
        // Closing the window ends the game like Escape.
        j.salir = true;
        break;
    case SDL_KEYDOWN:
        switch (e.key.keysym.sym) {
        case SDLK_ESCAPE: j.salir = true; break;
        case SDLK_UP: j.girarFondo = true; break;
        case SDLK_DOWN: j.girarAdelante = true; break;
        case SDLK_LEFT: j.girarIzq = true; break;
        case SDLK_RIGHT: j.girarDer = true; break;
        case SDLK_TAB: j.wireframe = !j.wireframe; break;
        case SDLK_p: j.pausa = !j.pausa; break;
        case SDLK_q: j.shadel = !j.shadel; break;
        case SDLK_m: j.menu = !j.menu; break;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            // Starting the engine needs fuel and a running round, but the key release stops it in
            // any state.
            if (j.combustible > 0.0f && !j.pausa)
                j.impulso = true;
            break;
        // Only the request is returned; the fullscreen flag is not changed here.
        case SDLK_F11: return Accion::CambiarVideo;
        case SDLK_c: j.camaraFija = !j.camaraFija; break;
        case SDLK_SPACE:
            if (j.gane) {
                // The carried score must be set before iniciarJuego, which copies it into the new
                // round. Winning with 60 fuel and nothing carried gives 300 + 200 = 500, to which
                // the next round adds its own fuel points.
                j.puntosAcumulados = j.puntos;
                iniciarJuego(j, mapa);
            } else if (j.gameOver) {
                j.puntosAcumulados = 0;
                iniciarJuego(j, mapa);
            }
            break;
        default: break;
        }
        break;
    case SDL_KEYUP:
        switch (e.key.keysym.sym) {
        case SDLK_UP: j.girarFondo = false; break;
        case SDLK_DOWN: j.girarAdelante = false; break;
        case SDLK_LEFT: j.girarIzq = false; break;
        case SDLK_RIGHT: j.girarDer = false; break;
        case SDLK_LCTRL:
        case SDLK_RCTRL: j.impulso = false; break;
        default: break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        j.punteroX = x;
        j.punteroY = y;
        // The comparison is with the whole button mask, so a menu click counts only while no other
        // button is held. It stays pending until aplicarClickMenu takes it.
        if (botones == SDL_BUTTON(SDL_BUTTON_LEFT) && j.menu)
            j.clickMenu = true;
        else if (e.button.button == SDL_BUTTON_RIGHT)
            j.mouseRight = true;
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_RIGHT)
            j.mouseRight = false;
        break;
    case SDL_MOUSEMOTION:
        if (j.mouseRight && !j.pausa) {
            // A drag of 20 pixels turns the camera 10 degrees sideways or 3 degrees up or down.
            // Neither angle is limited here.
            j.mouseXPos += e.motion.xrel * 0.5f;
            j.mouseYPos += e.motion.yrel * 0.15f;
        }
        break;
    default: break;
    }
    return Accion::Ninguna;
}

std::vector<LineaMenu> lineasMenu(const Juego& j)
{
    static const char* const velocidades[] = {"Velocidad del Juego:    1x", "Velocidad del Juego:    2x",
                                              "Velocidad del Juego:    4x", "Velocidad del Juego:    8x",
                                              "Velocidad del Juego:    16x"};
    // Any speed other than 1, 2, 4 or 8 is labelled 16x.
    int v = j.velocidadJuego == 1 ? 0 : j.velocidadJuego == 2 ? 1 : j.velocidadJuego == 4 ? 2 : j.velocidadJuego == 8 ? 3 : 4;
    static const char* const colores[] = {"- Color:              BLANCA", "- Color:               ROJA",
                                          "- Color:              VERDE", "- Color:              AZUL",
                                          "- Color:              AMARILLA"};
    static const char* const lugares[] = {"- Ubicacion:       NORTE", "- Ubicacion:       OESTE",
                                          "- Ubicacion:       SUR", "- Ubicacion:       ESTE"};
    // Values out of range fall back to east and white, the same choices posicionSol and colorSol
    // make, so the label agrees with the light.
    int lugar = j.ubicacionLuz >= 0 && j.ubicacionLuz <= 2 ? j.ubicacionLuz : 3;
    int color = j.colorLuz >= 0 && j.colorLuz <= 4 ? j.colorLuz : 0;
    return {
        {"AJUSTES:", 0.9f, true},
        {j.wireframe ? "Wireframe:         ON" : "Wireframe:         OFF", 0.7f, false},
        {j.shadel ? "Modo de Sombreado:   Facetado" : "Modo de Sombreado:   Interpolado", 0.55f, false},
        {velocidades[v], 0.4f, false},
        {j.textures ? "Texturas:           ON" : "Texturas:           OFF", 0.25f, false},
        {"Luz del Sol:", 0.1f, false},
        {colores[color], -0.05f, false},
        {lugares[lugar], -0.2f, false},
    };
}

int aplicarClickMenu(Juego& j)
{
    struct Caja {
        int x0, x1, y0, y1; // x0 < x <= x1, y0 < y <= y1, window pixels
    };
    // The boxes are matched by hand to the heights in lineasMenu, so moving a line means moving
    // its box. In a window 480 pixels high, the wireframe line at y = 0.7 has its baseline at (1 -
    // 0.7) / 2 * 480 = 72, inside 55..74. The title and the sun heading have no box.
    static const Caja cajas[] = {{215, 404, 55, 74},   {215, 524, 95, 114},  {215, 454, 125, 149},
                                 {215, 404, 160, 184}, {220, 439, 235, 254}, {220, 439, 270, 289}};
    int hit = -1;
    if (j.clickMenu) {
        for (int k = 0; k < 6 && hit < 0; ++k) {
            const Caja& c = cajas[k];
            if (j.punteroX > c.x0 && j.punteroX <= c.x1 && j.punteroY > c.y0 && j.punteroY <= c.y1)
                hit = k;
        }
        switch (hit) {
        case 0: j.wireframe = !j.wireframe; break;
        case 1: j.shadel = !j.shadel; break;
        // The speed doubles up to 16 and then returns to 1.
        case 2: j.velocidadJuego = j.velocidadJuego >= 16 ? 1 : j.velocidadJuego * 2; break;
        case 3: j.textures = !j.textures; break;
        case 4: j.colorLuz = (j.colorLuz + 1) % 5; break;
        case 5: j.ubicacionLuz = (j.ubicacionLuz + 1) % 4; break;
        default: break;
        }
    }
    // A click that missed is dropped too, so it cannot take effect on a later call.
    j.clickMenu = false;
    return hit;
}

std::string textoPuntos(int puntos)
{
    return "PUNTOS: " + std::to_string(puntos);
}

std::vector<LineaTexto> textosGameOver()
{
    return {{"GAME OVER", -0.3f, 0.5f, 1, 0, 0},
            {"PRESIONE LA BARRA ESPACIADORA PARA", -0.71f, -0.5f, 1, 0, 0},
            {"VOLVER A JUGAR", -0.27f, -0.6f, 1, 0, 0}};
}

std::vector<LineaTexto> entrarPantallaGane(Juego& j)
{
    // Each call adds the bonus again, so it belongs to the first showing only; redraws use
    // textosGane. pasoNave recomputes puntos from the fuel, so running it before the space key
    // stores the score would lose the 200.
    j.puntos += 200;
    return textosGane(j.puntos);
}

std::vector<LineaTexto> textosGane(int puntos)
{
    return {{"FELICITACIONES, GANASTE!!!", -0.5f, 0.5f, 1, 1, 1},
            {"+ 200 PUNTOS POR ATERRIZAJE EXITOSO", -0.65f, 0.3f, 1, 0, 0},
            {"HAS GANADO " + std::to_string(puntos) + " PUNTOS", -0.55f, 0.2f, 0.2f, 1, 0},
            {"PRESIONE LA BARRA ESPACIADORA PARA", -0.71f, -0.5f, 1, 0, 0},
            {"VOLVER A JUGAR", -0.27f, -0.6f, 1, 0, 0}};
}

void colorSol(int colorLuz, float out[4])
{
    static const float colores[5][4] = {
        {0.7f, 0.7f, 0.7f, 1}, {0.7f, 0, 0, 1}, {0, 0.7f, 0, 1}, {0, 0, 0.7f, 1}, {0.7f, 0.7f, 0, 1}};
    // An unknown colour gives white, and out must have room for four floats.
    const float* c = colores[colorLuz >= 0 && colorLuz <= 4 ? colorLuz : 0];
    for (int k = 0; k < 4; ++k)
        out[k] = c[k];
}

void posicionSol(int ubicacionLuz, float out[4])
{
    static const float lugares[4][4] = {
        {50, 20, -200, 1}, {-200, 20, -50, 1}, {50, 20, 200, 1}, {200, 20, -50, 1}};
    // Only 0 to 2 are looked up directly; 3 and anything out of range mean east. The last
    // component of 1 makes this a light at a point in GL, not a direction.
    const float* p = lugares[ubicacionLuz >= 0 && ubicacionLuz <= 2 ? ubicacionLuz : 3];
    for (int k = 0; k < 4; ++k)
        out[k] = p[k];
}
