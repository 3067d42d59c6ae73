/*
 * Reads models, heightmaps and textures, checking sizes and references before the data is used.
 * Model text goes line by line through parseFile, parseLine and paramsToModel, which gather points
 * and faces in the controller's members; parseModel then builds a Model from them, and it replaces
 * the kept one only on success. Heightmaps and textures are decoded by FreeImage once their size
 * limits have been checked. A failure returns null, false or an empty value and leaves its reason
 * in an error string.
 */
#include "ModelController.h"

#include <FreeImage.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "checked_read.h"

namespace {

// The whole file, or nothing when it cannot be read or is too big.
bool leerArchivo(const std::string& name, std::string& out, std::string& error)
{
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        error = "cannot open " + name;
        return false;
    }
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    // A failed tellg gives -1, refused here before the cast to size_t could turn it into a huge
    // allocation.
    if (size < 0 || static_cast<std::uint64_t>(size) > ModelController::TAMANO_MAXIMO_ARCHIVO) {
        error = name + ": file too big";
        return false;
    }
    in.seekg(0);
    out.assign(static_cast<size_t>(size), '\0');
    // An empty file is accepted and gives empty text; a read that comes up short is a failure.
    if (size > 0 && !in.read(&out[0], size)) {
        error = "cannot read " + name;
        return false;
    }
    return true;
}

// Space-separated tokens; runs of spaces count as one separator.
std::vector<std::string> tokens(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string t;
    while (std::getline(in, t, ' '))
        if (!t.empty())
            out.push_back(t);
    return out;
}

// A missing argument counts as 0, and so does text that atof cannot read, so "v 1 2" gives the
// point (1, 2, 0).
float numero(const std::vector<std::string>& args, size_t k)
{
    return k < args.size() ? static_cast<float>(std::atof(args[k].c_str())) : 0.0f;
}

// A reference number as atoi reads it (leading digits, optional sign);
// false when the text holds no number or it does not fit an int.
bool referencia(const std::string& text, long& value)
{
    const char* s = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old value would look like a
    // failure. When it finds no digits it leaves end at s. The INT_MIN and INT_MAX tests matter
    // where long is wider than int.
    errno = 0;
    value = std::strtol(s, &end, 10);
    return end != s && errno == 0 && value >= INT_MIN && value <= INT_MAX;
}

} // namespace

ModelController* ModelController::getInstance()
{
    static ModelController instancia;
    return &instancia;
}

bool existenArchivos(const std::string& fileMtl, const std::string& fileObj)
{
    return std::ifstream(fileMtl).good() && std::ifstream(fileObj).good();
}

// Index 128 is height 0: with altMaxima = 100, index 0 gives -50 and index 255 about 49.6.
float colorToFloat(float index, float altMaxima) { return (index - 128) * altMaxima / 256; }

std::unique_ptr<CollisionShape> ModelController::createCollisionSphere(const Point* centro, float radio)
{
    auto s = std::make_unique<CollisionShape>();
    s->setSphere(centro, radio);
    return s;
}

// Returns false in every case, so a parser can record the message and fail in one return
// statement.
bool ModelController::fallo(const std::string& text)
{
    error = archivo + ":" + std::to_string(linea) + ": " + text;
    return false;
}

// Face numbers count from the start of these lists, so points left from an earlier model would
// make new faces pick the wrong ones. The kept model is not touched: it survives if the parse that
// follows fails.
void ModelController::limpiar()
{
    // A new model may take the address of the old one.
    listas.clear();
    imageFileName.clear();
    vertices.clear();
    textureVertices.clear();
    normals.clear();
    caras.clear();
    error.clear();
}

