// Drawing the level's nebulae: additive, camera-facing puffs under fog.
#include <GL/glew.h>

#include <algorithm>

#include "render/AdditiveBlend.h"
#include "render/Lighting.h"
#include "render/SpaceScenery.h"
#include "space/SceneryDraw.h"
#include "space/SolarSystem.h"

namespace {

// Used only when the level has no sun, as the multiplier from nebula colour to material colour.
constexpr float kUnlitMaterialBoost = 5.0f;  // material = 5 x colour when the level has no sun
constexpr float kNebulaShininess = 100.0f;

// A unit square from -1 to 1, so scaling by a puff size s gives a square 2s wide. The caller sets
// the normal.
void puffQuad() {
    glBegin(GL_TRIANGLE_FAN);
    glTexCoord2f(0, 0);
    glVertex3f(-1, -1, 0);
    glTexCoord2f(0, 1);
    glVertex3f(-1, 1, 0);
    glTexCoord2f(1, 1);
    glVertex3f(1, 1, 0);
    glTexCoord2f(1, 0);
    glVertex3f(1, -1, 0);
    glEnd();
}

}  // namespace

// Moves to the nebula's position and builds one billboard matrix. For each puff it then overwrites
// only the translation entries 12 to 14 with the puff's offset, so every puff faces the camera at
// its own place. The loop stops at the smaller of puffCount and the stored positions.
void drawNebula(const Nebulae& nebula) {
    glPushMatrix();
    glTranslatef(nebula.position.x, nebula.position.y, nebula.position.z);
    float billboard[16];
    billboardMatrix({}, billboard);
    glNormal3f(0, 0, 1);
    const int n = std::min<int>(nebula.puffCount, static_cast<int>(nebula.puffPositions.size()));
    for (int i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        glColor4f(nebula.colour.x, nebula.colour.y, nebula.colour.z, nebula.puffAlphas[k]);
        billboard[12] = nebula.puffPositions[k].x;
        billboard[13] = nebula.puffPositions[k].y;
        billboard[14] = nebula.puffPositions[k].z;
        glPushMatrix();
        glMultMatrixf(billboard);
        const float s = nebula.puffSizes[k];
        glScalef(s, s, s);
        puffQuad();
        glPopMatrix();
    }
    glPopMatrix();
}

void drawLevelNebulae(SolarSystem& level) {
    if (level.nebulae.empty()) return;
    const TextureHandle puff = sceneryOf(level).puffTexture();
    if (!puff) return;  // without the puff picture the cloud would be a heap of squares
    useLightingProgram(false);  // the fixed pipeline applies the fog
    const AdditiveBlend additive;
    // Saves the enable, blend, depth, current colour and lighting state, materials included, so
    // popping at the end undoes every change below.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, *puff);
    glEnable(GL_FOG);
    glDisable(GL_COLOR_MATERIAL);
    // With a sun, lighting is off and glColor sets each puff's colour. Without one, lighting is
    // on, and because GL_COLOR_MATERIAL is off, the material set below from the colour is what
    // lights the puffs.
    if (level.useSun) glDisable(GL_LIGHTING);
    else glEnable(GL_LIGHTING);
    for (const auto& nebula : level.nebulae) {
        if (!level.useSun) {
            const Vector3 c = nebula->colour * kUnlitMaterialBoost;
            const GLfloat material[4] = {c.x, c.y, c.z, 1};
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, material);
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, material);
            glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, material);
            glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, kNebulaShininess);
        }
        drawNebula(*nebula);
    }
    glPopAttrib();
}
