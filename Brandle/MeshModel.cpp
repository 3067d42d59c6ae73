/*
 * Fills a Model from a file read by Assimp: each aiMesh becomes a MeshBuffer, each aiMaterial a
 * Material and a texture slot. The parts are joined by index, so materials[i] and textures[i] must
 * belong to the same source material. The geometry is copied, because the local importer frees its
 * scene on return. No GL buffer is created here: the new meshes keep needsUpload set until they
 * are drawn.
 */
#include "MeshModel.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <btBulletCollisionCommon.h>
#include <cstdio>
#include <platform.h>

MeshModel::MeshModel(bool lighting_, bool depthWrite_) : Model(lighting_, depthWrite_) {}
MeshModel::~MeshModel() = default;

std::string MeshModel::modelFolder(const std::string& path) {
    // Both separators count: for Data/a.obj the cut is 4 and the result is Data; for /a.obj the
    // cut is 0 and the slash itself is returned.
    size_t cut = path.find_last_of("\\/");
    if (cut == std::string::npos) return ".";
    if (cut == 0) return path.substr(0, 1);
    return path.substr(0, cut);
}

btCollisionShape* MeshModel::getCollisionShape() {
    // Built on first use and then reused; the model keeps ownership, so the returned pointer is
    // valid only as long as the model lives.
    if (!shape_) {
        shape_ = std::make_unique<btBoxShape>(btVector3(3.8f, 3.8f, 1.5f));
        shape_->setMargin(0);
    }
    return shape_.get();
}

namespace {

void copyColour(const aiMaterial* m, const char* key, unsigned type, unsigned index, float out[4],
                bool& flag) {
    aiColor4D c;
    // When the material lacks this property, neither out nor flag is touched, so the defaults stay
    // and Material::apply skips the colour.
    if (aiGetMaterialColor(m, key, type, index, &c) == AI_SUCCESS) {
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        // Alpha is set to 1 whatever the file says, so an imported diffuse colour passes the alpha
        // test in Model::opaque.
        out[3] = 1.0f;
        flag = true;
    }
}

} // namespace

bool MeshModel::importModel(const std::string& path) {
    releaseTextures();
    Assimp::Importer importer;
    // Triangulation splits larger polygons, which the face loop below would otherwise skip;
    // normals are generated for meshes that come without them.
    const aiScene* scene = importer.ReadFile(platform::nativePath(path),
                                             aiProcess_Triangulate | aiProcess_GenSmoothNormals);
    if (!scene) {
        std::printf("Error parsing '%s': '%s'\n", path.c_str(), importer.GetErrorString());
        return false;
    }
    // Destroying meshes that have been drawn deletes their GL buffers, so importing over such a
    // model needs the GL context current.
    meshes.clear();
    textures.clear();
    materials.clear();
    for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
        const aiMesh* src = scene->mMeshes[i];
        auto mesh = std::make_unique<MeshBuffer>();
        // An index past the material list becomes -1, which the drawing code takes as no material
        // and no texture.
        mesh->materialIndex = src->mMaterialIndex < scene->mNumMaterials
                                  ? static_cast<int>(src->mMaterialIndex)
                                  : -1;
        mesh->vertices.resize(src->mNumVertices);
        for (unsigned v = 0; v < src->mNumVertices; ++v) {
            Vertex& out = mesh->vertices[v];
            out.position[0] = src->mVertices[v].x;
            out.position[1] = src->mVertices[v].y;
            out.position[2] = src->mVertices[v].z;
            if (src->HasTextureCoords(0)) {
                out.uv[0] = src->mTextureCoords[0][v].x;
                out.uv[1] = src->mTextureCoords[0][v].y;
            } else {
                out.uv[0] = out.uv[1] = 0;
            }
            if (src->HasNormals()) {
                out.normal[0] = src->mNormals[v].x;
                out.normal[1] = src->mNormals[v].y;
                out.normal[2] = src->mNormals[v].z;
            } else {
                out.normal[0] = out.normal[1] = out.normal[2] = 0;
            }
        }
        for (unsigned f = 0; f < src->mNumFaces; ++f) {
            const aiFace& face = src->mFaces[f];
            if (face.mNumIndices != 3) continue; // points and lines
            if (face.mIndices[0] >= src->mNumVertices || face.mIndices[1] >= src->mNumVertices ||
                face.mIndices[2] >= src->mNumVertices)
                continue; // a damaged file: never index past the vertices
            for (int k = 0; k < 3; ++k) mesh->indices.push_back(face.mIndices[k]);
        }
        mesh->indexCount = static_cast<int>(mesh->indices.size());
        meshes.push_back(std::move(mesh));
    }
    // Sized up front so that slot i exists even if no picture can be loaded for it; it then stays
    // null and the mesh draws untextured.
    textures.resize(scene->mNumMaterials);
    bool result = true;
    std::string dir = modelFolder(path);
    for (unsigned i = 0; i < scene->mNumMaterials; ++i) {
        const aiMaterial* src = scene->mMaterials[i];
        auto material = std::make_unique<Material>();
        material->id = static_cast<int>(i);
        copyColour(src, AI_MATKEY_COLOR_AMBIENT, material->ambient, material->useAmbient);
        copyColour(src, AI_MATKEY_COLOR_DIFFUSE, material->diffuse, material->useDiffuse);
        copyColour(src, AI_MATKEY_COLOR_EMISSIVE, material->emission, material->useEmission);
        copyColour(src, AI_MATKEY_COLOR_SPECULAR, material->specular, material->useSpecular);
        float shininess = 0;
        if (aiGetMaterialFloat(src, AI_MATKEY_SHININESS, &shininess) == AI_SUCCESS) {
            material->shininess = shininess;
            material->useShininess = true;
        }
        aiString texturePath;
        if (src->GetTextureCount(aiTextureType_DIFFUSE) > 0 &&
            src->GetTexture(aiTextureType_DIFFUSE, 0, &texturePath) == AI_SUCCESS) {
            // Texture names are taken relative to the model's folder: tex.png named in Data/a.obj
            // is looked up as Data/tex.png.
            std::string file = dir + "/" + texturePath.C_Str();
            auto texture = std::make_unique<Texture>(file);
            if (texture->loadImage(file)) {
                texture->wrap = GL_REPEAT;
                texture->filter = GL_LINEAR;
                textures[i] = std::move(texture);
                std::printf("Loaded texture '%s'\n", file.c_str());
            } else {
                std::printf("Error loading texture '%s'\n", file.c_str());
                result = false;
            }
        }
        // Also reached by a material that names no diffuse texture, so it gets the default picture
        // as well.
        if (!textures[i]) {
            const char* fallback = ".\\Data\\default.jpg";
            auto texture = std::make_unique<Texture>(fallback);
            if (texture->loadImage(fallback)) {
                texture->wrap = GL_REPEAT;
                texture->filter = GL_LINEAR;
                textures[i] = std::move(texture);
                result = true;
            } else {
                std::printf("Error loading default texture '.\\Data\\default.jpg'\n");
                result = false;
            }
        }
        materials.push_back(std::move(material));
    }
    return result;
}
