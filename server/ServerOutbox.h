#pragma once
// Where the server core's frames go: the socket loop in the program, a
// recording fake in tests.
#include <cstdint>

#include "net/NetFrame.h"

using ConnectionId = uint32_t;

class ServerOutbox {
public:
    virtual ~ServerOutbox() = default;
    virtual void send(ConnectionId connection, const NetFrame& frame) = 0;
    // Ends the connection once what was sent before has gone out.
    virtual void close(ConnectionId connection) = 0;
};
