/*
 * Builds textures and draws the scene through fixed-function OpenGL: models, sky box, fog, lights
 * and the 2D overlay. Pictures arrive as Pixeles from leerImagen, become a list of mipmap levels
 * without touching GL, and end as texture ids that the caller holds. The steps that upload or draw
 * need a current context and leave global state changed, such as the bound texture, the colour and
 * the blend mode. The overlay replaces both matrices, then puts back the perspective that initGL
 * set.
 */
#include "Escena.h"

#include <GL/glu.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "Imagen.h"
#include "Reglas.h"

void initGL() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, 640.0 / 480.0, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
}

// The crater is carved into `pixels` itself, so craters add up over successive calls. Carving
// comes before llenarPosiciones, or the height table would miss the new crater. With start true
// `choque` is not read.
void cargarTerreno(Posiciones& posiciones, const Vertex& choque, TerrenoImagen& pixels, bool start) {
    if (!start)
        tallarCrater(pixels, choque);
    llenarPosiciones(pixels, posiciones);
}

void dibujarModelo(const ModeloDatos& modelo) {
    const GLfloat blanco[] = {1, 1, 1, 1}, negro[] = {0, 0, 0, 1};
    const GLfloat rojo[] = {0.75f, 0, 0, 1}, ambiente[] = {0.5f, 0, 0, 1};
    for (const TrianguloModelo& t : modelo.triangulos) {
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, blanco);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, negro);
        glMaterialfv(GL_FRONT, GL_DIFFUSE, blanco);
        // This replaces the white diffuse just set for the front. While GL_COLOR_MATERIAL is on as
        // cargarLuz sets it, glColor3fv below decides the front's ambient and diffuse, and these
        // reds show on back faces only.
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, rojo);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambiente);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, blanco);
        glBegin(GL_TRIANGLES);
        glNormal3f(t.normal.x, t.normal.y, t.normal.z);
        glColor3fv(t.color);
        for (const Vertex& v : t.v)
            glVertex3f(v.x, v.y, v.z);
        glEnd();
    }
}

namespace {

// A power of two has a single bit set: 8 & 7 is 0, while 6 & 5 is 4. A width of 0 would pass the
// bit test, hence the check above 0.
bool cuadradoPotenciaDeDos(const Pixeles& p) {
    return p.ancho == p.alto && p.ancho > 0 && (p.ancho & (p.ancho - 1)) == 0;
}

// One texture object from its mipmap levels: MODULATE, LINEAR filters.
GLuint textura(const std::vector<Pixeles>& niveles, GLint envoltura) {
    GLuint id = 0;
    glGenTextures(1, &id);
    // The parameters and the upload below act on the bound texture, so the bind comes first. The
    // new texture is still bound on return.
    glBindTexture(GL_TEXTURE_2D, id);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, envoltura);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, envoltura);
    subirMipmaps(niveles);
    return id;
}

GLuint textura(Pixeles p, GLint envoltura) { return textura(nivelesMipmap(std::move(p)), envoltura); }

} // namespace

std::vector<Pixeles> nivelesMipmap(Pixeles p) {
    std::vector<Pixeles> niveles;
    niveles.push_back(std::move(p));
    if (!cuadradoPotenciaDeDos(niveles.front()))
        return niveles;
    // A square power of two (the moon and the sky box): each level the
    // rounded mean of 2 x 2 texels of the one above, as gluBuild2DMipmaps
    // makes them, without its general scaling path (a quarter of a second
    // for the 2048 x 2048 moon).
    const size_t canales = static_cast<size_t>(niveles.front().canales);
    while (niveles.back().ancho > 1) {
        // This reference points into `niveles` and may dangle once push_back reallocates, so the
        // smaller level is finished before it is added.
        const Pixeles& nivel = niveles.back();
        Pixeles menor;
        menor.ancho = menor.alto = nivel.ancho / 2;
        menor.canales = nivel.canales;
        const size_t mitad = static_cast<size_t>(menor.ancho), fila = static_cast<size_t>(nivel.ancho) * canales;
        menor.datos.resize(mitad * mitad * canales);
        for (size_t y = 0; y < mitad; ++y)
            for (size_t x = 0; x < mitad; ++x)
                for (size_t c = 0; c < canales; ++c) {
                    // The top left of the four texels. With 3 channels and a level 8 wide, fila is
                    // 24, so x = 2, y = 1 starts at 48 + 12 = 60; the other three are at 63, 84
                    // and 87.
                    const std::uint8_t* t = &nivel.datos[2 * y * fila + 2 * x * canales + c];
                    // Adding 2 rounds to the nearest value: 1, 2, 2, 2 give 9 / 4 = 2, not 1. The
                    // sum is an int, so four times 255 fits.
                    menor.datos[(y * mitad + x) * canales + c] =
                        static_cast<std::uint8_t>((t[0] + t[canales] + t[fila] + t[fila + canales] + 2) / 4);
                }
        niveles.push_back(std::move(menor));
    }
    return niveles;
}

