// The event loop: every listener once per pass, in registration order, and a
// quit request from the window still lets the whole pass run.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "EventController.h"

namespace {

struct Anotador : EventListener {
    Anotador(std::vector<std::string>& l, std::string n, int q = -1) : log(l), nombre(std::move(n)), quitEn(q) {}
    void notifyMe(GameEvent e, bool& quit) override
    {
        log.push_back(nombre + std::to_string(e.getEvent()));
        if (++pasadas == quitEn)
            quit = true;
    }
    std::vector<std::string>& log;
    std::string nombre;
    int quitEn;
    int pasadas = 0;
};

class BucleDeEventos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL's event queue without a window.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }
};

TEST_F(BucleDeEventos, UnCierreDeLaVentanaDejaTerminarLaPasada)
{
    std::vector<std::string> log;
    Anotador a(log, "a"), b(log, "b");
    EventController ec;
    ec.addListener(&a);
    ec.addListener(&b);
    SDL_Event cierre;
    cierre.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&cierre), 0);
    EXPECT_EQ(ec.beginEventControl(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0"}));
}

TEST_F(BucleDeEventos, UnOyenteTerminaElBucleTrasLaPasada)
{
    std::vector<std::string> log;
    Anotador a(log, "a", 3), b(log, "b");
    EventController ec;
    ec.addListener(&a);
    ec.addListener(&b);
    EXPECT_EQ(ec.beginEventControl(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a0", "b0", "a0", "b0"}));
}

TEST_F(BucleDeEventos, EsperarVuelveConElPrimerEventoYLoDejaEnLaCola)
{
    SDL_Event tecla{};
    tecla.type = SDL_KEYDOWN;
    tecla.key.keysym.sym = SDLK_p;
    ASSERT_EQ(SDL_PushEvent(&tecla), 0);
    // Ten minutes at most: returning at all means the event was seen.
    EventController::esperarEvento(600000);
    SDL_Event leido{};
    ASSERT_EQ(SDL_PollEvent(&leido), 1);
    EXPECT_EQ(leido.type, SDL_KEYDOWN);
    EXPECT_EQ(leido.key.keysym.sym, SDLK_p);
    // With nothing queued it waits its time out.
    const Uint32 antes = SDL_GetTicks();
    EventController::esperarEvento(30);
    EXPECT_GE(SDL_GetTicks() - antes, 30u);
}

} // namespace
