// Writes every binary asset the game reads into the game folder given on the
// command line. The output depends only on this program, never on the clock
// or the machine, so two runs produce identical files.
#include <cstdio>
#include <string>

#include "MenuTextures.h"
#include "Textures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen GAME_FOLDER\n");
        return 2;
    }
    const std::string root = argv[1];
    bool ok = true;
    ok = writeInterfaceTextures(root) && ok;
    ok = writeMenuTextures(root) && ok;
    if (!ok) {
        std::fprintf(stderr, "assetgen: some assets could not be written under %s\n", root.c_str());
        return 1;
    }
    return 0;
}
