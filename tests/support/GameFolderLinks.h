#pragma once
// Links content folders of the built game folder into the working folder,
// so a test reads the shipped content where the game looks for it.
#include <filesystem>
#include <initializer_list>

#include "support/BuildPaths.h"

inline void linkGameFolders(std::initializer_list<const char*> folders) {
    const std::filesystem::path game = builtGameDir();
    for (const char* folder : folders)
        if (std::filesystem::exists(game / folder)) std::filesystem::create_directory_symlink(game / folder, folder);
}

// The map's ships, planets and pictures, and the campaign map from the sources.
inline void linkCampaignMap() {
    linkGameFolders({"Ships", "Models", "Planets", "Textures"});
    std::filesystem::create_directories("Levels");
    std::filesystem::copy_file(std::filesystem::path(sourceTreeDir()) / "data/Levels/missionMap.mission",
                               "Levels/missionMap.mission");
}
