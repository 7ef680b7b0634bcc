// Drawing a planet: its pictures, body, cloud shells and ring; the orbit ring.
#include <GL/glew.h>

#include <cmath>

#include "world/PlanetDraw.h"

#include "render/AdditiveBlend.h"
#include "render/Lighting.h"
#include "render/MaterialDraw.h"
#include "render/ObjModel.h"
#include "world/LevelObjects.h"
#include "world/PlanetTextures.h"

namespace {

constexpr float kCloudShellScale = 1.01f;
constexpr float kRingTiltDegrees = 30.0f;
constexpr int kOrbitSegments = 128;
constexpr float kTwoPi = 6.2831853f;

// The planet's picture goes on every material without a texture of its
// own. A sphere sent vertex by vertex every frame costs more than the rest
// of the scene, so the mesh is compiled once into the planet's own list.
void sendMesh(const ObjModel& model, TextureHandle picture) {
    for (const ObjMaterial& m : model.materials) {
        // A material uses its own texture only when one is flagged and loaded. Otherwise it uses
        // the planet picture, or the renderer's white texture if the picture did not load.
        const bool own = m.hasDiffuseTexture && m.diffuseTexture;
        glBindTexture(GL_TEXTURE_2D, own ? *m.diffuseTexture : (picture ? *picture : rendererState.whiteTexture));
        setMaterialColours(m);
        drawMaterialFaces(model, m, false);
    }
}

void drawMesh(const ObjModel& model, TextureHandle picture, uint32_t& list) {
    // The list is compiled on the first draw and replayed afterwards. The texture bindings are
    // recorded in it, so the picture in use at compile time stays.
    if (list == 0) {
        list = glGenLists(1);
        // When no list can be made, the mesh is sent directly and list stays 0, so the next call
        // tries again.
        if (list == 0) {
            sendMesh(model, picture);
            return;
        }
        glNewList(list, GL_COMPILE);
        sendMesh(model, picture);
        glEndList();
    }
    glCallList(list);
}

// Z is applied first in the call order, so vertices are turned about X first, then Y, then Z.
void rotateZyx(const Vector3& degrees) {
    glRotatef(degrees.z, 0, 0, 1);
    glRotatef(degrees.y, 0, 1, 0);
    glRotatef(degrees.x, 1, 0, 0);
}

}  // namespace

PlanetTextures::~PlanetTextures() {
    for (TextureHandle* t : {&planet, &cloudLayer, &cloudMask, &ring}) releaseTexture(*t);
    // A list of 0 was never made and is skipped.
    for (uint32_t list : {bodyList, cloudLayerList, cloudMaskList, ringList})
        if (list != 0) glDeleteLists(list, 1);
}

void loadPlanetTextures(Planet& p) {
    auto t = std::make_shared<PlanetTextures>();
    auto load = [](const std::string& path) { return path.empty() ? TextureHandle() : loadTexture(path); };
    t->planet = load(p.planetTexturePath);
    t->cloudLayer = load(p.cloudLayerPath);
    t->cloudMask = load(p.cloudMaskPath);
    t->ring = load(p.ringTexturePath);
    p.textures = std::move(t);
}

void drawPlanet(Planet& p) {
    // Textures load on the first draw, which needs a current GL context.
    if (!p.textures) loadPlanetTextures(p);
    PlanetTextures& t = *p.textures;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(p.position.x, p.position.y, p.position.z);
    rotateZyx(p.rotation);
    glScalef(p.scale.x, p.scale.y, p.scale.z);
    glEnable(GL_TEXTURE_2D);
    if (p.bodyModel != nullptr) drawMesh(*p.bodyModel, t.planet, t.bodyList);
    if (shaderActive() && rendererState.defaultNormalMap) {
        glActiveTextureARB(GL_TEXTURE1_ARB);
        glBindTexture(GL_TEXTURE_2D, *rendererState.defaultNormalMap);
        glActiveTextureARB(GL_TEXTURE0_ARB);
    }
    if (p.hasClouds && p.cloudModel != nullptr) {
        // The clouds turn half as far again as the body.
        rotateZyx(p.rotation * 0.5f);
        glEnable(GL_BLEND);
        glPushMatrix();
        // The shell is scaled up by 1% so it lies just outside the body's surface.
        glScalef(kCloudShellScale, kCloudShellScale, kCloudShellScale);
        if (t.cloudLayer) {  // darkens the body under the clouds
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
            drawMesh(*p.cloudModel, t.cloudLayer, t.cloudLayerList);
        }
        if (t.cloudMask) {  // adds the bright clouds
            glBlendFunc(GL_ONE, GL_ONE);
            drawMesh(*p.cloudModel, t.cloudMask, t.cloudMaskList);
        }
        glPopMatrix();
        glDisable(GL_BLEND);
    }
    if (p.hasRing && p.ringModel != nullptr) {
        // The ring tilt is fixed at 30 degrees about Z and then Y. It is applied after the cloud
        // rotation when clouds were drawn, because that rotation is outside the inner push and
        // pop.
        glRotatef(kRingTiltDegrees, 0, 0, 1);
        glRotatef(kRingTiltDegrees, 0, 1, 0);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        drawMesh(*p.ringModel, t.ring, t.ringList);
        glDisable(GL_BLEND);
    }
    glPopMatrix();
}

void drawOrbitRing(const Vector3& centre, float radius) {
    const AdditiveBlend additive(AdditiveBlend::DepthWrites::Keep);
    // The enables, blend settings and current colour changed below are saved here and restored by
    // the matching pop.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor4f(0, 0, 0.5f, 1);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < kOrbitSegments; ++i) {
        // Example: with 128 segments, i = 32 gives a = pi/2, the point at centre.x + radius on the
        // centre's y and z.
        const float a = kTwoPi * static_cast<float>(i) / kOrbitSegments;
        glVertex3f(centre.x + radius * std::sin(a), centre.y, centre.z + radius * std::cos(a));
    }
    glEnd();
    glPopAttrib();
}
