// Pondra3D: land the pondra on the moon between falling asteroids.
#include <cstdio>

#include <SDL/SDL.h>

#include "Game.h"

// Keep both parameters although they are unused: on some platforms SDL renames main and calls it
// with this signature.
int main(int argc, char* argv[])
{
    (void)argc;
    (void)argv;
    // Line buffering shows each finished line at once, even when the output goes to a pipe or a
    // file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Zero starts no SDL subsystem here; it only readies the library.
    SDL_Init(0);

    std::printf("Commands available:\n\n");
    std::printf("   * Set wireframe       => W\n");
    std::printf("   * Set flat on/off     => F\n");
    std::printf("   * Set textures on/off => T\n");
    std::printf("   * Change game speed   => PgUp/PgDown\n");
    std::printf("   * Quit                => Q\n");
    std::printf("   * Confirm             => Retrun\n");
    std::printf("   * Cancel              => Escape\n");
    std::printf("   * Pause/resume        => P\n");
    std::printf("   * Ship movement: \n");
    std::printf("      * Forward:         => Up\n");
    std::printf("      * Backward:        => Down\n");
    std::printf("      * Left:            => Left\n");
    std::printf("      * Right:           => Right\n");
    std::printf("      * Go up:           => Space\n");
    std::printf("   * Camera zoom         => Mouse wheel\n");

    Game* game = Game::GetInstance();
    game->Init();
    game->Run();
    // Reached only once Run has returned.
    game->Release();
    return 0;
}
