/*
 * Loads a 3DS model into an Assimp scene and draws it from OpenGL display lists. Import turns a
 * path into bytes and ImportBytes turns bytes into _scene, which stays null unless the scene has a
 * root node; Draw relies on that one test. The first Draw walks the node tree twice through
 * RenderNode, once with materials and once as lines, and later calls replay one of the two lists.
 * Changes made to the scene after that do not show in lists already built.
 */
#include "Model.h"

#include <cstdio>

#include <assimp/cimport.h>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include "GameState.h"
#include "ResourcePath.h"
#include "checked_read.h"

Model::~Model()
{
    if (_scene)
        aiReleaseImport(_scene);
}

bool Model::Import(const std::string& path)
{
    // Released before reading, so a failed read leaves an empty model rather than the previous
    // one.
    Release();
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!platform::readWholeFile(ResourcePath(path), kMaxFileBytes, bytes, error)) {
        std::fprintf(stderr, "Model::Import => imposible cargar el modelo %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return ImportBytes(bytes, path);
}

bool Model::ImportBytes(const std::vector<std::uint8_t>& bytes, const std::string& name)
{
    Release();
    // A 3DS file is one main chunk (id 0x4D4D, then its length): only that
    // reader of Assimp's is given the bytes.
    if (bytes.size() < 6 || bytes[0] != 0x4D || bytes[1] != 0x4D) {
        std::fprintf(stderr, "Model::Import => imposible cargar el modelo %s: not a 3DS model\n", name.c_str());
        return false;
    }
    // Triangulate splits larger faces and SortByPType separates points, lines and triangles, so
    // the faces reaching RenderNode normally have one to three corners.
    _scene = aiImportFileFromMemory(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                                    aiProcess_CalcTangentSpace | aiProcess_JoinIdenticalVertices |
                                        aiProcess_Triangulate | aiProcess_SortByPType,
                                    "3ds");
    if (!_scene || !_scene->mRootNode) {
        std::fprintf(stderr, "Model::Import => imposible cargar el modelo %s: %s\n", name.c_str(),
                     aiGetErrorString());
        if (_scene)
            aiReleaseImport(_scene);
        _scene = nullptr;
        return false;
    }
    return true;
}

void Model::Release()
{
    // Zero means a list was never built: releasing an undrawn model makes no OpenGL call, and the
    // zeros set below make the next Draw build both lists again.
    if (_solidList != 0)
        glDeleteLists(_solidList, 1);
    if (_wireList != 0)
        glDeleteLists(_wireList, 1);
    _solidList = _wireList = 0;
    if (_scene)
        aiReleaseImport(_scene);
    _scene = nullptr;
}

bool Model::Draw(float sx, float sy, float sz)
{
    if (!_scene)
        return false;
    glPushMatrix();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glScalef(sx, sy, sz);
    if (_solidList == 0) {
        _solidList = glGenLists(1);
        glNewList(_solidList, GL_COMPILE);
        RenderNode(_scene->mRootNode, false);
        glEndList();
        _wireList = glGenLists(1);
        glNewList(_wireList, GL_COMPILE);
        RenderNode(_scene->mRootNode, true);
        glEndList();
    }
    // Replaying a list also leaves its lighting, culling and polygon mode in force, because the
    // pop below restores only the matrix.
    glCallList(GameState::GetInstance()->IsWireframe() ? _wireList : _solidList);
    glPopMatrix();
    return true;
}

void Model::RenderNode(const aiNode* node, bool wire)
{
    // Assimp stores matrices by rows and OpenGL reads them by columns, so the translation in a4,
    // b4 and c4 must move to d1, d2 and d3. A copy is transposed, leaving the scene as imported.
    aiMatrix4x4 m = node->mTransformation;
    m.Transpose();
    glPushMatrix();
    glMultMatrixf(&m.a1);

    for (unsigned n = 0; n < node->mNumMeshes; ++n) {
        if (node->mMeshes[n] >= _scene->mNumMeshes)
            continue;
        const aiMesh* mesh = _scene->mMeshes[node->mMeshes[n]];
        if (!wire) {
            if (mesh->mMaterialIndex < _scene->mNumMaterials)
                ApplyMaterial(_scene->mMaterials[mesh->mMaterialIndex]);
        } else {
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        }
        if (mesh->mNormals)
            glEnable(GL_LIGHTING);
        else
            glDisable(GL_LIGHTING);

        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            const aiFace& face = mesh->mFaces[f];
            GLenum mode = GL_POLYGON;
            switch (face.mNumIndices) {
            case 1: mode = GL_POINTS; break;
            case 2: mode = GL_LINES; break;
            case 3: mode = GL_TRIANGLES; break;
            default: break;
            }
            glBegin(mode);
            for (unsigned i = 0; i < face.mNumIndices; ++i) {
                const unsigned index = face.mIndices[i];
                // A bad index drops just that corner; a triangle left with two corners draws
                // nothing, as OpenGL ignores incomplete primitives.
                if (index >= mesh->mNumVertices)
                    continue;
                if (mesh->mColors[0])
                    glColor4fv(&mesh->mColors[0][index].r);
                if (mesh->mNormals)
                    glNormal3fv(&mesh->mNormals[index].x);
                glVertex3fv(&mesh->mVertices[index].x);
            }
            glEnd();
        }
    }

    // Children are drawn before the pop, so their matrices multiply onto this node's. Each level
    // of nesting takes one more entry of the matrix stack.
    for (unsigned c = 0; c < node->mNumChildren; ++c)
        RenderNode(node->mChildren[c], wire);
    glPopMatrix();
}

