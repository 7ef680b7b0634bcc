#pragma once
// Drawing the hand weapons: the view model in the player's hand with its
// muzzle flash, and every weapon's projectiles in the interior with their
// bursts. Drawing only reads: the textures come from the art loaded with
// the interior, the view model from the interior's model cache.
#include <string>
#include <utility>
#include <vector>

#include "interior/HandWeapon.h"
#include "math/Vector3.h"
#include "render/Texture.h"

class ObjModel;
struct HandWeaponMotion;

// The weapons' textures by file name, loaded when an interior is read.
struct HandWeaponArt {
    std::vector<std::pair<std::string, TextureHandle>> textures;

    // The texture loaded for path; a null handle for none.
    TextureHandle find(const std::string& path) const;
};

// Loads the weapon's textures that the art does not hold yet (GL context
// current). A file that is missing stays a null handle and is drawn plain.
void prepareHandWeaponArt(HandWeaponArt& art, const HandWeapon& weapon);

// The model units the hand weapons are built in, per unit of eye space.
inline constexpr float kViewModelScale = 0.02f;

// Where the view model's grip sits in eye space (before the 0.02 scale):
// the hand offset, the walking bob or the resting sway, and the lowering,
// raising and recoil offsets.
Vector3 handWeaponPlace(const HandWeapon& weapon, const HandWeaponMotion& motion);

// The weapon in the hand, in eye space, over a cleared depth buffer: the
// caller clears it so the weapon never sinks into a wall. With its muzzle
// flash while the last shot's flash lasts. A null model draws only the flash.
void drawHandWeapon(const HandWeapon& weapon, const HandWeaponMotion& motion, ObjModel* viewModel,
                    const HandWeaponArt& art);

// The weapon's projectiles in flight and their bursts, with the world
// camera set; streaks and glows turn towards eye. Additive, depth-tested,
// writing no depth.
void drawProjectiles(const HandWeapon& weapon, const Vector3& eye, const HandWeaponArt& art);

// The flashlight's faint beam from the weapon forward, in eye space,
// depth-tested against the interior so walls cut it short.
void drawFlashlightBeam(const HandWeapon& weapon, const HandWeaponMotion& motion, const HandWeaponArt& art);
