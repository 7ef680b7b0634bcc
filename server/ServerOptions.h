#pragma once
// valkor-server [--port N] [--galaxy FILE] [--bind ADDRESS]
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ServerOptions {
    uint16_t port = 3000;
    std::string galaxyPath;  // empty: Galaxy/galaxy.txt beside the program
    std::string bindAddress = "0.0.0.0";
};

// Nothing, with `error` set, for an unknown option or a bad value.
std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& args, std::string& error);
