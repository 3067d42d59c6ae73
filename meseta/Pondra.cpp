// meseta: fly the craft down onto one of the plateaus of a freshly made
// map, level and gently, while a flying saucer chases it. The score is the
// fuel left (five points a unit) plus 200 per landing, carried from one
// landing to the next.
#include <SDL/SDL.h>
#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glut.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "Dibujo.h"
#include "GraphicApplication.h"
#include "Juego.h"
#include "MallaTerreno.h"
#include "Memoria.h"
#include "Textura.h"
#include "platform.h"

namespace {

TORVESK::GraphicApplication g_GraphicApplication;
Mapa mapa(largoMapa);
Juego juego;

const double ratio = 640.0 / 480.0;
const float posicionCam[3] = {-3.0f, 3.0f, -3.0f};

using Archivo = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// A text file of the working folder, opened for writing; a failure is
// reported and the game goes on without it.
Archivo abrirArchivo(const char* nombre)
{
    std::FILE* f = std::fopen(nombre, "w");
    if (!f)
        std::fprintf(stderr, "No se pudo abrir \"%s\": %s\n", nombre, std::strerror(errno));
    return Archivo(f, [](std::FILE* a) { return a ? std::fclose(a) : 0; });
}

// The terrain picture, kept for the whole run so it can be uploaded again
// after a video mode change.
struct Textura {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    GLuint nombre = 0;
};

void perspectiva(double lejos)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, ratio, 0.1, lejos);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void luzInicial(GLenum luz)
{
    const float posicion[4] = {50, 20, -200, 1};
    const float ambiente[4] = {0.1f, 0.1f, 0.1f, 0};
    const float difusa[4] = {0.7f, 0.7f, 0.7f, 1};
    const float especular[4] = {0.1f, 0.1f, 0.1f, 1};
    glLightfv(luz, GL_POSITION, posicion);
    glLightfv(luz, GL_AMBIENT, ambiente);
    glLightfv(luz, GL_DIFFUSE, difusa);
    glLightfv(luz, GL_SPECULAR, especular);
}

