// A model read from a model file (OBJ, 3DS) through the importer.
#pragma once

#include "Model.h"

#include <memory>
#include <string>

class MeshModel : public Model {
public:
    MeshModel(bool lighting, bool depthWrite);
    ~MeshModel() override;

    // Replaces the model's content with the file's; false when the file
    // cannot be read or a texture did not load.
    bool importModel(const std::string& path);
    // The same box for every mesh model: half extents (3.8, 3.8, 1.5).
    btCollisionShape* getCollisionShape() override;

    // The folder of a model path: the part before the last separator, "."
    // without one, the separator itself when it is the first character.
    static std::string modelFolder(const std::string& path);

private:
    std::unique_ptr<btCollisionShape> shape_;
};
