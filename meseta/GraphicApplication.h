// The application object: the video driver, the 3DS reader and the named
// scene objects (the craft model).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "C3DSLoader.h"
#include "IVideoDriver.h"
#include "Object.h"

namespace TORVESK {

class GraphicApplication {
public:
    GraphicApplication();
    GraphicApplication(const GraphicApplication&) = delete;
    GraphicApplication& operator=(const GraphicApplication&) = delete;
    virtual ~GraphicApplication();

    // Loads ../../../models/<model>/<model>.3ds (model "pondra2" in the
    // game); a file that cannot be read, or holds no triangle, is reported
    // in a message box and the game goes on without it. Returns the
    // reader's result, or -3 for a model without triangles.
    int CreateSceneObjects(const std::string& folderRoot = "../../../models", const std::string& model = "pondra2");
    // Draws every model object in name order.
    void RenderSceneObjects() const;

    const C3DSLoader& GetLoader() const { return m_3DSMesh; }
    const std::map<std::string, std::unique_ptr<Object>>& GetObjectList() const { return m_ObjectList; }

private:
    IVideoDriver* m_pVideoDriver = nullptr;
    std::map<std::string, std::unique_ptr<Object>> m_ObjectList;
    C3DSLoader m_3DSMesh;
};

} // namespace TORVESK
