/*
 * Reads, extends and rewrites the platform list, where each name is the first word of a line and
 * each write goes through writeFileAtomically; appendPlatformModel reads the list back first so an
 * entry already present is not added twice.
 */
#include "editor/PlatformList.h"

#include <fstream>
#include <sstream>

#include "platform/AtomicFile.h"

std::vector<std::string> readPlatformNames(std::istream& in) {
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        // A line longer than the reader's buffer comes in several pieces.
        for (size_t start = 0; start == 0 || start < line.size(); start += kPlatformListLineLength) {
            std::istringstream piece(line.substr(start, kPlatformListLineLength));
            std::string word;
            piece >> word;
            names.push_back(word);
        }
    }
    return names;
}

std::vector<std::string> readPlatformNames(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {};
    return readPlatformNames(in);
}

std::string platformButtonName(const std::string& modelPath) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    std::string name = modelPath.substr(modelPath.find_last_of('/') + 1);
    return name.substr(name.find_last_of('\\') + 1);
}

bool appendPlatformModel(const std::string& listPath, const std::string& chosenFile) {
    const std::string entry = "Models/" + platformButtonName(chosenFile);
    std::string text;
    if (std::ifstream in(listPath); in) {
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    for (const std::string& name : readPlatformNames(listPath))
        if (name == entry) return true;
    // A last line without its newline is closed first so the entry starts a line of its own.
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += entry + "\n";
    return writeFileAtomically(listPath, text);
}

bool writePlatformList(const std::string& listPath, const std::vector<std::string>& modelNames) {
    std::string text;
    for (const std::string& name : modelNames) text += name + "\n";
    return writeFileAtomically(listPath, text);
}
