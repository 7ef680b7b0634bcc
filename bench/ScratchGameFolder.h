#pragma once
// The game folder seen through a folder of links that leaves out cfg/, so a
// run starts from the default settings and a new campaign, and what it
// writes there (settings, map progress) never touches the player's. It is
// the working directory while the object lives.
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

class ScratchGameFolder {
public:
    ScratchGameFolder(const std::string& name, const std::filesystem::path& gameFolder)
        : previous_(std::filesystem::current_path()) {
        namespace fs = std::filesystem;
        path_ = fs::temp_directory_path() / ("valkor-" + name + "-" + std::to_string(::getpid()));
        std::error_code error;
        fs::remove_all(path_, error);
        if (!fs::create_directories(path_, error)) return;
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::absolute(gameFolder), error)) {
            if (entry.path().filename() == "cfg") continue;
            fs::create_symlink(entry.path(), path_ / entry.path().filename(), error);
            if (error) return;
        }
        if (!error) fs::current_path(path_, error);
        ready_ = !error;
    }
    ~ScratchGameFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchGameFolder(const ScratchGameFolder&) = delete;
    ScratchGameFolder& operator=(const ScratchGameFolder&) = delete;

    bool ready() const { return ready_; }

private:
    std::filesystem::path previous_, path_;
    bool ready_ = false;
};
