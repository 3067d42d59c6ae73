#include "GraphicApplication.h"

#include <cstdio>

#include "C3DSModel.h"
#include "System.h"

namespace TORVESK {

GraphicApplication::GraphicApplication()
    : m_pVideoDriver(IVideoDriver::CreateInstance(eOpenGL, eRightHanded))
{
}

GraphicApplication::~GraphicApplication()
{
    m_ObjectList.clear();
    IVideoDriver::Release(m_pVideoDriver);
}

int GraphicApplication::CreateSceneObjects(const std::string& folderRoot, const std::string& model)
{
    std::string folder = folderRoot + "/" + model;
    std::string file = model + ".3ds";
    int result = m_3DSMesh.Load(folder.c_str(), file.c_str());
    if (result == 0 && !m_3DSMesh.HasFaces()) {
        // A file read whole but holding no triangle (an empty one, or one
        // whose every object was skipped) leaves the game without a craft:
        // said like any other model that cannot be used.
        std::fprintf(stderr, "%s/%s: no triangles to draw\n", folder.c_str(), file.c_str());
        result = -3;
    }
    if (result != 0)
        System::ShowMessage("Error al cargar el fichero: ", file.c_str(), true);
    if (m_ObjectList.find(file) == m_ObjectList.end()) {
        auto craft = std::make_unique<C3DSModel>(file.c_str());
        craft->SetMesh(&m_3DSMesh);
        m_ObjectList[file] = std::move(craft);
    }
    return result;
}

void GraphicApplication::RenderSceneObjects() const
{
    for (const auto& entry : m_ObjectList) {
        const auto* model = dynamic_cast<const C3DSModel*>(entry.second.get());
        if (model && model->GetMesh())
            model->GetMesh()->Render();
    }
}

} // namespace TORVESK
