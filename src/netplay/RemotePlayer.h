#pragma once
// Another player in the same game, as this client mirrors it: its name and
// kills, the ship it flies (by id, so a ship the level takes away leaves no
// dangling pointer) and its body when it walks.
#include <cstdint>
#include <string>

#include "config/Controls.h"
#include "math/Vector3.h"
#include "net/NetFrame.h"

// The on-foot state of a remote player: what its last OnFootState said,
// carried forward by its velocity between messages.
struct RemoteBody {
    Vector3 position, velocity;
    float yaw = 1.57f, pitch = 0.0f;  // radians; the pilot seat faces +x
    int32_t weapon = 0;               // 0 the laser pistol, 1 the plasma gun, 2 the chain gun
    float ammo = 0.0f;
    float walkSeconds = 0.0f;  // the avatar's animation clock: runs while it moves
};

struct RemotePlayer {
    std::string name;
    int32_t kills = 0;
    PlayerActivity activity = Piloting;
    int16_t shipId = -1;  // -1: no ship
    // The flags of its last state, held until the next: they fly its ship
    // every tick in between as the local player's keys fly the local one.
    ControlFlags controls;
    RemoteBody body;
    bool aboard = false;  // inside the local player's ship
};
