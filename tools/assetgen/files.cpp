/*
 * Writes files along with the folders they need, finds installed fonts, and keeps the table of
 * recipes. Both writeFile overloads go through writeBytes, which calls makeDirs on the parent
 * folder first, and copyFont joins fontPath to writeFile. Recipes enter the table through
 * registerRecipe during static initialisation and are looked up later by name.
 */
#include "assetgen.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace ag {

bool makeDirs(const std::string& path)
{
    std::string partial;
    for (size_t i = 0; i <= path.size(); ++i) {
        // The loop runs one step past the end so that the last part is made too: "a/b" makes "a",
        // then "a/b". For an absolute path partial is still empty at the leading slash, so nothing
        // is made there.
        if (i == path.size() || path[i] == '/') {
            if (!partial.empty() && mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
                std::fprintf(stderr, "assetgen: cannot make folder %s: %s\n", partial.c_str(), std::strerror(errno));
                return false;
            }
        }
        if (i < path.size())
            partial.push_back(path[i]);
    }
    return true;
}

static bool writeBytes(const std::string& path, const char* data, size_t size)
{
    size_t slash = path.find_last_of('/');
    // A file directly under the root has its slash at 0 and needs no folder.
    if (slash != std::string::npos && slash > 0 && !makeDirs(path.substr(0, slash)))
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so the check below also catches errors that appear only then,
    // besides a failed open or write.
    out.close();
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool writeFile(const std::string& path, const std::string& bytes)
{
    return writeBytes(path, bytes.data(), bytes.size());
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    return writeBytes(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string fontPath(FontFace face)
{
    static const char* const root = "/usr/share/fonts/truetype/";
    std::vector<std::string> choices;
    switch (face) {
    case FontFace::Sans: choices = {"liberation/LiberationSans-Regular.ttf", "dejavu/DejaVuSans.ttf"}; break;
    case FontFace::SansBold: choices = {"liberation/LiberationSans-Bold.ttf", "dejavu/DejaVuSans-Bold.ttf"}; break;
    case FontFace::SansSemiBold:
        choices = {"open-sans/OpenSans-Semibold.ttf", "open-sans/OpenSans-SemiBold.ttf", "liberation/LiberationSans-Bold.ttf",
                   "dejavu/DejaVuSans-Bold.ttf"};
        break;
    case FontFace::Mono: choices = {"liberation/LiberationMono-Regular.ttf", "dejavu/DejaVuSansMono.ttf"}; break;
    case FontFace::MonoBold: choices = {"liberation/LiberationMono-Bold.ttf", "dejavu/DejaVuSansMono-Bold.ttf"}; break;
    case FontFace::Serif: choices = {"liberation/LiberationSerif-Regular.ttf", "dejavu/DejaVuSerif.ttf"}; break;
    }
    // Last resort for each face, so a bold, mono or serif request can come back as plain DejaVu
    // Sans.
    choices.push_back("dejavu/DejaVuSans.ttf");
    for (const std::string& c : choices) {
        std::string p = root + c;
        if (access(p.c_str(), R_OK) == 0)
            return p;
    }
    return {};
}

bool copyFont(FontFace face, const std::string& dest)
{
    std::string src = fontPath(face);
    if (src.empty()) {
        std::fprintf(stderr, "assetgen: no installed font for %s (install fonts-liberation)\n", dest.c_str());
        return false;
    }
    std::ifstream in(src, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets the fail bit and ends up here with empty bytes.
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "assetgen: cannot read %s\n", src.c_str());
        return false;
    }
    return writeFile(dest, bytes);
}

static std::map<std::string, Recipe>& recipes()
{
    // Built on first use, because recipes register from static initialisers in other source files,
    // whose order is not fixed. A global map might not exist yet.
    static std::map<std::string, Recipe> all;
    return all;
}

bool registerRecipe(const char* name, Recipe recipe)
{
    // A second recipe with the same name replaces the first. The constant true result lets
    // ASSETGEN_RECIPE initialise a static with this call.
    recipes()[name] = recipe;
    return true;
}

Recipe findRecipe(const std::string& name);
std::vector<std::string> recipeNames();

Recipe findRecipe(const std::string& name)
{
    auto it = recipes().find(name);
    // An unknown name gives null, which the caller must check before calling.
    return it == recipes().end() ? nullptr : it->second;
}

std::vector<std::string> recipeNames()
{
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& r : recipes())
        names.push_back(r.first);
    return names;
}

} // namespace ag
