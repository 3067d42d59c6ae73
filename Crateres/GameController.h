// Owns a round: the player's ship, the meteors and enemy ships dropped near
// it, the explosion fragments, the land, the two cameras and the settings
// toggled from the keyboard. Its notifyMe performs one pass of the game.
#pragma once

#include <SDL/SDL_keyboard.h>
#include <SDL/SDL_video.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "CamaraLibre.h"
#include "CamaraObjeto.h"
#include "EventListener.h"
#include "ExplosionParticle.h"
#include "Land.h"
#include "Model.h"
#include "Point.h"
#include "SpaceShip.h"
#include "StateListener.h"
#include "UFO.h"

class GameController : public EventListener, public StateListener {
public:
    enum Estado { MENU = 0, RONDA = 1, GANADA = 2, PERDIDA = 3 };

    static GameController* getInstance();
    GameController();

    // Reads the ship model and the heightmap from `carpeta`; 0, or
    // ERROR_NO_SE_CARGARON_MODELOS_3D.
    int cargarModelos3D(const std::string& carpeta = "res/");
    // Takes a ship model and a height grid read elsewhere, and gives the
    // model its collision spheres, as cargarModelos3D does.
    void usarModelos(Model* nave, Alturas alturas, int width, int height);

    // Registers the listener and switches GL lights on (drawing code).
    void init(SDL_Surface* screen);
    // One pass of the game (drawing code).
    void notifyMe(GameEvent event, bool& quit) override;

    // The game's keys of one pass; once-keys are cleared in `keys`.
    void handle_inputs(Uint8* keys, bool& quit);
    // The active camera reads its keys.
    void camarasLeen(const Uint8* keys);
    // Nothing on screen can change until a key comes: the menu, the end
    // message or the pause, with no key of the active camera held (those
    // act in every pass). The pass may then wait for SDL's next event.
    bool enEspera(const Uint8* keys) const;
    // The spawn timers and the fixed steps due at tick `now` (see
    // pasosDebidos).
    void temporizadores(Uint32 now);

    void generarEscenario();
    void regenerateEscenario();
    void destruirEscenario();
    // The contact pass: pairs of neighbours, then every body and fragment
    // against the ground.
    void controlCollisions();
    void createExplosions(UFO* body);
    // The number of fragments an explosion of the body makes.
    static int fragmentosDe(UFO* body);

    // Drawing (the program's drawing code).
    void pintarEscenario();
    void pintarEstrellas();
    void pintarPlanetas();
    void paintMainMenu();
    void paintMessage();
    void paintStatus();

    // For the tests and the drawing code.
    const std::list<std::shared_ptr<UFO>>& getUfos() const { return ufos; }
    void addUfo(std::shared_ptr<UFO> u) { ufos.push_back(std::move(u)); }
    const std::list<std::unique_ptr<ExplosionParticle>>& getParticles() const { return particles; }
    SpaceShip* getJugador() const { return spJugador.get(); }
    Land* getMoon() { return &moon; }
    CamaraLibre* getCamaraLibre() { return &camaraLibre; }
    CamaraObjeto* getCamaraObjeto() { return &camaraObjeto; }
    int getCamaraActiva() const { return camaraActiva; }
    unsigned getDeltaFrameTime() const { return DELTA_FRAME_TIME; }
    int getGameState() const { return gameState; }
    void setGameState(int s) { gameState = s; }
    int getPuntosJugador() const { return puntosJugador; }
    bool isPaused() const { return game_pause; }
    bool getSiempreGana() const { return siempreGana; }
    bool getWireframe() const { return settings_wireframe; }
    bool getFacetadoInterpolado() const { return settings_facetado_interpolado; }
    bool getTexturado() const { return settings_texturado; }
    void setTiempos(Uint32 frame, Uint32 meteoros, Uint32 enemigos);
    Uint32 getFrameTime() const { return frameTime; }
    Uint32 getNextMeteorsCreationTime() const { return nextMeteorsCreationTime; }
    Uint32 getNextEnemyCreationTime() const { return nextEnemyCreationTime; }
    Model* getSpaceShipModel() const { return spaceShip1; }
    const Point* getPlaneta() const { return &planetas[1]; }

private:
    void sacarDeLaLista(const UFO* body);
    bool estaEnLaLista(const UFO* body) const;
    void terminarRonda(bool ganada);

    unsigned DELTA_FRAME_TIME = 50;
    std::list<std::shared_ptr<UFO>> ufos;
    std::list<std::unique_ptr<ExplosionParticle>> particles;
    Land moon;
    std::shared_ptr<SpaceShip> spJugador;
    int camaraActiva;
    CamaraLibre camaraLibre;
    CamaraObjeto camaraObjeto;
    Point estrellas[100];
    Point planetas[4];
    Model* spaceShip1 = nullptr;
    Alturas moonModel;
    int heightMoonModel = 0, widthMoonModel = 0;
    SDL_Surface* screen = nullptr;
    Uint32 frameTime = 0; // the tick the last step stood for
    Uint32 nextMeteorsCreationTime = 0, nextEnemyCreationTime = 0;
    int puntosJugador = 100;
    bool settings_wireframe = false;
    bool settings_facetado_interpolado = true;
    bool settings_texturado = true;
    bool game_pause = false;
    int gameState = MENU;
    bool escenarioCreado = false;
    bool siempreGana = false;
    // The planet's sphere and the stars as GL display lists (0: not made
    // yet), made by the drawing code; the GL context frees them with itself.
    unsigned listaPlaneta = 0;
    unsigned listaEstrellas = 0;
};
