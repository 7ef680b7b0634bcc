// The interior's lights for a frame: the flashlight on light 0 and the
// placed lights on 1..7.
#include <GL/glew.h>

#include <cmath>

#include "interior/InteriorDraw.h"
#include "interior/ShipInterior.h"
#include "render/Lighting.h"
#include "world/LevelLightsDraw.h"

namespace {

constexpr float kFlashlightAttenuation = 0.0005f;
constexpr float kFlashlightSway = 0.05f;

// A spot from the eye along the look, lifted a little as the hand weapon
// sways. The lamp is at the eye rather than on the surface ahead of the
// weapon: no depth is read back.
void applyFlashlight(const InteriorView& view) {
    if (!view.flashlightOn) {
        setLightSwitch(0, false);
        return;
    }
    const Vector3& d = view.viewDirection;
    const GLfloat direction[3] = {d.x, d.y + kFlashlightSway * std::fabs(std::sin(view.flashlightSway)), d.z};
    const GLfloat position[4] = {view.eye.x, view.eye.y, view.eye.z, 1.0f};
    const GLfloat diffuse[4] = {1.0f, 1.0f, 0.85f, 1.0f};
    glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, kFlashlightAttenuation);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, direction);
    setLightSwitch(0, true);
}

}  // namespace

void applyInteriorLights(ShipInterior& interior, const InteriorView& view) {
    applyFlashlight(view);
    applyPlacedLights(interior, view.eye, view.viewDirection, false);
}
