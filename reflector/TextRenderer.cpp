#include "TextRenderer.h"

#include <GL/gl.h>

#include <map>

bool TextRenderer::keepFontsOpen = true;
const char* TextRenderer::fontPath = "Arial.ttf";

namespace {

std::shared_ptr<FTFont> makeFont(unsigned faceSize)
{
    auto font = std::make_shared<FTExtrudeFont>(TextRenderer::fontPath);
    if (font->Error())
        return font; // draws nothing
    font->FaceSize(faceSize, 72);
    // A font kept open keeps its tessellated glyphs in display lists; one
    // opened for a single frame would only pay for compiling them.
    font->UseDisplayList(TextRenderer::keepFontsOpen);
    font->CharMap(ft_encoding_unicode);
    font->Depth(20);
    return font;
}

} // namespace

std::shared_ptr<FTFont> TextRenderer::openFont(unsigned faceSize)
{
    if (!keepFontsOpen)
        return makeFont(faceSize);
    // Kept to the end of the process: no font is closed during exit, after
    // the GL context and FreeType may already be gone.
    static auto* open = new std::map<unsigned, std::shared_ptr<FTFont>>();
    auto& font = (*open)[faceSize];
    if (!font)
        font = makeFont(faceSize);
    return font;
}

void TextRenderer::drawText(FTFont* font, const std::string& text, double fx, double fy)
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_LINE_SMOOTH);
    glTranslated(fx * 640.0, fy * 480.0, 0.0);
    if (font && !font->Error())
        font->Render(text.c_str(), -1, FTPoint(0, 0, 0), FTPoint(0, 0, 0), FTGL::RENDER_ALL);
    glPopMatrix();
}

void TextRenderer::beginOverlay()
{
    // An overlay is drawn over whatever is there: neither the world nor an
    // overlay drawn before it may hide it, so it starts on a clear depth
    // buffer (its own extruded letters are still depth-tested among themselves).
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, 640, 0, 480, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor3f(1, 1, 1);
    glEnable(GL_LINE_SMOOTH);
}

void TextRenderer::endOverlay()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}