Model* ModelController::loadModel(const char* fileObj, const char* fileMtl, const char* filePath)
{
    path = filePath;
    std::string mtl = path + fileMtl, obj = path + fileObj;
    error.clear();
    if (!existenArchivos(mtl, obj)) {
        error = "cannot open " + (std::ifstream(mtl).good() ? obj : mtl);
        return nullptr;
    }
    std::string textoMtl, textoObj;
    if (!leerArchivo(mtl, textoMtl, error) || !leerArchivo(obj, textoObj, error))
        return nullptr;
    // Both texts are already in memory, so a file that cannot be read leaves the data gathered by
    // an earlier load in place.
    limpiar();
    if (!parseFile(mtl, textoMtl) || !parseFile(obj, textoObj))
        return nullptr;
    std::unique_ptr<Model> m = parseModel();
    if (!m)
        return nullptr;
    // The texture's folder is the model's.
    imageFileName = path + imageFileName;
    SPACE_SHIP_1_TEXTURE = cargadorDeTexturas ? cargadorDeTexturas(imageFileName) : 0;
    // The previous model is destroyed here, and pointers returned for it by earlier calls stop
    // being valid.
    model = std::move(m);
    return model.get();
}

// Loads no texture, and error messages name the two texts "mtl" and "obj" in place of file paths.
Model* ModelController::parseModelText(const std::string& mtl, const std::string& obj)
{
    limpiar();
    if (!parseFile("mtl", mtl) || !parseFile("obj", obj))
        return nullptr;
    std::unique_ptr<Model> m = parseModel();
    if (!m)
        return nullptr;
    model = std::move(m);
    return model.get();
}

bool ModelController::parseFile(const std::string& name, const std::string& text)
{
    archivo = name;
    linea = 0;
    std::istringstream in(text);
    std::string line;
    // Whole lines, however long.
    while (std::getline(in, line)) {
        ++linea;
        if (!parseLine(line))
            return false;
    }
    return true;
}

bool ModelController::comandoReconocido(const std::string& t)
{
    static const char* const conocidos[] = {"v", "vt", "vn", "f", "Ns", "Ka", "Kd", "Ks", "Ni", "d", "illum", "map_Kd"};
    for (const char* c : conocidos)
        if (t == c)
            return true;
    return false;
}

bool ModelController::parseLine(const std::string& line)
{
    // Without a space, find gives npos and substr takes the whole line as the token. Lines with an
    // unknown token, comments and blank lines included, are skipped without an error.
    std::string::size_type sp = line.find(' ');
    std::string token = line.substr(0, sp);
    if (!comandoReconocido(token))
        return true;
    std::vector<std::string> args = sp == std::string::npos ? std::vector<std::string>{} : tokens(line.substr(sp + 1));
    return paramsToModel(token, args);
}

bool ModelController::paramsToModel(const std::string& token, const std::vector<std::string>& args)
{
    if (token == "v")
        vertices.emplace_back(numero(args, 0), numero(args, 1), numero(args, 2));
    else if (token == "vt")
        textureVertices.emplace_back(numero(args, 0), numero(args, 1), 0.0f);
    else if (token == "vn")
        normals.emplace_back(numero(args, 0), numero(args, 1), numero(args, 2));
    else if (token == "f")
        return leerCara(args);
    else if (token == "map_Kd")
        imageFileName = args.empty() ? std::string() : args[0];
    // Recognised tokens not handled above, such as Ns or illum, end here with nothing stored.
    return true;
}

// Checks and stores one face. With texture points and normals already read, "5/2/7" adds 5 to v, 2
// to t and 7 to n. Numbers are checked against the points read so far, so a face must come after
// the points it names.
bool ModelController::leerCara(const std::vector<std::string>& args)
{
    Cara cara;
    // What each corner must name depends on what was read before this face; parseModel refuses a
    // file where that differs between faces.
    cara.conTexturas = !textureVertices.empty();
    cara.conNormales = !normals.empty();
    for (const std::string& ref : args) {
        std::vector<std::string> campos;
        std::string::size_type desde = 0;
        // Empty fields are kept, so "5//7" gives "5", "" and "7" and the normal stays at position
        // 2.
        for (;;) {
            std::string::size_type barra = ref.find('/', desde);
            campos.push_back(ref.substr(desde, barra == std::string::npos ? std::string::npos : barra - desde));
            if (barra == std::string::npos)
                break;
            desde = barra + 1;
        }
        struct Campo {
            size_t pos;
            bool usado;
            size_t cuantos;
            std::vector<int>* lista;
            const char* nombre;
        };
        const Campo usados[] = {{0, true, vertices.size(), &cara.v, "vertex"},
                                {1, cara.conTexturas, textureVertices.size(), &cara.t, "texture point"},
                                {2, cara.conNormales, normals.size(), &cara.n, "normal"}};
        for (const Campo& c : usados) {
            // A field not in use is not examined: with no texture points read, the empty middle of
            // "5//7" is accepted.
            if (!c.usado)
                continue;
            long valor = 0;
            if (c.pos >= campos.size() || !referencia(campos[c.pos], valor))
                return fallo(std::string("face reference \"") + ref + "\" has no " + c.nombre + " number");
            // Numbers start at 1. Testing valor < 1 first keeps a negative number from reaching
            // the unsigned cast.
            if (valor < 1 || static_cast<unsigned long>(valor) > c.cuantos)
                return fallo(std::string(c.nombre) + " number " + std::to_string(valor) + " out of range 1.." +
                             std::to_string(c.cuantos));
            c.lista->push_back(static_cast<int>(valor));
        }
    }
    caras.push_back(std::move(cara));
    return true;
}