void subirMipmaps(const std::vector<Pixeles>& niveles) {
    if (niveles.empty())
        return;
    const Pixeles& p = niveles.front();
    const GLenum formato = p.canales == 4 ? GL_RGBA : GL_RGB;
    // Rows are packed without padding. Under GL's default alignment of 4, a 5-pixel RGB row of 15
    // bytes would be stepped over as 16 and the picture would come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!cuadradoPotenciaDeDos(p) || niveles.size() == 1) {
        gluBuild2DMipmaps(GL_TEXTURE_2D, p.canales, p.ancho, p.alto, formato, GL_UNSIGNED_BYTE, p.datos.data());
        return;
    }
    for (size_t k = 0; k < niveles.size(); ++k) {
        const Pixeles& n = niveles[k];
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(k), n.canales, n.ancho, n.alto, 0, formato, GL_UNSIGNED_BYTE,
                     n.datos.data());
    }
}

void construirMipmaps(const Pixeles& p) { subirMipmaps(nivelesMipmap(p)); }

TexturaLeida leerTextura(const std::string& archivo) {
    TexturaLeida t;
    Pixeles p;
    if (!leerImagen(archivo, 3, p, t.error))
        return t;
    t.niveles = nivelesMipmap(std::move(p));
    t.ok = true;
    return t;
}

// Check `leida.ok` first: an empty level list still yields a new id, but for a texture without an
// image.
GLuint subirTextura(const TexturaLeida& leida) { return textura(leida.niveles, GL_REPEAT); }

bool cargarImagen(const std::string& archivo, GLuint& id, std::string& error) {
    const TexturaLeida t = leerTextura(archivo);
    if (!t.ok) {
        error = t.error;
        return false;
    }
    id = subirTextura(t);
    return true;
}

bool loadImagesSkyBox(GLuint skybox[5], std::string& error) {
    for (int i = 0; i < 5; ++i) {
        Pixeles p;
        if (!leerImagen("ImageRes/skybox" + std::to_string(i) + ".png", 3, p, error))
            return false;
        // GL_CLAMP keeps the linear filter from mixing in the opposite edge of the picture, which
        // would show where two faces meet.
        skybox[i] = textura(std::move(p), GL_CLAMP);
    }
    return true;
}

bool inicializarTexto(GLuint fuente[38], float sizeT[38], std::string& error) {
    for (int i = 0; i < kGlifos; ++i) {
        Pixeles p;
        if (!leerImagen("ImageRes/txt_" + std::to_string(i) + ".png", 0, p, error))
            return false;
        sizeT[i] = razonGlifo(p.ancho, p.alto);
        fuente[i] = textura(std::move(p), GL_CLAMP);
    }
    return true;
}

void cargarSkyBox(const GLuint skybox[5]) {
    struct Cara {
        int textura;
        GLfloat normal[3];
        GLfloat v[4][5]; // x, y, z, s, t
    };
    // The box spans x 0 to 40, y -10 to 30 and z -40 to 0, and has no floor. Normals point
    // inwards. The first number of a row picks the texture and differs from the row's position.
    static const Cara caras[] = {
        {0, {0, 0, -1}, {{0, -10, 0, 0, 0}, {40, -10, 0, 1, 0}, {40, 30, 0, 1, 1}, {0, 30, 0, 0, 1}}},
        {3, {1, 0, 0}, {{0, -10, 0, 0, 0}, {0, -10, -40, 1, 0}, {0, 30, -40, 1, 1}, {0, 30, 0, 0, 1}}},
        {2, {0, 0, 1}, {{0, -10, -40, 0, 0}, {40, -10, -40, 1, 0}, {40, 30, -40, 1, 1}, {0, 30, -40, 0, 1}}},
        {1, {-1, 0, 0}, {{40, -10, 0, 0, 0}, {40, -10, -40, 1, 0}, {40, 30, -40, 1, 1}, {40, 30, 0, 0, 1}}},
        {4, {0, -1, 0}, {{0, 30, -40, 0, 1}, {0, 30, 0, 0, 0}, {40, 30, 0, 1, 0}, {40, 30, -40, 1, 1}}},
    };
    glColor4f(1, 1, 1, 1);
    for (const Cara& c : caras) {
        glBindTexture(GL_TEXTURE_2D, skybox[c.textura]);
        glBegin(GL_QUADS);
        glNormal3fv(c.normal);
        for (const auto& v : c.v) {
            glTexCoord2f(v[3], v[4]);
            glVertex3f(v[0], v[1], v[2]);
        }
        glEnd();
    }
}

