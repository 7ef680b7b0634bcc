// The multiplayer game server: serves the galaxy file's systems on a TCP
// port until interrupted.
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "ServerOptions.h"
#include "SocketServer.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void requestStop(int) { stopRequested = 1; }

// The folder the program sits in: the game folder, with the ship files.
std::filesystem::path programFolder(const char* argv0) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::absolute(argv0) : self).parent_path();
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = parseServerOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::fprintf(stderr, "valkor-server: %s\nusage: valkor-server [--port N] [--galaxy FILE] [--bind ADDRESS]\n",
                     error.c_str());
        return 2;
    }
    const std::filesystem::path folder = programFolder(argv[0]);
    const std::string galaxyPath =
        options->galaxyPath.empty() ? (folder / "Galaxy" / "galaxy.txt").string() : options->galaxyPath;
    auto galaxy = readGalaxyFile(galaxyPath, error);
    if (!galaxy) {
        std::fprintf(stderr, "valkor-server: %s\n", error.c_str());
        return 1;
    }
    SocketServer server(std::move(*galaxy), readShipArmour(folder.string()));
    if (!server.listen(options->bindAddress, options->port, error)) {
        std::fprintf(stderr, "valkor-server: %s\n", error.c_str());
        return 1;
    }
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    std::signal(SIGPIPE, SIG_IGN);
    // Joins, leaves, kills, travels and refusals, one line each.
    server.core().setLog([](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    std::printf("valkor-server: listening on %s:%u\n", options->bindAddress.c_str(), server.port());
    std::fflush(stdout);
    while (!stopRequested) server.pollOnce(kIdleWaitMs);
    return 0;
}