std::unique_ptr<Model> ModelController::parseModel()
{
    // One texture (or normal) list serves every face, so either all faces
    // name texture points (normals) or none does.
    bool algunaT = false, algunaN = false, todasT = true, todasN = true;
    // The point lists only grow during a parse, so once a face has the flag, all later ones do
    // too. A mix therefore means that some faces came before the first texture point or normal.
    for (const Cara& c : caras) {
        algunaT = algunaT || c.conTexturas;
        todasT = todasT && c.conTexturas;
        algunaN = algunaN || c.conNormales;
        todasN = todasN && c.conNormales;
    }
    linea = 0;
    // A file cut short before its faces still reads, and the ship would fly
    // invisible.
    if (caras.empty())
        return fallo("the model has no faces"), nullptr;
    // The comma runs fallo for its message, drops its false and returns nullptr, as the return
    // type needs a pointer.
    if (algunaT && !todasT)
        return fallo("texture points start after the first face"), nullptr;
    if (algunaN && !todasN)
        return fallo("normals start after the first face"), nullptr;
    auto m = std::make_unique<Model>();
    for (const Cara& c : caras) {
        auto s = std::make_unique<Shape>();
        for (size_t k = 0; k < c.v.size(); ++k) {
            // Numbers count from 1 and the vector from 0. leerCara has checked each one, and it
            // filled t and n to the length of v when their flags are set, so k fits all three.
            s->addVertices(vertices[c.v[k] - 1]);
            if (c.conTexturas)
                s->addTextures(textureVertices[c.t[k] - 1]);
            if (c.conNormales)
                s->addNormals(normals[c.n[k] - 1]);
        }
        m->addShape(std::move(s));
    }
    return m;
}

std::optional<Alturas> ModelController::loadLandModel(const char* fileObj, const char* filePath, float altMaxima,
                                                      int& width, int& height)
{
    path = filePath;
    std::string nombre = path + fileObj;
    std::string bytes;
    if (!leerArchivo(nombre, bytes, error))
        return std::nullopt;
    archivo = nombre;
    return alturasDeBMP(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), altMaxima, width, height);
}

