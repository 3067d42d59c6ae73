// Fuzz target: Pondra3D's model reader (the 3DS main chunk check, then
// Assimp's import from memory), then what the game does with a model it
// accepts: both display lists built through its node tree with the
// materials (OpenGL is a no-op here: there is no context).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "GameState.h"
#include "Model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Model model;
    if (!model.ImportBytes(std::vector<std::uint8_t>(data, data + size), "fuzz.3ds"))
        return 0;
    GameState::GetInstance()->SetWireframe(false);
    model.Draw(1.0f, 1.0f, 1.0f);
    GameState::GetInstance()->SetWireframe(true);
    model.Draw(0.1f, 0.1f, 0.1f);
    return 0;
}
