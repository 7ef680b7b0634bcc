#pragma once
// Other players walking through the interior: one shared MD2 figure, posed
// for each avatar just before it is drawn, carrying its hand weapon at the
// figure's hand. The poses come from the multiplayer client; drawing only
// reads them.
#include <memory>
#include <span>

#include "math/Vector3.h"
#include "render/Md2Model.h"
#include "render/Texture.h"

class ObjModel;

inline constexpr const char* kAvatarModel = "Models/hero.md2";
inline constexpr const char* kAvatarSkin = "Models/texture.jpg";

// The figure and its skin, loaded with the interior's other drawing
// resources. The pose of `model` is a drawing cache, set per avatar.
struct AvatarArt {
    std::unique_ptr<Md2Model> model;
    TextureHandle skin;
    bool tried = false;  // a missing file is not looked for again
};

struct AvatarPose {
    Vector3 position;   // the body's, in interior units
    float yaw = 0.0f;   // radians
    float animTime = 0.0f;  // seconds into the walk
    ObjModel* weapon = nullptr;  // the hand weapon's model, none when empty-handed
};

// Loads the figure and its skin unless that was tried (GL context current).
void prepareAvatarArt(AvatarArt& art);
// Each avatar at its place: lowered to the floor, turned to its yaw and
// scaled from model units, its weapon at the hand.
void drawAvatars(const AvatarArt& art, std::span<const AvatarPose> avatars);
