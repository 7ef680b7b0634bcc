#pragma once
// A fresh temporary folder that is the working directory for the test's
// lifetime; the previous working directory comes back afterwards.
#include <filesystem>
#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// A fresh temporary folder without changing the working directory.
std::filesystem::path makeTempFolder(const std::string& prefix);
