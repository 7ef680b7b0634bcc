#pragma once
// Sounds must really decode and play: OpenAL Soft gets a device that plays
// into nothing, unless the caller chose a configuration of their own.
#include <cstdlib>
#include <filesystem>
#include <fstream>

inline void useSilentAudioDevice() {
    if (std::getenv("ALSOFT_CONF")) return;
    const auto path = std::filesystem::temp_directory_path() / "valkor-bench-alsoft.conf";
    std::ofstream(path) << "[general]\ndrivers=null\n";
    ::setenv("ALSOFT_CONF", path.c_str(), 1);
}
