#include "TextRenderer.h"

#include <GL/gl.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>

bool TextRenderer::keepFontsOpen = true;
bool TextRenderer::frontFacesOnly = true;
const char* TextRenderer::fontPath = "Arial.ttf";

std::string TextRenderer::fontProblem()
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library))
        return "FreeType cannot start";
    FT_Face face = nullptr;
    std::string problem;
    if (FT_New_Face(library, fontPath, 0, &face)) {
        problem = "it cannot be opened";
    } else {
        problem = "it draws no glyphs (a damaged file)";
        FT_Set_Char_Size(face, 20 * 64, 20 * 64, 72, 72);
        for (const char* c = "0123ABC"; *c && !problem.empty(); ++c) {
            if (FT_Load_Char(face, static_cast<FT_ULong>(*c), FT_LOAD_RENDER))
                continue;
            const FT_Bitmap& b = face->glyph->bitmap;
            for (unsigned row = 0; row < b.rows && !problem.empty(); ++row)
                for (unsigned x = 0; x < b.width; ++x)
                    if (b.buffer[static_cast<long>(row) * b.pitch + x]) {
                        problem.clear();
                        break;
                    }
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return problem;
}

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
        font->Render(text.c_str(), -1, FTPoint(0, 0, 0), FTPoint(0, 0, 0),
                     frontFacesOnly ? FTGL::RENDER_FRONT : FTGL::RENDER_ALL);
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
