/*
 * Keeps one table from the game's identifiers to texture names and rotations, shared through a
 * single instance. Loading fills an entry, binding looks it up and passes name and rotation to the
 * installed Subidor, and unloading removes it. Without a Subidor the table works the same, but
 * nothing is drawn or deleted.
 */
#include "TextureManager.h"

#include <iostream>

TextureManager::~TextureManager() { UnloadAllTextures(); }

TextureManager& TextureManager::Inst()
{
    static TextureManager instancia;
    return instancia;
}

// The previous Subidor is destroyed here while the table keeps its names, so unload the textures
// before swapping.
void TextureManager::setSubidor(std::unique_ptr<Subidor> subidor) { subidor_ = std::move(subidor); }

bool TextureManager::LoadTexture(const std::string& archivo, unsigned int id, int /*formatoImagen*/,
                                 int formatoInterno, int nivel, int borde, bool mipmaps)
{
    ImagenTextura img;
    std::string error;
    if (!leerImagen(archivo, img, error)) {
        std::cerr << "[Image Error]: " << error << std::endl;
        return false;
    }
    auto it = texturas_.find(id);
    // The old name is deleted only once the new image has been read, and before its entry is
    // overwritten, which would lose the name.
    if (it != texturas_.end() && subidor_)
        subidor_->borrar(it->second.nombre);
    TexStruct t;
    t.nombre = subidor_ ? subidor_->subir(img, nivel, formatoInterno, borde, mipmaps) : siguienteNombre_++;
    t.rotacion = 0.0f;
    texturas_[id] = t;
    return true;
}

bool TextureManager::UnloadTexture(unsigned int id)
{
    auto it = texturas_.find(id);
    if (it == texturas_.end())
        return false;
    if (subidor_)
        subidor_->borrar(it->second.nombre);
    texturas_.erase(it);
    return true;
}

void TextureManager::UnloadAllTextures()
{
    // UnloadTexture erases the entry, so each pass starts again from begin() instead of advancing
    // an invalidated iterator.
    while (!texturas_.empty())
        UnloadTexture(texturas_.begin()->first);
}

bool TextureManager::BindTexture(unsigned int id)
{
    auto it = texturas_.find(id);
    if (it == texturas_.end())
        return false;
    // True means the identifier is known, even when there is no Subidor to bind it.
    if (subidor_)
        subidor_->enlazar(it->second.nombre, it->second.rotacion);
    return true;
}

bool TextureManager::BindTextureFina(unsigned int id)
{
    auto it = texturas_.find(id);
    if (it == texturas_.end())
        return false;
    if (subidor_ && !subidor_->enlazarFina(it->second.nombre, it->second.rotacion))
        subidor_->enlazar(it->second.nombre, it->second.rotacion);
    return true;
}

void TextureManager::soltarCopiasFinas()
{
    if (subidor_)
        subidor_->soltarCopias();
}

bool TextureManager::TextureExists(unsigned int id) const { return texturas_.count(id) != 0; }

float TextureManager::getRotation(unsigned int id) const
{
    auto it = texturas_.find(id);
    return it == texturas_.end() ? 0.0f : it->second.rotacion;
}

void TextureManager::setRotation(unsigned int id, float grados)
{
    // Unknown identifiers are ignored; a new angle shows from the next bind.
    auto it = texturas_.find(id);
    if (it != texturas_.end())
        it->second.rotacion = grados;
}
