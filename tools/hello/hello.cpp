// A tiny SDL 1.2 + OpenGL program that proves the end-to-end harness and the
// frame benchmark: a spinning coloured triangle; q quits with the exit code
// given as the first argument (default 0), Escape with 3.
#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    // Line buffering lets each line reach a reading pipe at once; output to a pipe is otherwise
    // held back in blocks, and a harness waiting for the ready line would stall.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    // Text that is not a number reads as 0, the same as no argument.
    int quitCode = argc > 1 ? std::atoi(argv[1]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    if (SDL_SetVideoMode(320, 240, 0, SDL_OPENGL) == nullptr) {
        std::fprintf(stderr, "SDL_SetVideoMode: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_WM_SetCaption("hello", nullptr);
    std::printf("hello: ready\n");
    float angle = 0;
    bool running = true;
    int code = 0;
    while (running) {
        SDL_Event e;
        // Drains the queue before drawing. Quitting only clears the flag: the rest of the queue is
        // still read and one last frame drawn, and a later q or Escape in the same batch replaces
        // the code.
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                running = false;
            } else if (e.type == SDL_KEYDOWN) {
                std::printf("key %s\n", SDL_GetKeyName(e.key.keysym.sym));
                if (e.key.keysym.sym == SDLK_q) {
                    running = false;
                    code = quitCode;
                } else if (e.key.keysym.sym == SDLK_ESCAPE) {
                    running = false;
                    code = 3;
                }
            } else if (e.type == SDL_MOUSEBUTTONDOWN) {
                std::printf("click %d %d\n", e.button.x, e.button.y);
            }
        }
        glClearColor(0.05f, 0.05f, 0.15f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(angle, 0, 0, 1);
        glBegin(GL_TRIANGLES);
        glColor3f(1, 0, 0);
        glVertex2f(-0.6f, -0.5f);
        glColor3f(0, 1, 0);
        glVertex2f(0.6f, -0.5f);
        glColor3f(0, 0, 1);
        glVertex2f(0, 0.6f);
        glEnd();
        SDL_GL_SwapBuffers();
        angle += 1.0f;
        // At least 5 ms a frame keeps the loop below about 200 frames a second, so a full turn of
        // 360 steps takes 1.8 s or more.
        SDL_Delay(5);
    }
    SDL_Quit();
    return code;
}
