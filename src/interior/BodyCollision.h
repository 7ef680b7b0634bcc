#pragma once
// The walking collision: a body's box against the collision meshes of the
// interior's platforms. It only finds contacts (ground height, wall
// push-backs, ladder touch); the body tick decides what they do.
#include <memory>
#include <vector>

#include "world/PlayerBase.h"

class Platform;

using PlatformList = std::vector<std::unique_ptr<Platform>>;

// Clears the contacts, tests every platform in list order, and lets go of a
// ladder when no wall was touched.
void collideBody(playerBase& body, const PlatformList& platforms);

// The contacts of one platform, added to what the body found so far.
void collideWithPlatform(playerBase& body, const Platform& platform);

// Whether the body's box at its position and the platform's box at its
// position overlap on every axis; touching counts.
bool boxesTouch(const playerBase& body, const Platform& platform);
