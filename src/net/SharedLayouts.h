#pragma once
// Layouts the server sends back with the sender's player id replaced by its
// slot: the remote dock state (49) and the remote seat change (72) share
// every offset with the client's own messages.
#include "net/ClientMessages.h"
#include "net/FrameFields.h"

void putDockState(NetFrame& f, const DockState& m);
DockState readDockState(FrameReader& r);
void putSeatChange(NetFrame& f, const SeatChange& m);
SeatChange readSeatChange(FrameReader& r);