// The GL state a new context needs: the texture (bound for the whole run),
// depth test, clear colour, projection, the sun and colour material.
void configurarGL(Textura& t)
{
    if (!t.rgba.empty()) {
        glGenTextures(1, &t.nombre);
        glBindTexture(GL_TEXTURE_2D, t.nombre);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        gluBuild2DMipmaps(GL_TEXTURE_2D, 4, t.w, t.h, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glClearColor(0, 0, 0.1f, 0);
    perspectiva(1000);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    // The craft is drawn scaled by 0.3: its normals are brought back to
    // unit length so it is lit like the rest.
    glEnable(GL_NORMALIZE);
    luzInicial(GL_LIGHT0);
}

// F11: full screen on or off. The context is new afterwards, so its state
// is set again. False when no video mode can be set at all.
bool cambiarVideo(Textura& t)
{
    Uint32 base = SDL_HWSURFACE | SDL_OPENGL;
    if (SDL_SetVideoMode(640, 480, 32, base | (juego.fullscreen ? 0 : SDL_FULLSCREEN)) != nullptr) {
        juego.fullscreen = !juego.fullscreen;
    } else {
        std::fprintf(stderr, "[Video Error]: %s\n", SDL_GetError());
        if (SDL_SetVideoMode(640, 480, 32, base | (juego.fullscreen ? SDL_FULLSCREEN : 0)) == nullptr) {
            std::fprintf(stderr, "[Video Error]: %s\n", SDL_GetError());
            return false;
        }
    }
    configurarGL(t);
    return true;
}

void dibujarTextos(const std::vector<LineaTexto>& lineas)
{
    glDisable(GL_LIGHTING);
    proyeccionOrtogonal();
    for (const LineaTexto& l : lineas) {
        glColor3f(l.r, l.g, l.b);
        texto(l.x, l.y, GLUT_BITMAP_TIMES_ROMAN_24, l.texto);
    }
}

// The menu frame; true when a click changed a setting, whose line shows the
// change only when the menu is drawn again.
bool frameMenu()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    proyeccionOrtogonal();
    for (const LineaMenu& l : lineasMenu(juego)) {
        if (l.titulo)
            glColor3f(1, 0, 0);
        else
            glColor3f(1, 1, 1);
        texto(-0.3f, l.y, l.titulo ? GLUT_BITMAP_TIMES_ROMAN_24 : GLUT_BITMAP_HELVETICA_18, l.texto);
    }
    int cambio = aplicarClickMenu(juego);
    glEnable(GL_LIGHTING);
    perspectiva(1000);
    SDL_GL_SwapBuffers();
    return cambio >= 0;
}

void framePartida(float dt, const MallaTerreno& malla, std::FILE* debug)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // Overlay.
    proyeccionOrtogonal();
    glDisable(GL_LIGHTING);
    glColor3f(1, 0, 0);
    texto(-0.95f, 0.9f, GLUT_BITMAP_HELVETICA_18, "COMBUSTIBLE:");
    texto(-0.95f, 0.78f, GLUT_BITMAP_HELVETICA_18, textoPuntos(juego.puntos));

    // Fuel bar under a light of its own.
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT1);
    luzInicial(GL_LIGHT1);
    glDisable(GL_LIGHT0);
    glTranslatef(-0.47f, 0.88f, 0);
    glRotatef(20, 0, 1, 0);
    glRotatef(-30, 1, 0, 0);
    DibujarBarraCombustible(juego.combustible);
    glDisable(GL_LIGHT1);
    glEnable(GL_LIGHT0);

    glPolygonMode(GL_FRONT_AND_BACK, juego.wireframe ? GL_LINE : GL_FILL);
    glShadeModel(juego.shadel ? GL_FLAT : GL_SMOOTH);

    // The sun, placed with an identity model-view.
    glLoadIdentity();
    float sol[4];
    colorSol(juego.colorLuz, sol);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, sol);
    posicionSol(juego.ubicacionLuz, sol);
    glLightfv(GL_LIGHT0, GL_POSITION, sol);

    // The camera lives on the projection: 1.1 above and 7 behind the craft,
    // orbited by the right-drag angles, or fixed.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, ratio, 0.1, 100);
    glTranslatef(0, -1.1f, -7);
    glRotatef(juego.mouseYPos, 1, 0, 0);
    glRotatef(juego.mouseXPos, 0, 1, 0);
    glTranslatef(0, 1.1f, 7);
    if (juego.camaraFija)
        glTranslatef(posicionCam[0], posicionCam[1], posicionCam[2]);
    else
        glTranslatef(-juego.centro.getX(), -(juego.centro.getY() + juego.gravedad) - 1.1f, -7 - juego.centro.getZ());

    // The craft: its step, its transform and flame, the landing test.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, juego.gravedad, 0);
    pasoNave(juego, dt);
    glTranslatef(juego.centro.getX(), juego.centro.getY(), juego.centro.getZ());
    glRotatef(juego.anguloGiroIzqDer, 0, 0, 1);
    glRotatef(juego.anguloGiroFonAde, 1, 0, 0);
    glScalef(0.3f, 0.3f, 0.3f);
    glPushMatrix();
    glTranslatef(0.31f, 0.2f, 0.09f);
    glEnable(GL_COLOR_MATERIAL);
    if (juego.impulso) {
        const float difusa[4] = {1, 0.8f, 0, 1};
        const float especular[4] = {0.5f, 0.5f, 0, 5};
        const float posicion[4] = {0, juego.largoFuego / 2.0f - 0.7f, 0, 1};
        glEnable(GL_LIGHT2);
        glLightfv(GL_LIGHT2, GL_DIFFUSE, difusa);
        glLightfv(GL_LIGHT2, GL_SPECULAR, especular);
        glLightfv(GL_LIGHT2, GL_POSITION, posicion);
        glLightf(GL_LIGHT2, GL_QUADRATIC_ATTENUATION, 1);
    } else {
        glDisable(GL_LIGHT2);
    }
    DibujarFuego(static_cast<float>(juego.largoFuego), 0.3f);
    glPopMatrix();
    pruebaAterrizaje(juego, mapa, debug);
    g_GraphicApplication.RenderSceneObjects();

    juego.vectorY = Vector3D(0, 1, 0);
    glLoadIdentity();
    dibujarTerreno(malla, juego.textures);

    // The saucer.
    moverEnemigo(juego, dt);
    glLoadIdentity();
    glTranslatef(juego.posicionEnemigo.getX(), juego.posicionEnemigo.getY(), juego.posicionEnemigo.getZ());
    glPushMatrix();
    glScalef(0.5f, 0.5f, 0.5f);
    glTranslatef(0, 0.5f, 0);
    glColor3f(0, 0, 0.3f);
    DibujarEsfera(2.0f, 20, 20);
    glPopMatrix();
    glScalef(2, 0.3f, 2);
    glColor3f(0.3f, 0, 0);
    DibujarEsfera(2.0f, 20, 20);
    glLoadIdentity();
    pruebaEnemigo(juego);

    SDL_GL_SwapBuffers();
}

} // namespace

