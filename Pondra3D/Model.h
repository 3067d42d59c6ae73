// A 3DS model read through Assimp and drawn from two display lists (solid
// with its materials, and wireframe), built at the first draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <GL/gl.h>

struct aiScene;
struct aiNode;
struct aiMaterial;

class Model {
public:
    Model() = default;
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // The largest model file read (the game's own are some tens of kB).
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    // Reads the file; false (after a message on standard error) when it
    // cannot be read, is no 3DS model or Assimp cannot import it, and the
    // model then draws nothing.
    bool Import(const std::string& path);
    // The same from a file's bytes; `name` names it in the message.
    bool ImportBytes(const std::vector<std::uint8_t>& bytes, const std::string& name);
    // Returns false (drawing nothing) when no model is loaded.
    bool Draw(float sx, float sy, float sz);
    // Frees the display lists and the imported scene; the model is empty again.
    void Release();

    bool IsLoaded() const { return _scene != nullptr; }
    const aiScene* GetScene() const { return _scene; }

private:
    void RenderNode(const aiNode* node, bool wire);
    void ApplyMaterial(const aiMaterial* material);

    GLuint _solidList = 0;
    GLuint _wireList = 0;
    const aiScene* _scene = nullptr;
};
