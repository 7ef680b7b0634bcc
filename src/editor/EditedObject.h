#pragma once
// What kind of object the editor holds: found by looking the pointer up in
// the level's lists, one after the other, never by a run-time type test.
// Markers of ships and enemies also name their owner and their place in
// the owner's list.
#include "world/GameBase.h"

class Enemy;
class Ship;
class ShipInterior;
class SolarSystem;

enum class EditedKind {
    None,
    // solar system
    Ship, Billboard, Planet, Nebula, Node, Trigger, Sun, ShipGun, ShipExhaust, ShipBerth,
    // both
    Light,
    // interior
    Platform, Bloom, PickUp, Enemy, EnemyGun, EnemyExhaust, PilotMarker, ExitMarker, DockingArea,
    // an object in no list of the level
    Unknown,
};

struct EditedObject {
    EditedKind kind = EditedKind::None;
    GameBase* object = nullptr;
    Ship* ownerShip = nullptr;    // a ship marker's ship
    Enemy* ownerEnemy = nullptr;  // an enemy marker's enemy
    int index = -1;               // place in its list (the owner's list for a marker)
};

EditedObject findEdited(SolarSystem& level, GameBase* object);
EditedObject findEdited(ShipInterior& level, GameBase* object);

bool isShipMarker(EditedKind kind);
