/*
 * Makes a uniquely named folder under the system temporary directory; TempFolder works inside it
 * for its lifetime, then restores the previous working directory and deletes the folder.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

std::filesystem::path makeTempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

TempFolder::TempFolder() : path_(makeTempFolder("valkor-test-")), previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(path_);
}

TempFolder::~TempFolder() {
    // Error codes keep the destructor from throwing.
    std::error_code error;
    std::filesystem::current_path(previous_, error);
    std::filesystem::remove_all(path_, error);
}
