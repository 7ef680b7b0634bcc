/*
 * Folder helpers on std::filesystem with error codes, so nothing throws. enterExecutableFolder
 * reads /proc/self/exe and does nothing when that or its parent path is unavailable.
 */
#include "platform/Folders.h"

#include <filesystem>
#include <system_error>

bool makeFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return !error && std::filesystem::is_directory(path, error);
}

void enterExecutableFolder() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !executable.has_parent_path()) return;
    std::filesystem::current_path(executable.parent_path(), error);
}
