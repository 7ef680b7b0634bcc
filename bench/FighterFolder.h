#pragma once
// A fighter-sized closed box model and a ship file using it, in a folder of
// their own that stays the working directory while the folder exists.
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

class FighterFolder {
public:
    // shipFile: the text of "Ships/fighter.ship".
    FighterFolder(const std::string& name, const std::string& shipFile)
        : previous_(std::filesystem::current_path()) {
        namespace fs = std::filesystem;
        path_ = fs::temp_directory_path() / ("valkor-" + name + "-" + std::to_string(::getpid()));
        fs::create_directories(path_ / "Models");
        fs::create_directories(path_ / "Ships");
        std::ofstream obj(path_ / "Models/fighter.obj");
        for (int i = 0; i < 8; ++i)
            obj << "v " << (i & 1 ? 5 : -5) << ' ' << (i & 2 ? 2 : -2) << ' ' << (i & 4 ? 6 : -6) << '\n';
        obj << "vt 0 0\nvn 0 0 1\n";
        const int faces[][3] = {{1, 3, 4}, {1, 4, 2}, {5, 6, 8}, {5, 8, 7}, {1, 2, 6}, {1, 6, 5},
                                {3, 7, 8}, {3, 8, 4}, {1, 5, 7}, {1, 7, 3}, {2, 4, 8}, {2, 8, 6}};
        for (const auto& f : faces) obj << "f " << f[0] << "/1/1 " << f[1] << "/1/1 " << f[2] << "/1/1\n";
        obj.close();
        std::ofstream(path_ / "Ships/fighter.ship") << shipFile;
        fs::current_path(path_);
    }
    ~FighterFolder() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FighterFolder(const FighterFolder&) = delete;
    FighterFolder& operator=(const FighterFolder&) = delete;

private:
    std::filesystem::path previous_, path_;
};
