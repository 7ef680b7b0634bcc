// Writes every binary asset the game reads into the game folder given on the
// command line. The output depends only on this program, never on the clock
// or the machine, so two runs produce identical files.
#include <cstdio>
#include <string>

#include "Avatar.h"
#include "Billboards.h"
#include "CombatTextures.h"
#include "Effects.h"
#include "Fonts.h"
#include "HandWeaponTextures.h"
#include "MapTextures.h"
#include "KeyPictures.h"
#include "MenuTextures.h"
#include "MissionVoices.h"
#include "Models.h"
#include "Music.h"
#include "SpaceScenery.h"
#include "StatusBars.h"
#include "Textures.h"
#include "Voices.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen GAME_FOLDER\n");
        return 2;
    }
    const std::string root = argv[1];
    // The music is the slowest part: it runs on worker threads meanwhile.
    MusicJob music(root);
    music.start();
    bool ok = true;
    ok = writeInterfaceTextures(root) && ok;
    ok = writeMenuTextures(root) && ok;
    ok = writeKeyPictures(root) && ok;
    ok = writeStatusBars(root) && ok;
    ok = writeMapTextures(root) && ok;
    ok = writeEditorTextures(root) && ok;
    ok = writeFonts(root) && ok;
    ok = writeSoundEffects(root) && ok;
    ok = writeVoiceLines(root) && ok;
    ok = writeMissionVoices(root) && ok;
    ok = writeAvatar(root) && ok;
    ok = writeModels(root) && ok;
    ok = writeBillboards(root) && ok;
    ok = writeCombatTextures(root) && ok;
    ok = writeHandWeaponTextures(root) && ok;
    ok = writeSpaceScenery(root) && ok;
    ok = music.finish() && ok;
    if (!ok) {
        std::fprintf(stderr, "assetgen: some assets could not be written under %s\n", root.c_str());
        return 1;
    }
    return 0;
}
