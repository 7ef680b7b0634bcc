#pragma once
// Moves bytes between the socket and the client, once per tick: what came is
// handed to the client, what it queued goes out, and the socket's own news
// (the connection made or lost) becomes the client's.
#include "netplay/NetClient.h"
#include "platform/TcpConnector.h"

enum class LinkEvent { None, Connected, Failed };

// Reads what has come and reports a connection made or lost.
LinkEvent pumpConnection(TcpConnector& socket, NetClient& client);
// Sends whatever the client has queued.
void flushConnection(TcpConnector& socket, NetClient& client);
