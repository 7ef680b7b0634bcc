#pragma once
// Runs a program from PATH and waits for it, capturing what it prints.
#include <string>
#include <vector>

struct CommandResult {
    int exitCode = -1;   // -1 when it could not be started or was killed
    std::string output;  // standard output and standard error together
};

CommandResult runCommand(const std::vector<std::string>& arguments);
