#include "interior/AvatarDraw.h"

#include <GL/glew.h>

#include "render/ObjModel.h"

namespace {
constexpr float kFloorDrop = 2.0f;       // the body's position is at its middle
constexpr float kModelScale = 0.035f;    // model units per interior unit
constexpr float kDegreesPerRadian = 57.296f;
constexpr float kFacing = 90.0f;         // the figure faces +x; a body at yaw 0 faces +z
}  // namespace

void prepareAvatarArt(AvatarArt& art) {
    if (art.tried) return;
    art.tried = true;
    art.model = std::make_unique<Md2Model>();
    art.model->load(kAvatarModel, Md2Model::smoothed);
    art.skin = loadTexture(kAvatarSkin);
}

void drawAvatars(const AvatarArt& art, std::span<const AvatarPose> avatars) {
    if (!art.model || !art.model->loaded() || avatars.empty()) return;
    Md2Model& model = *art.model;
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_NORMALIZE);
    glColor4f(1, 1, 1, 1);
    for (const AvatarPose& avatar : avatars) {
        glBindTexture(GL_TEXTURE_2D, art.skin ? *art.skin : 0);
        model.setTime(avatar.animTime);
        glPushMatrix();
        glTranslatef(avatar.position.x, avatar.position.y - kFloorDrop, avatar.position.z);
        glRotatef(avatar.yaw * kDegreesPerRadian - kFacing, 0, 1, 0);
        glScalef(kModelScale, kModelScale, kModelScale);
        model.draw();
        if (avatar.weapon != nullptr) {
            // The hand moves with the walk, so it is found in each pose.
            const Vector3 at = model.triangleAnchor(model.findHandTriangle());
            glTranslatef(at.x, at.y, at.z);
            avatar.weapon->draw();
        }
        glPopMatrix();
    }
    glPopAttrib();
}
