// One pass of the game on screen: keys, cameras, the screens and the scene.
#include <GL/gl.h>
#include <GL/glu.h>

#include <SDL/SDL.h>

#include <memory>
#include <string>

#include "Constants.h"
#include "Estrellas.h"
#include "EventController.h"
#include "GameController.h"
#include "StatesController.h"
#include "TextController.h"
#include "Textos.h"

namespace {

// Draws one line at the pen and returns its height.
int linea(const char* text, SDL_Color color, int x, int y)
{
    TextController* tc = TextController::getInstance();
    SDL_Rect location{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    tc->SDL_GL_RenderText(text, tc->getFont(), color, &location);
    return location.h;
}

void presentar() { SDL_GL_SwapBuffers(); }

// A screen that waits for a key is drawn again at least this often, ms.
constexpr Uint32 REDIBUJO_EN_ESPERA_MS = 500;

} // namespace

void GameController::init(SDL_Surface* s)
{
    EventController::getInstance()->addListener(this);
    StatesController::getInstance()->addListener(this);
    screen = s;
    // One tick starts all three clocks. The menu does not move them, so time spent there counts:
    // after more than 3 seconds, the first pass of a round drops a meteor at once.
    frameTime = SDL_GetTicks();
    nextMeteorsCreationTime = frameTime;
    nextEnemyCreationTime = frameTime;
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glClearColor(0, 0, 0, 0);
}

void GameController::notifyMe(GameEvent, bool& quit)
{
    // This is SDL's own key array, not a copy, so entries cleared by handle_inputs stay cleared in
    // later passes.
    Uint8* keys = SDL_GetKeyState(nullptr);
    TextController* tc = TextController::getInstance();
    // Runs before gameState is tested, so a round started or left by a key is drawn as such in
    // this same pass, and the camera keys go to the camera just chosen.
    handle_inputs(keys, quit);
    camarasLeen(keys);

    if (gameState == MENU || gameState == GANADA || gameState == PERDIDA) {
        if (gameState == MENU)
            paintMainMenu();
        else
            paintMessage();
        // Undoes what the paint methods leave behind, 2D mode and no depth test, so that the next
        // pass finds the 3D setup.
        glEnable(GL_DEPTH_TEST);
        tc->glDisable2D();
        presentar();
        // The wait comes after the swap, so the new picture is already on screen. With quit set,
        // waiting would only delay the exit.
        if (!quit && enEspera(keys))
            EventController::esperarEvento(REDIBUJO_EN_ESPERA_MS);
        return;
    }

    // A round: the copy keeps every body of this pass alive until it ends.
    const std::list<std::shared_ptr<UFO>> copia = ufos;
    tc->glDisable2D();
    if (game_pause) {
        glLoadIdentity();
        if (camaraActiva == Constants::CAMARA_LIBRE)
            camaraLibre.render();
        else
            camaraObjeto.render();
        pintarEscenario();
        presentar();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (!quit && enEspera(keys))
            EventController::esperarEvento(REDIBUJO_EN_ESPERA_MS);
        return;
    }
    // The order matters: the ship reads its keys before the steps due in this pass, and the camera
    // is placed after them, so it sees the ship's new position.
    spJugador->handle_inputs();
    temporizadores(SDL_GetTicks());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDepthFunc(GL_LEQUAL);
    glClearColor(0, 0, 0, 0);
    glEnable(GL_LIGHTING);
    glLoadIdentity();
    if (camaraActiva == Constants::CAMARA_LIBRE)
        camaraLibre.render();
    else
        camaraObjeto.render();
    // Done before drawing, so bodies taken out are already missing from the picture. A round that
    // ends here is still drawn as play; its message comes with the next pass.
    controlCollisions();
    pintarEscenario();
    glDisable(GL_TEXTURE_2D);
    paintStatus();
    glEnable(GL_DEPTH_TEST);
    tc->glDisable2D();
    presentar();
}

void GameController::pintarEstrellas() { dibujarEstrellas(estrellas, *spJugador->getPosicion(), listaEstrellas); }

void GameController::pintarPlanetas()
{
    glColor3f(0.78f, 0.2f, 0.0f);
    glPushMatrix();
    // The planet follows the ship in x alone, 100 units off: with the ship at x = 40 it stands at
    // -60, so flying along x brings it no nearer.
    glTranslatef(spJugador->getPosicion()->getX() - 100, planetas[1].getY(), planetas[1].getZ());
    // The sphere's vertices are the same in every frame: GL keeps them.
    if (listaPlaneta != 0) {
        glCallList(listaPlaneta);
    } else {
        std::unique_ptr<GLUquadric, void (*)(GLUquadric*)> q(gluNewQuadric(), gluDeleteQuadric);
        listaPlaneta = glGenLists(1);
        // Compiling and executing together draws the sphere in this first frame too. If GL gives
        // no list, listaPlaneta stays 0, the sphere is drawn directly and the next frame tries
        // again.
        if (listaPlaneta != 0)
            glNewList(listaPlaneta, GL_COMPILE_AND_EXECUTE);
        gluSphere(q.get(), 5, 32, 32);
        if (listaPlaneta != 0)
            glEndList();
    }
    glPopMatrix();
    glColor3f(1, 1, 1);
}

void GameController::pintarEscenario()
{
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    GLfloat ambient[] = {0, 0, 0, 0};
    GLfloat sol[] = {1.5f, 1.55f, 1.98f, 0};
    // The final 1 makes this a positional light. GL applies the current modelview matrix to it
    // when it is set, so the view must be loaded before this method runs.
    GLfloat position[] = {0, 250, 1000, 1};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, sol);
    glLightfv(GL_LIGHT0, GL_SPECULAR, sol);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    if (settings_wireframe) {
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glLineWidth(2);
    } else {
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }
    glShadeModel(settings_facetado_interpolado ? GL_SMOOTH : GL_FLAT);
    // There is no ship before the first round, and both calls read its position.
    if (spJugador) {
        pintarEstrellas();
        pintarPlanetas();
    }
    const std::list<std::shared_ptr<UFO>> copia = ufos;
    for (const auto& u : copia)
        u->show(settings_texturado);
    dibujarFragmentos(particles);
    moon.show(settings_texturado);
}