std::optional<Alturas> ModelController::alturasDeBMP(const std::uint8_t* data, std::size_t size, float altMaxima,
                                                     int& width, int& height)
{
    error.clear();
    if (size > TAMANO_MAXIMO_ARCHIVO) {
        error = "heightmap too big";
        return std::nullopt;
    }
    // The memory stream reads the caller's bytes in place, so data must stay alive until this
    // function returns. The limit above also means the size fits a DWORD.
    auto liberarMem = [](FIMEMORY* m) { FreeImage_CloseMemory(m); };
    auto liberarDib = [](FIBITMAP* b) { FreeImage_Unload(b); };
    std::unique_ptr<FIMEMORY, decltype(liberarMem)> mem(
        FreeImage_OpenMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size)), liberarMem);
    if (!mem) {
        error = "heightmap cannot be read";
        return std::nullopt;
    }
    // The header first: the size is checked before any pixel is allocated.
    std::unique_ptr<FIBITMAP, decltype(liberarDib)> cabecera(
        FreeImage_LoadFromMemory(FIF_BMP, mem.get(), FIF_LOAD_NOPIXELS), liberarDib);
    if (!cabecera) {
        error = "heightmap is not a BMP image";
        return std::nullopt;
    }
    int w = static_cast<int>(FreeImage_GetWidth(cabecera.get()));
    int h = static_cast<int>(FreeImage_GetHeight(cabecera.get()));
    unsigned bpp = FreeImage_GetBPP(cabecera.get());
    if (w <= 0 || h <= 0 || w > LADO_MAXIMO_MAPA || h > LADO_MAXIMO_MAPA) {
        error = "heightmap size " + std::to_string(w) + " x " + std::to_string(h) + " not supported";
        return std::nullopt;
    }
    // FreeImage_GetPixelIndex reads only palettised pixels of 1, 4 or 8 bits.
    if (bpp != 1 && bpp != 4 && bpp != 8) {
        error = "heightmap is not palettised (" + std::to_string(bpp) + " bits per pixel)";
        return std::nullopt;
    }
    // Loading the header moved the stream, so it must go back to the start for the full decode.
    FreeImage_SeekMemory(mem.get(), 0, SEEK_SET);
    std::unique_ptr<FIBITMAP, decltype(liberarDib)> dib(FreeImage_LoadFromMemory(FIF_BMP, mem.get(), 0), liberarDib);
    // The limits were checked on the header's figures and the grid is sized from them, so the
    // decoded picture has to agree with them.
    if (!dib || !FreeImage_HasPixels(dib.get()) || FreeImage_GetWidth(dib.get()) != static_cast<unsigned>(w) ||
        FreeImage_GetHeight(dib.get()) != static_cast<unsigned>(h) || FreeImage_GetBPP(dib.get()) != bpp) {
        error = "heightmap cannot be decoded";
        return std::nullopt;
    }
    Alturas grid(w, std::vector<float>(h));
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j) {
            BYTE index = 0;
            if (!FreeImage_GetPixelIndex(dib.get(), i, j, &index)) {
                error = "heightmap cannot be decoded";
                return std::nullopt;
            }
            grid[i][j] = colorToFloat(index, altMaxima);
        }
    // Set only after the whole grid is filled: on failure the caller's width and height keep their
    // values.
    width = w;
    height = h;
    return grid;
}

ModelController::Imagen ModelController::leerTexturaPNG(const std::string& path, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    if (!platform::readWholeFile(path, TAMANO_MAXIMO_TEXTURA, bytes, error))
        return Imagen(nullptr, FreeImage_Unload);
    Imagen imagen = texturaDePNG(bytes.data(), bytes.size(), error);
    // texturaDePNG does not know the path, so it is added here.
    if (!imagen)
        error = path + ": " + error;
    return imagen;
}

ModelController::Imagen ModelController::texturaDePNG(const std::uint8_t* data, std::size_t size, std::string& error)
{
    // The deleter is a plain function pointer, so even an empty Imagen has to be given one.
    Imagen imagen(nullptr, FreeImage_Unload);
    // An empty answer lets decoding go on, and leaves error empty on success. The pixel limit is
    // 2048 * 2048 = 4194304.
    error = platform::checkPng(data, size, LADO_MAXIMO_TEXTURA, std::uint64_t(LADO_MAXIMO_TEXTURA) * LADO_MAXIMO_TEXTURA);
    if (!error.empty())
        return imagen;
    std::unique_ptr<FIMEMORY, void (*)(FIMEMORY*)> mem(
        FreeImage_OpenMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size)), FreeImage_CloseMemory);
    if (mem)
        imagen.reset(FreeImage_LoadFromMemory(FIF_PNG, mem.get(), 0));
    // A stream that could not be opened also ends here, since imagen is still null. The reset
    // frees a bitmap that has no pixels, so the caller gets either a usable picture or null.
    if (!imagen || !FreeImage_HasPixels(imagen.get()) || !FreeImage_GetBits(imagen.get())) {
        imagen.reset();
        error = "the PNG picture cannot be decoded";
    }
    return imagen;
}