int main(int argc, char* argv[])
{
    reservarMonton();
    platform::seedRandom15(static_cast<unsigned>(std::time(nullptr)));
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    Archivo archivoMapa = abrirArchivo("Mapa.txt");
    Archivo archivoDebug = abrirArchivo("debug.txt");

    // Video alone: ticks and delays need no subsystem, and SDL's timer
    // subsystem (for timer callbacks, which the game has none of) runs a
    // thread that wakes every millisecond, a tenth of a core even while the
    // game sleeps.
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        std::fprintf(stderr, "[Video Error]: %s\n", SDL_GetError());
    if (SDL_SetVideoMode(640, 480, 32, SDL_HWSURFACE | SDL_OPENGL) == nullptr) {
        std::fprintf(stderr, "[Video Error]: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    // These take effect at the next video mode change (F11).
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The bitmap texts and the marker sphere are GLUT's.
    glutInit(&argc, argv);

    // Without its picture the terrain is drawn in plain grey.
    Textura textura;
    std::string error;
    SDL_Surface* imagen = cargarTextura("superficielunar.png", error);
    if (!imagen)
        std::fprintf(stderr, "No se pudo cargar la textura %s\n", error.c_str());
    if (imagen) {
        int bpp = 0;
        bool ok = convertirRGBA(imagen, textura.rgba, bpp);
        textura.w = imagen->w;
        textura.h = imagen->h;
        SDL_FreeSurface(imagen);
        if (!ok) {
            // A failure, so it ends with 1 (not 0 as a success would).
            std::printf("Image bpp of %d unusable\n", bpp);
            SDL_Quit();
            return 1;
        }
    }
    configurarGL(textura);
    g_GraphicApplication.CreateSceneObjects();

    iniciarJuego(juego, mapa);
    if (archivoMapa && !mapa.guardarMapaArchivo(archivoMapa.get()))
        std::fprintf(stderr, "No se pudo escribir \"Mapa.txt\": %s\n", std::strerror(errno));
    MallaTerreno malla = construirMallaTerreno(mapa);
    int generacionMalla = mapa.getGeneracion();

    juego.puntos = 500;
    juego.puntosAcumulados = 0;
    Uint32 tiempoTotal = SDL_GetTicks();
    int salida = 0;
    // The menu and a paused round are drawn when an event may have changed
    // them; in between, like an end screen already shown, the loop sleeps.
    bool redibujar = true;

    while (!juego.salir) {
        if (esperando(juego) && !redibujar) {
            platform::waitForEvent(-1);
            // Nothing moved while the game slept.
            tiempoTotal = SDL_GetTicks();
        }
        Uint32 ahora = SDL_GetTicks();
        Uint32 tiempoTranscurrido = juego.pausa ? 0 : (ahora - tiempoTotal) * juego.velocidadJuego;
        tiempoTotal = ahora;

        SDL_Event evento;
        while (SDL_PollEvent(&evento)) {
            if (cambiaLaPantalla(evento))
                redibujar = true;
            int x = 0, y = 0;
            Uint8 botones = SDL_GetMouseState(&x, &y);
            if (manejarEvento(juego, mapa, evento, botones, x, y) != Accion::CambiarVideo)
                continue;
            if (!cambiarVideo(textura)) {
                juego.salir = true;
                salida = 1;
            } else if ((juego.gameOver || juego.gane) && !juego.dibujarMensajePrimeraVez) {
                // The new window starts empty: the end screen, drawn once,
                // is drawn again on black (its score already counted).
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                dibujarTextos(juego.gameOver ? textosGameOver() : textosGane(juego.puntos));
                SDL_GL_SwapBuffers();
            }
        }
        if (mapa.getGeneracion() != generacionMalla) {
            malla = construirMallaTerreno(mapa);
            generacionMalla = mapa.getGeneracion();
        }
        if (juego.salir)
            break;

        if (juego.gameOver) {
            // Drawn once, over the last play picture.
            if (juego.dibujarMensajePrimeraVez) {
                juego.dibujarMensajePrimeraVez = false;
                dibujarTextos(textosGameOver());
                SDL_GL_SwapBuffers();
            }
            redibujar = false;
        } else if (juego.gane) {
            if (juego.dibujarMensajePrimeraVez) {
                juego.dibujarMensajePrimeraVez = false;
                dibujarTextos(entrarPantallaGane(juego));
                SDL_GL_SwapBuffers();
            }
            redibujar = false;
        } else if (juego.menu) {
            if (redibujar)
                redibujar = frameMenu();
        } else if (redibujar || !juego.pausa) {
            framePartida(static_cast<float>(tiempoTranscurrido), malla, archivoDebug.get());
            redibujar = false;
        }
    }

    SDL_Quit();
    return salida;
}
