// A 3DS model imported with Assimp and compiled into a display list.
#pragma once

#include <memory>
#include <string>

struct aiScene;

class Modelo {
public:
    // Imports the file (no post-processing), prints the list lines and
    // compiles it. A file that cannot be imported prints "Error cargando
    // modelo" and leaves an empty list: the body draws nothing.
    explicit Modelo(const std::string& ruta);
    ~Modelo();
    Modelo(const Modelo&) = delete;
    Modelo& operator=(const Modelo&) = delete;

    unsigned lista() const { return lista_; }
    bool cargado() const { return escena_ != nullptr; }

private:
    struct Importador;
    std::unique_ptr<Importador> importador_;
    const aiScene* escena_ = nullptr;
    unsigned lista_ = 0;
};