void cargarNiebla() {
    const GLuint modos[] = {GL_EXP, GL_EXP2, GL_LINEAR};
    const GLfloat color[] = {0.8f, 0.8f, 0.8f, 0.8f};
    // Index 1 picks GL_EXP2: with density 0.1 a surface keeps exp(-(0.1 d)^2) of its colour, about
    // 37% at distance 10 and 2% at 20. The start and end distances below count only in GL_LINEAR
    // mode.
    glFogi(GL_FOG_MODE, static_cast<GLint>(modos[1]));
    glFogfv(GL_FOG_COLOR, color);
    glFogf(GL_FOG_DENSITY, 0.1f);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    glFogf(GL_FOG_START, 2.0f);
    glFogf(GL_FOG_END, 20.0f);
}

void cargarLuz() {
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_LIGHT1);
}

void cargarLuzNave() {
    const GLfloat color[] = {1, 0.8f, 0, 1};
    glEnable(GL_LIGHT3);
    glLightfv(GL_LIGHT3, GL_AMBIENT, color);
    glLightfv(GL_LIGHT3, GL_DIFFUSE, color);
    glLightfv(GL_LIGHT3, GL_SPECULAR, color);
    glLightf(GL_LIGHT3, GL_SPOT_CUTOFF, 30.0f);
    glLightf(GL_LIGHT3, GL_SPOT_EXPONENT, 10.0f);
    glLightf(GL_LIGHT3, GL_CONSTANT_ATTENUATION, 1.0f);
    // With the constant term of 1 this gives 1 / (1 + 0.5 d), half the light at distance 2, as
    // long as the quadratic term is 0.
    glLightf(GL_LIGHT3, GL_LINEAR_ATTENUATION, 0.5f);
}

namespace {

// Where a glyph darkens the picture before it is drawn: under itself and
// 2 pixels off in the eight directions around.
const float kBordeTexto[9][2] = {{0, 0}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}, {-2, -2}, {2, -2}, {-2, 2}, {2, 2}};

void quadTexturado(GLuint id, float x0, float y0, float x1, float y1) {
    glBindTexture(GL_TEXTURE_2D, id);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(x0, y0);
    glTexCoord2f(1, 0);
    glVertex2f(x1, y0);
    glTexCoord2f(1, 1);
    glVertex2f(x1, y1);
    glTexCoord2f(0, 1);
    glVertex2f(x0, y1);
    glEnd();
}

} // namespace

void cargarTexto(const std::string& t, const GLuint fuente[38], const float sizeT[38], bool grande, float comb,
                 bool menu) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 640, 480, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The overlay is filled whatever the scene's polygon mode: in line mode
    // the fuel gauge would otherwise be only its outline.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    // The veil is drawn before this function sets blending or texturing, so it takes both from the
    // caller; its alpha of 0.1 needs blending already on.
    if (menu) {
        glColor4f(1, 1, 1, 0.1f);
        glBegin(GL_QUADS);
        glVertex2f(80, 60);
        glVertex2f(560, 60);
        glVertex2f(560, 420);
        glVertex2f(80, 420);
        glEnd();
    }

    glDisable(GL_BLEND);
    glBegin(GL_QUADS);
    glColor3f(0.9f, 0.9f, 0.9f);
    glVertex2f(10, 450);
    glVertex2f(260, 450);
    glColor3f(0.5f, 0.5f, 0.5f);
    glVertex2f(260, 470);
    glVertex2f(10, 470);
    glEnd();
    // `comb` is a percentage: 0 ends the bar at 12, 50 at 135 and 100 at 258, which leaves a
    // 2-pixel rim inside the frame. It is not clamped here.
    const float fin = 12.0f + comb * 246.0f / 100.0f;
    glBegin(GL_QUADS);
    glColor3f(0.33f, 1.0f, 0.26f);
    glVertex2f(12, 452);
    glVertex2f(fin, 452);
    glColor3f(0.05f, 0.46f, 0.0f);
    glVertex2f(fin, 468);
    glVertex2f(12, 468);
    glEnd();

    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1, 1, 1);
    const std::vector<QuadGlifo> glifos = disponerTexto(t, sizeT, grande);
    // The glyphs are added onto the picture (white on black, no alpha), so
    // over anything bright, the craft above all, their strokes would vanish:
    // first each glyph darkens what lies under it and a rim around it
    // (destination times one less the glyph), then it is added.
    glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
    // The darkening covers the whole text before any glyph is added; done letter by letter, one
    // rim would darken the strokes of the neighbour already drawn.
    for (const QuadGlifo& q : glifos)
        for (const auto& d : kBordeTexto)
            quadTexturado(fuente[q.indice], q.x0 + d[0], q.y0 + d[1], q.x1 + d[0], q.y1 + d[1]);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    for (const QuadGlifo& q : glifos)
        quadTexturado(fuente[q.indice], q.x0, q.y0, q.x1, q.y1);
    if (menu)
        quadTexturado(fuente[kGlifoPanel], 80, 60, 560, 420);

    // Only the matrices are put back. Blending, texturing, the additive blend function and the
    // filled polygon mode stay set for whatever is drawn next.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, 4.0 / 3.0, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
