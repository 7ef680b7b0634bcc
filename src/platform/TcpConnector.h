#pragma once
// A TCP connection to the game server that only moves bytes. Connecting
// never blocks: start() begins it and each poll() looks once whether it has
// been made, so the window stays live while a far or silent host is tried.
// POSIX sockets here; another system implements the same few calls.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class TcpStatus { Closed, Connecting, Open, Failed };

// "host" or "host:port"; the port defaults to `defaultPort`. False for a
// port that is not a number from 1 to 65535 or an empty host.
bool splitHostPort(const std::string& text, uint16_t defaultPort, std::string& host, uint16_t& port);

class TcpConnector {
public:
    // A connection that is not made within this long fails.
    static constexpr int kConnectTimeoutMs = 10000;

    TcpConnector() = default;
    ~TcpConnector() { close(); }
    TcpConnector(const TcpConnector&) = delete;
    TcpConnector& operator=(const TcpConnector&) = delete;

    // Begins connecting to a numeric address or a host name (looked up at
    // once: names of the local network resolve quickly). False, with
    // error() set, when it cannot even begin.
    bool start(const std::string& host, uint16_t port);
    // Advances a connection being made; on an open one reads what has come,
    // at most `room` bytes, into `received`, and writes as much of the
    // pending output as the socket takes.
    TcpStatus poll(std::vector<uint8_t>& received, size_t room);
    // Queues bytes to send; they leave on the next polls.
    void write(std::span<const uint8_t> bytes);
    void close();

    TcpStatus status() const { return status_; }
    const std::string& error() const { return error_; }
    size_t pendingOutput() const { return output_.size(); }

private:
    void fail(const std::string& why);
    bool finishConnect();

    int fd_ = -1;
    TcpStatus status_ = TcpStatus::Closed;
    std::string error_;
    std::vector<uint8_t> output_;
    int64_t deadlineMs_ = 0;
};
