// A scene object that shows the meshes of a 3DS reader (not owned).
#pragma once

#include "Object.h"

namespace TORVESK {

class C3DSLoader;

class C3DSModel : public Object {
public:
    C3DSModel() = default;
    explicit C3DSModel(const char* name) : Object(name) {}
    C3DSModel(const C3DSModel& other) = default;
    ~C3DSModel() override { m_3DSMesh = nullptr; }

    void SetMesh(C3DSLoader* loader) { m_3DSMesh = loader; }
    C3DSLoader* GetMesh() const { return m_3DSMesh; }

private:
    C3DSLoader* m_3DSMesh = nullptr;
};

} // namespace TORVESK
