// assetgen GAME FOLDER: writes the assets of GAME into FOLDER.
#include "assetgen.h"

#include <cstdio>

namespace ag {
// An unknown name has to give an empty Recipe, since main tests the result before calling it.
Recipe findRecipe(const std::string& name);
std::vector<std::string> recipeNames();
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetgen GAME FOLDER\n");
        return 2;
    }
    ag::Recipe recipe = ag::findRecipe(argv[1]);
    if (!recipe) {
        std::fprintf(stderr, "assetgen: no recipe for %s; known:", argv[1]);
        for (const std::string& n : ag::recipeNames())
            std::fprintf(stderr, " %s", n.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    std::string dir = argv[2];
    // Recipes append relative paths straight onto dir, so it must end in a slash: "out" becomes
    // "out/".
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    // The recipe runs only once makeDirs has succeeded.
    if (!ag::makeDirs(dir) || !recipe(dir)) {
        std::fprintf(stderr, "assetgen: making the assets of %s failed\n", argv[1]);
        return 1;
    }
    return 0;
}
