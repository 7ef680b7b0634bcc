#pragma once
// The interior as the play view shows it around the player: its lights, the
// visible platforms, the pick-ups, the enemies, the glow sprites, the
// projectiles, the enemies' shield bubbles and the weapon in the hand.
// Hidden platforms, pick-ups, enemies and glows are left out by their
// occlusion queries, answered one frame late.
#include <span>

#include "interior/AvatarDraw.h"
#include "interior/EnemyDraw.h"
#include "interior/HandWeaponDraw.h"
#include "interior/PanelDraw.h"
#include "math/Vector3.h"
#include "render/Texture.h"

class ShipInterior;
struct HandWeaponMotion;

struct InteriorDrawState {
    TextureHandle glowTexture;  // the blooms' sprite
    PanelDrawState panel;       // the terminal's screen
    HandWeaponArt weaponArt;    // the hand weapons' projectiles and flashes, the enemies' guns' too
    EnemyArt enemyArt;          // the enemies' death flash and shield bubble
    AvatarArt avatarArt;        // other players walking through the interior
};

// Where the play view looks from, and the switches that change the drawing.
struct InteriorView {
    Vector3 eye;
    Vector3 viewDirection{0.0f, 0.0f, 1.0f};  // unit
    bool queriesEnabled = false;               // the occlusion setting (off: everything draws every frame)
    bool flashlightOn = false;
    // The hand weapon's second view angle (radians): the flashlight beam
    // sways up with it as the weapon moves.
    float flashlightSway = 0.0f;
    // The player's weapons: the projectiles of every one of them fly on
    // after a switch, so all of them are drawn.
    std::span<const HandWeapon> weapons;
    // The weapon in the hand and the body's motion that moves it; null
    // while no weapon is held (in the seat).
    const HandWeapon* heldWeapon = nullptr;
    const HandWeaponMotion* weaponMotion = nullptr;
    // Other players on foot in this interior.
    std::span<const AvatarPose> avatars;
};

// Light 0 as the flashlight (or off) and GL lights 1..7 from the interior's
// lights. Call after the camera is set.
void applyInteriorLights(ShipInterior& interior, const InteriorView& view);
// Draws the play-view passes with the current camera. Only GL state and the
// objects' query answers change.
void drawInteriorPlay(ShipInterior& interior, const InteriorDrawState& state, const InteriorView& view);
// The weapon in the hand over everything drawn so far: clears the depth
// buffer first. Nothing without a held weapon.
void drawInteriorHandWeapon(ShipInterior& interior, const InteriorDrawState& state, const InteriorView& view);
// Loads what the drawing needs (GL context current), unless it is loaded;
// the panel texture exists afterwards, to be handed to the interior's reader.
void prepareInteriorDrawState(InteriorDrawState& state);
// Loads the weapons' textures (GL context current).
void prepareInteriorWeapons(InteriorDrawState& state, std::span<const HandWeapon> weapons);
// Loads the textures of the interior's enemies' guns (GL context current).
void prepareInteriorEnemies(InteriorDrawState& state, const ShipInterior& interior);
// Forgets the GL names of a context that is gone.
void releaseInteriorDrawState(InteriorDrawState& state);
