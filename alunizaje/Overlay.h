// Textures, text and the 2D overlay: the two FreeImage texture loaders, the
// font, one line of SDL_ttf text drawn as a textured quad, the head-up
// display with its minimap, and the end-of-round texts. Needs a GL context.
#pragma once

#include <FreeImage.h>
#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include "Ajustes.h"
#include "Vector.h"

extern Ajustes* ajustes;
extern TTF_Font* fuente;
extern const int ANCHO;
extern const int ALTO;

void FreeImageErrorHandler(FREE_IMAGE_FORMAT fif, const char* message);
// RGB, mipmapped. A full-window screen image is drawn at about its own
// size (1024 texels over 845 pixels, where GL_LINEAR_MIPMAP_NEAREST takes
// the first level) and needs no smaller levels: building them is most of
// what loading such an image costs.
unsigned int cargarTextura(const char* nombre, bool niveles = true);
unsigned int cargarTexturaPNG(const char* nombre); // RGBA, nearest
void cargarFuente();
void cerrarFuente();
void SDL_GL_RenderText(const char* text, TTF_Font* font, SDL_Color color, SDL_Rect* location);
void dibujarMapa(const Vector& modulo, const Vector& enemigo, unsigned int textura);
void drawHUD(int comb, float vx, float vy, float vz, float alt, const Vector& modulo, const Vector& enemigo,
             unsigned int texMapa);
void drawHUD(bool victoria);