void GameController::paintMainMenu()
{
    TextController* tc = TextController::getInstance();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0, 0, -5);
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glColor3f(0.5f, 0, 0);
    glVertex3f(-1.5f, -1, 1);
    glColor3f(0, 0.5f, 0);
    glVertex3f(1, -2, 1);
    glColor3f(0, 0, 0.5f);
    glVertex3f(1.5f, 1, 1);
    glColor3f(0.5f, 0, 0);
    glVertex3f(-2, 1, -1);
    glEnd();
    tc->glEnable2D();
    glDisable(GL_DEPTH_TEST);
    SDL_Color color{255, 250, 255, 0};
    int x = 100, y = 400;
    int h = linea(Textos::TITULO, color, x, y);
    // The pen moves down the screen by the height just drawn plus a gap: a title 30 high takes y
    // from 400 to 330.
    y -= h + 40;
    x += 20;
    h = linea(Textos::COMENZAR, color, x, y);
    y -= h + 20;
    linea(Textos::SALIR, color, x, y);
}

void GameController::paintMessage()
{
    TextController* tc = TextController::getInstance();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0, 0, -5);
    glDisable(GL_TEXTURE_2D);
    // The bodies stay in ufos until M is pressed, so the round's last scene shows behind the text,
    // seen from the fixed view set above and not through a camera.
    pintarEscenario();
    tc->glEnable2D();
    glDisable(GL_DEPTH_TEST);
    SDL_Color color{255, 255, 255, 0};
    int x = 100, y = 500, h;
    if (gameState == GANADA) {
        h = linea(Textos::GANASTE, color, x, y);
        y -= h + 40;
        x += 10;
        h = linea(Textos::PEQUENO_PASO, color, x, y);
        y -= h + 20;
        h = linea(Textos::GRAN_PASO, color, x, y);
        y -= h + 20;
        x += 10;
    } else {
        h = linea(Textos::PERDISTE, color, x, y);
        y -= h + 40;
        x += 20;
    }
    h = linea(Textos::IR_A_MENU, color, x, y);
    y -= h + 20;
    linea(Textos::SALIR, color, x, y);
}

void GameController::paintStatus()
{
    TextController* tc = TextController::getInstance();
    tc->glEnable2D();
    // The status goes over a finished scene, whose stored depths could otherwise hide it.
    glDisable(GL_DEPTH_TEST);
    SDL_Color color{255, 250, 255, 0};
    int x = 20, y = 550;
    int h = linea(std::to_string(spJugador->getCombustible()).c_str(), color, x, y);
    y -= h + 20;
    linea(std::to_string(puntosJugador).c_str(), color, x, y);
}
