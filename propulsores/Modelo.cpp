/*
 * Turns OBJ text into an Assimp scene held by a smart pointer. Both import functions take the same
 * path: revisarCarasObj vets the bytes, Assimp parses them, and comprobar takes the result over
 * and refuses one with nothing to draw. A failure along the way gives a null Escena with the
 * reason in error; after a success error is empty. verticesDibujados stands apart and walks a
 * scene already imported.
 */
#include "Modelo.h"

#include <assimp/cimport.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

void LiberaEscena::operator()(const aiScene* e) const { aiReleaseImport(e); }

namespace {

Escena comprobar(const aiScene* e, std::string& error)
{
    // Ownership is taken before the checks, so the early returns below also release the scene.
    Escena escena(e);
    if (!escena) {
        const char* msg = aiGetErrorString();
        // The library's message may be null or empty; the fallback keeps error from being empty on
        // a failure.
        error = msg && *msg ? msg : "unknown import error";
        return nullptr;
    }
    if (!escena->mRootNode || escena->mNumMeshes == 0 || !escena->mMeshes) {
        error = "the model has no meshes";
        return nullptr;
    }
    return escena;
}

std::size_t contar(const aiScene* e, const aiNode* n, int profundidad)
{
    // The depth limit ends the recursion on a very deep or looping tree; nodes deeper than 256
    // count as zero.
    if (!n || profundidad > 256)
        return 0;
    std::size_t total = 0;
    for (unsigned k = 0; k < n->mNumMeshes; ++k) {
        if (n->mMeshes[k] >= e->mNumMeshes)
            continue;
        const aiMesh* m = e->mMeshes[n->mMeshes[k]];
        // Counts indices, not distinct vertices: two triangles that share an edge add 6, although
        // they use 4 vertices.
        for (unsigned f = 0; f < m->mNumFaces; ++f)
            for (unsigned i = 0; i < m->mFaces[f].mNumIndices; ++i)
                if (m->mFaces[f].mIndices[i] < m->mNumVertices)
                    ++total;
    }
    for (unsigned c = 0; c < n->mNumChildren; ++c)
        total += contar(e, n->mChildren[c], profundidad + 1);
    return total;
}

bool esEspacio(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The whitespace-separated words of a line.
std::vector<std::string_view> palabras(std::string_view linea)
{
    // The words are views into the caller's text and copy nothing, so that text must outlive them.
    std::vector<std::string_view> v;
    std::size_t i = 0;
    while (i < linea.size()) {
        while (i < linea.size() && esEspacio(linea[i]))
            ++i;
        const std::size_t inicio = i;
        while (i < linea.size() && !esEspacio(linea[i]))
            ++i;
        // Blanks at the end of a line leave an empty span here, which is dropped. No word is
        // therefore empty, and callers may read its first character.
        if (i > inicio)
            v.push_back(linea.substr(inicio, i - inicio));
    }
    return v;
}

// A face number waiting for its check. It can't be judged when read, because a positive number may
// name an element defined further down the file.
struct Referencia {
    long numero;
    int tipo;      // 0 vertex, 1 texture, 2 normal
    long definidos; // of that kind when the face was read
    std::size_t linea;
};

// The statements of the OBJ format. Anything else (a material library's
// "map_Kd", say) is not an OBJ file, and the importer is not safe with
// every such line.
bool sentenciaObj(std::string_view w)
{
    // The comparison is exact, case included: "V" is not accepted for "v".
    static const std::string_view kSentencias[] = {
        "v", "vt", "vn", "vp", "f", "fo", "l", "p", "g", "o", "s", "mg", "mtllib", "usemtl", "usemap", "maplib",
        "cstype", "deg", "bmat", "step", "curv", "curv2", "surf", "parm", "trim", "hole", "scrv", "sp", "end",
        "con", "lod", "shadow_obj", "trace_obj", "ctech", "stech", "bevel", "c_interp", "d_interp"};
    for (std::string_view k : kSentencias)
        if (w == k)
            return true;
    return false;
}

// Maximum file size checked (and imported): far above the game's models.
constexpr std::size_t kObjMaximo = 64u << 20;

} // namespace

std::string revisarCarasObj(const char* texto, std::size_t tam)
{
    if (tam > kObjMaximo)
        return "the model file is larger than 64 MB";
    // Indexed by Referencia::tipo: vertices, texture coordinates, normals.
    long cuenta[3] = {0, 0, 0};
    std::vector<Referencia> refs;
    std::string_view todo(texto, tam);
    std::size_t numLinea = 0;
    while (!todo.empty()) {
        ++numLinea;
        const std::size_t fin = todo.find('\n');
        const std::string_view linea = todo.substr(0, fin);
        // Without a final newline the last line runs to the end of the text, and the empty view
        // then ends the loop.
        todo = fin == std::string_view::npos ? std::string_view() : todo.substr(fin + 1);
        // The cast to unsigned lets bytes from 0x80 up pass, so accented or UTF-8 names are not
        // taken for control characters.
        for (char c : linea)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\f' && c != '\v')
                return "not a text file: control character " + std::to_string(static_cast<int>(c)) + " on line " +
                       std::to_string(numLinea);
        const auto w = palabras(linea);
        if (w.empty())
            continue;
        if (w[0][0] == '#')
            continue;
        if (!sentenciaObj(w[0]))
            return "unknown statement '" + std::string(w[0].substr(0, 32)) + "' on line " + std::to_string(numLinea);
        if (w[0] == "v")
            ++cuenta[0];
        else if (w[0] == "vt")
            ++cuenta[1];
        else if (w[0] == "vn")
            ++cuenta[2];
        else if (w[0] == "f" || w[0] == "l" || w[0] == "p") {
            for (std::size_t k = 1; k < w.size(); ++k) {
                std::string_view resto = w[k];
                // The fields between slashes go by position, and an empty one still uses up its
                // kind: "7//3" gives vertex 7, no texture coordinate and normal 3.
                for (int tipo = 0; tipo < 3 && !resto.empty(); ++tipo) {
                    const std::size_t barra = resto.find('/');
                    const std::string numero(resto.substr(0, barra));
                    resto = barra == std::string_view::npos ? std::string_view() : resto.substr(barra + 1);
                    if (numero.empty())
                        continue;
                    char* final = nullptr;
                    // strtol sets errno on overflow but does not clear it, so an older error would
                    // otherwise look like a bad number.
                    errno = 0;
                    const long n = std::strtol(numero.c_str(), &final, 10);
                    // Leftover characters ("3x"), overflow and zero are refused; OBJ numbering
                    // starts at 1.
                    if (*final != '\0' || errno == ERANGE || n == 0)
                        return "bad face number '" + numero + "' on line " + std::to_string(numLinea);
                    refs.push_back({n, tipo, cuenta[tipo], numLinea});
                }
            }
        }
    }
    static const char* const kTipos[] = {"vertex", "texture coordinate", "normal"};
    for (const Referencia& r : refs) {
        // Positive numbers are held against the whole file's count, negative ones against the
        // count at the face. With 8 vertices in the file and 4 defined before the face, 8 and -4
        // pass, 9 and -5 do not.
        const bool valido = r.numero > 0 ? r.numero <= cuenta[r.tipo] : -r.numero <= r.definidos;
        if (!valido)
            return std::string(kTipos[r.tipo]) + " number " + std::to_string(r.numero) + " out of range on line " +
                   std::to_string(r.linea);
    }
    return "";
}

Escena importarModelo(const std::string& archivo, std::string& error)
{
    std::ifstream f(archivo, std::ios::binary);
    if (!f) {
        error = "cannot open the file";
        return nullptr;
    }
    // The size is taken from the end position, so an oversized file is refused before its contents
    // are read into memory.
    f.seekg(0, std::ios::end);
    const std::streamoff tam = f.tellg();
    if (tam < 0 || static_cast<unsigned long long>(tam) > kObjMaximo) {
        error = "the model file is larger than 64 MB";
        return nullptr;
    }
    f.seekg(0);
    const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    error = revisarCarasObj(texto.data(), texto.size());
    if (!error.empty())
        return nullptr;
    return comprobar(aiImportFile(archivo.c_str(), aiProcessPreset_TargetRealtime_Quality), error);
}

Escena importarModeloMemoria(const std::uint8_t* datos, std::size_t tam, const char* extension, std::string& error)
{
    if (!datos || tam == 0) {
        error = "empty model";
        return nullptr;
    }
    // This check runs whatever the extension says, so data that is not OBJ text is refused here.
    // It also bounds tam to 64 MB, which keeps the narrowing to unsigned below exact.
    error = revisarCarasObj(reinterpret_cast<const char*>(datos), tam);
    if (!error.empty())
        return nullptr;
    return comprobar(aiImportFileFromMemory(reinterpret_cast<const char*>(datos), static_cast<unsigned>(tam),
                                            aiProcessPreset_TargetRealtime_Quality, extension),
                     error);
}

std::size_t verticesDibujados(const aiScene* escena)
{
    return escena ? contar(escena, escena->mRootNode, 0) : 0;
}
