#pragma once
// "Levels/platformList.txt": the models an interior is built from, one a
// line; line i is the model of platform number i + 1. The editor's platform
// buttons are named after them, and an imported model is added at the end.
#include <istream>
#include <string>
#include <vector>

inline constexpr const char* kPlatformListPath = "Levels/platformList.txt";
inline constexpr size_t kPlatformListLineLength = 254;  // characters a line holds

// The first word of every line; a missing file gives none. An over-long
// line is read in pieces of the line length, each piece a line of its own.
std::vector<std::string> readPlatformNames(std::istream& in);
std::vector<std::string> readPlatformNames(const std::string& path);

// What a button shows: the name after its last "/", then after its last "\".
std::string platformButtonName(const std::string& modelPath);

// Replaces the list with these model names, one a line, whole or not at
// all. False when it could not be written.
bool writePlatformList(const std::string& listPath, const std::vector<std::string>& modelNames);

// Adds "Models/<file name>" (the chosen file's name without its folders)
// at the end of the list unless the list has it already; the list is
// replaced whole or not at all. False when it could not be written.
bool appendPlatformModel(const std::string& listPath, const std::string& chosenFile);
