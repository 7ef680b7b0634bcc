#pragma once
// Makes the built game folder the working directory for a test's lifetime,
// so the shipped content is read as the game reads it.
#include <filesystem>

#include "support/BuildPaths.h"

inline const std::filesystem::path kGame = builtGameDir();

class InGameFolder {
public:
    InGameFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(kGame); }
    ~InGameFolder() { std::filesystem::current_path(previous_); }
    InGameFolder(const InGameFolder&) = delete;
    InGameFolder& operator=(const InGameFolder&) = delete;

private:
    std::filesystem::path previous_;
};
