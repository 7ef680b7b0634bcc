/*
 * Moves bytes between the socket and the client, reading at most room() bytes per poll so
 * receiveBytes() takes them all.
 */
#include "netplay/NetConnection.h"

LinkEvent pumpConnection(TcpConnector& socket, NetClient& client) {
    if (socket.status() == TcpStatus::Closed) return LinkEvent::None;
    std::vector<uint8_t> received;
    const TcpStatus status = socket.poll(received, client.room());
    LinkEvent event = LinkEvent::None;
    // Open is reported once, since connectionMade() moves the stage past Connecting.
    if (status == TcpStatus::Open && client.stage() == NetStage::Connecting) {
        client.connectionMade();
        event = LinkEvent::Connected;
    }
    // What arrived before a close is still read: a refusal comes that way.
    if (!received.empty()) client.receiveBytes(received);
    if (status != TcpStatus::Failed) return event;
    // A failure before the connection was made is Unreachable; after it, Lost.
    client.connectionFailed(client.stage() == NetStage::Connecting ? NetFailure::Unreachable : NetFailure::Lost);
    return LinkEvent::Failed;
}

void flushConnection(TcpConnector& socket, NetClient& client) {
    const std::vector<uint8_t> bytes = client.takeOutgoing();
    // The queue is emptied even when the socket is not open, so those frames are dropped.
    if (bytes.empty() || socket.status() != TcpStatus::Open) return;
    socket.write(bytes);
    std::vector<uint8_t> none;
    socket.poll(none, 0);
}
