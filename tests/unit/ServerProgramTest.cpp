// The built valkor-server program from the game folder: it finds its
// galaxy beside itself, serves on the port it is given and stops on SIGTERM.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "net/MessageTypes.h"
#include "net/NetFrame.h"
#include "support/BuildPaths.h"
#include "support/Command.h"

namespace {
// The built server sits in the game folder, beside the galaxy it loads.
const std::string kServerProgram = std::string(builtGameDir()) + "/valkor-server";

// Reads from `fd` until a line ends or five seconds pass.
std::string readLine(int fd) {
    std::string line;
    char c = 0;
    // Reading one byte at a time never takes bytes past the newline. A timeout or end of file
    // returns whatever was read so far.
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, 5000) > 0 && read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

// Reads exactly one frame from a connected socket, waiting up to 5 s.
bool readFrame(int fd, NetFrame& frame) {
    size_t got = 0;
    pollfd p{fd, POLLIN, 0};
    // recv may return part of a frame, so bytes are gathered until all kNetFrameSize have come. A
    // close or error (n <= 0) or a five-second silence gives false.
    while (got < frame.size() && poll(&p, 1, 5000) > 0) {
        const ssize_t n = recv(fd, frame.data() + got, frame.size() - got, 0);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return got == frame.size();
}
}  // namespace

TEST(ServerProgram, ServesTheShippedGalaxyUntilStopped) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child's stdout goes into the pipe, so the first line the server prints reaches
        // readLine.
        dup2(out[1], STDOUT_FILENO);
        // Port 0 lets the system pick a free port, which the server then reports on stdout.
        execl(kServerProgram.c_str(), kServerProgram.c_str(), "--port", "0", "--bind", "127.0.0.1", nullptr);
        // Reached only if exec fails. _exit skips the test framework's exit handlers in the child.
        _exit(127);
    }
    // Closing the parent's write end lets readLine see end of file if the child dies without
    // printing.
    close(out[1]);
    const std::string line = readLine(out[0]);
    close(out[0]);
    // The port is the text after the last colon, so a line ending ":41234" gives 41234.
    const size_t colon = line.rfind(':');
    ASSERT_NE(colon, std::string::npos) << line;
    const int port = std::stoi(line.substr(colon + 1));

    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    NetFrame frame{};
    EXPECT_TRUE(readFrame(fd, frame));
    EXPECT_EQ(frame[0], static_cast<uint8_t>(ServerMessage::VersionQuery));
    close(fd);

    // After SIGTERM, waitpid reaps the child, and the test expects a normal exit with status 0.
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(ServerProgram, RefusesBadStartsWithAReason) {
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    } cases[] = {
        {{"--port", "70000"}, 2, "not a port: 70000"},
        {{"--port"}, 2, "--port needs a value"},
        {{"--colour", "red"}, 2, "unknown option --colour"},
        {{"--galaxy", "/nonexistent/galaxy.txt"}, 1, "cannot open /nonexistent/galaxy.txt"},
    };
    // Each case expects its exit code (2 for bad options, 1 for a galaxy that cannot be opened)
    // and its message somewhere in the output.
    for (const auto& c : cases) {
        std::vector<std::string> command{kServerProgram};
        command.insert(command.end(), c.args.begin(), c.args.end());
        const CommandResult result = runCommand(command);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.says;
        EXPECT_NE(result.output.find(c.says), std::string::npos) << result.output;
    }
}
