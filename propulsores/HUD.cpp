/*
 * Draws the overlay in window units, with the origin at the top left and y running negative
 * downwards. Each drawing method brackets its work between inOrtho and outOrtho, which push and
 * pop both matrices and so must stay paired. Texts go through escribir, which takes its font from
 * a cache keyed by face size.
 */
#include "HUD.h"

#include "TextosHUD.h"
#include "TextureManager.h"

#include <FTGL/ftgl.h>
#include <GL/gl.h>

namespace {
const char* const kFuente = "treai.ttf";
constexpr unsigned kTexturaSuelo = 310;
} // namespace

HUD::HUD(float ancho, float alto) : ancho_(ancho), alto_(alto) {}

HUD::~HUD() = default;

void HUD::reloadFont() { fuentes_.clear(); }

FTFont& HUD::fuente(unsigned tam)
{
    std::unique_ptr<FTFont>& f = fuentes_[tam];
    if (!f) {
        f = std::make_unique<FTGLPolygonFont>(kFuente);
        // A font that failed to open stays in the cache, so it is not tried again until reloadFont
        // empties the map.
        if (!f->Error())
            f->FaceSize(tam, 72);
    }
    return *f;
}

// A font that did not open renders nothing.
void HUD::escribir(const std::string& texto, unsigned tam)
{
    FTFont& f = fuente(tam);
    if (!f.Error())
        f.Render(texto.c_str());
}

void HUD::inOrtho() const
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    glMatrixMode(GL_PROJECTION);
    // glOrtho multiplies the current matrix, hence the identity loaded before. For a height of
    // 600, y goes from -600 at the bottom to 0 at the top.
    glOrtho(0.0, ancho_, -alto_, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    // Additive blending: panels brighten the scene behind them instead of covering it.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void HUD::outOrtho() const
{
    // These states are set outright, not restored: lighting, depth test, blending and culling end
    // up on whatever they were before, and texturing stays off.
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glEnable(GL_CULL_FACE);
    glMatrixMode(GL_MODELVIEW);
}

void HUD::renderMsjCentrado(const std::string& texto)
{
    inOrtho();
    // The text starts 80 units left of the middle whatever its length, at x = 320 for a width of
    // 800.
    glTranslatef(ancho_ * 0.5f - 80.0f, -alto_ * 0.5f, 0.0f);
    escribir(texto, 40);
    outOrtho();
}

void HUD::renderMsjAlPie(const std::string& texto)
{
    inOrtho();
    glTranslatef(10.0f, 45.0f - alto_, 0.0f);
    escribir(texto, 15);
    outOrtho();
}

void HUD::render(float px, float /*py*/, float pz, float ex, float /*ey*/, float ez, float combustible, float vx,
                 float vy, float vz, int lado)
{
    const float w = ancho_, h = alto_;
    // The matching pop runs in model-view mode, so the caller must have that mode selected, or
    // push and pop would use different stacks.
    glPushMatrix();
    inOrtho();

    glColor4f(0.6f, 0.2f, 0.2f, 0.6f);
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(0, -60);
    glVertex2f(220, -60);
    glVertex2f(220, 0);
    glEnd();

    glEnable(GL_TEXTURE_2D);
    TextureManager::Inst().BindTexture(kTexturaSuelo);
    glColor4f(0.6f, 0.2f, 0.2f, 0.6f);
    glBegin(GL_QUADS);
    for (const EsquinaMinimapa& e : esquinasMinimapa(w, lado)) {
        glTexCoord2f(e.u, e.v);
        glVertex2f(e.x, e.y);
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);

    glPointSize(10);
    glEnable(GL_POINT_SMOOTH);
    float x, y;
    glBegin(GL_POINTS);
    // The first craft is the greenish point and the second the reddish one; both are placed by x
    // and z alone.
    puntoMinimapa(px, pz, w, lado, x, y);
    glColor4f(0.3f, 0.9f, 0.6f, 1.0f);
    glVertex2f(x, y);
    puntoMinimapa(ex, ez, w, lado, x, y);
    glColor4f(0.9f, 0.3f, 0.6f, 1.0f);
    glVertex2f(x, y);
    glEnd();
    glDisable(GL_POINT_SMOOTH);

    glColor4f(0.6f, 0.2f, 0.2f, 0.6f);
    glBegin(GL_QUADS);
    glVertex2f(0, -h);
    glVertex2f(0, 36 - h);
    glVertex2f(w, 36 - h);
    glVertex2f(w, -h);
    glEnd();

    glColor4f(0.9f, 0.9f, 0.9f, 1.0f);
    // The texts are drawn unblended; outOrtho turns blending on again.
    glDisable(GL_BLEND);
    // The translations add up: for a height of 600 the three texts sit at y = -40, -595 and -555.
    glTranslatef(10, -40, 0);
    escribir(textoCombustible(combustible), 40);
    glTranslatef(0, 45 - h, 0);
    escribir(textoVelocidad(vx, vy, vz), 36);
    glTranslatef(0, 40, 0);
    escribir("pausa: p", 15);
    outOrtho();
    glPopMatrix();
}
