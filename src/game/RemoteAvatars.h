#pragma once
// The other players the interior view shows walking: those the server put
// aboard the local player's ship and on foot.
#include <vector>

#include "interior/AvatarDraw.h"

class GameWorld;

std::vector<AvatarPose> remoteAvatarPoses(const GameWorld& world);