void Model::ApplyMaterial(const aiMaterial* material)
{
    // The AI_MATKEY_COLOR macros expand to key, type and index, so the calls below do pass four
    // arguments. The fallbacks equal OpenGL's own default material.
    auto colour = [&](const char* key, unsigned type, unsigned index, aiColor4D fallback) {
        aiColor4D c;
        if (aiGetMaterialColor(material, key, type, index, &c) == AI_SUCCESS)
            return c;
        return fallback;
    };
    aiColor4D diffuse = colour(AI_MATKEY_COLOR_DIFFUSE, aiColor4D(0.8f, 0.8f, 0.8f, 1.0f));
    aiColor4D specular = colour(AI_MATKEY_COLOR_SPECULAR, aiColor4D(0.0f, 0.0f, 0.0f, 1.0f));
    aiColor4D ambient = colour(AI_MATKEY_COLOR_AMBIENT, aiColor4D(0.2f, 0.2f, 0.2f, 1.0f));
    aiColor4D emission = colour(AI_MATKEY_COLOR_EMISSIVE, aiColor4D(0.0f, 0.0f, 0.0f, 1.0f));
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &diffuse.r);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &ambient.r);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &emission.r);

    float shininess = 0.0f, strength = 0.0f;
    // max goes in as the room in the target and comes back as the number of values written, so it
    // is set to 1 again before each query.
    unsigned max = 1;
    const bool hasShininess = aiGetMaterialFloatArray(material, AI_MATKEY_SHININESS, &shininess, &max) == AI_SUCCESS;
    max = 1;
    const bool hasStrength =
        aiGetMaterialFloatArray(material, AI_MATKEY_SHININESS_STRENGTH, &strength, &max) == AI_SUCCESS;
    if (hasShininess && hasStrength) {
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, &specular.r);
        // OpenGL accepts an exponent from 0 to 128 and rejects others, keeping the old one:
        // shininess 100 with strength 2 gives 200, held to 128.
        float value = shininess * strength;
        if (value > 128.0f)
            value = 128.0f;
        if (value < 0.0f)
            value = 0.0f;
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, value);
    } else {
        const float none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    }

    int wireframe = 0;
    max = 1;
    const bool hasWire = aiGetMaterialIntegerArray(material, AI_MATKEY_ENABLE_WIREFRAME, &wireframe, &max) == AI_SUCCESS;
    glPolygonMode(GL_FRONT_AND_BACK, hasWire && wireframe ? GL_LINE : GL_FILL);

    int twoSided = 0;
    max = 1;
    const bool hasTwoSided = aiGetMaterialIntegerArray(material, AI_MATKEY_TWOSIDED, &twoSided, &max) == AI_SUCCESS;
    if (hasTwoSided && twoSided)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
}
