// Drawing the campaign map: the routes, the nodes, the ships and the sun in
// 3D, then the labels of the nodes under the cursor and the cursor itself.
#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "game/CampaignMap.h"
#include "game/GameWorld.h"
#include "render/Lighting.h"
#include "render/FacingQuad.h"
#include "render/RendererSetup.h"
#include "render/SkyGeometry.h"
#include "render/SpaceScenery.h"
#include "render/TextLabel.h"
#include "render/TextureBind.h"
#include "space/Ship.h"
#include "space/SceneryDraw.h"

namespace {

// The sky box uses a nearer plane than the map, because it surrounds the eye closely.
constexpr float kNear = 10.0f, kFar = 10000.0f, kSkyNear = 1.0f;
constexpr float kRibbonHalfWidth = 7.5f;  // 15 across
constexpr float kMarkerHalfSize = 25.0f;
constexpr float kSunGlowHalfSize = 1050.0f;
constexpr float kLabelScale = 12.0f;
// A label box is this many pixels per character plus 10. A 10-character name gives a 131-pixel
// box.
constexpr float kLabelCharWidth = 12.1f;  // pixels per character of a label box

// A square facing the eye.
void facingSquare(const Vector3& centre, float h) {
    const ViewAxes view = currentViewAxes();  // read before glBegin: no queries inside it
    glBegin(GL_QUADS);
    facingQuadCorners(view, centre, h);
    glEnd();
}

void setSunLight(const Vector3& sun) {
    // Constant attenuation 1 with no linear or quadratic term lights every planet equally,
    // whatever its distance from the sun.
    glEnable(GL_LIGHT1);
    placeSunLightAt(sun);
    glLightf(GL_LIGHT1, GL_CONSTANT_ATTENUATION, 1.0f);
    glLightf(GL_LIGHT1, GL_LINEAR_ATTENUATION, 0.0f);
    glLightf(GL_LIGHT1, GL_QUADRATIC_ATTENUATION, 0.0f);
}

// Every planet's orbit around the sun, then the planets lit by it.
void drawPlanets(SolarSystem& map) {
    // A planet with a zero orbit radius, sitting on the sun, gets no ring.
    for (const auto& planet : map.planets)
        if (planet->orbitRadius > 0.0f) drawOrbitRing(map.sun.position, planet->orbitRadius);
    // Lighting is on only while the planets themselves are drawn.
    glEnable(GL_LIGHTING);
    for (const auto& planet : map.planets) drawPlanet(*planet);
    glDisable(GL_LIGHTING);
}

// Each route once, from the node with the smaller z; routes between nodes of
// equal z are flown but not drawn.
void drawLinks(const SolarSystem& map, const MapSprites& sprites) {
    bindTextureOrPlain(sprites.edge);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // With the depth test off, routes show over the planets and nebulae drawn before them.
    glDisable(GL_DEPTH_TEST);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    for (const auto& n : map.nodes)
        for (int k = 0; k < n->neighbourCount; ++k) {
            const MissionNode* m = n->neighbours[static_cast<size_t>(k)];
            // Skips null neighbours. The negated comparison also skips a NaN z.
            if (m == nullptr || !(m->position.z > n->position.z)) continue;
            // The ribbon's sideways half-width lies level, across the route, from the cross
            // product with world up.
            const Vector3 across = normalised(cross(m->position - n->position, Vector3{0.0f, 1.0f, 0.0f})) *
                                   kRibbonHalfWidth;
            // Corners a and b sit at n, and c and d at m. Texture u runs across the ribbon and v
            // along it.
            const Vector3 a = n->position - across, b = n->position + across;
            const Vector3 c = m->position + across, d = m->position - across;
            glBegin(GL_QUADS);
            glTexCoord2f(0, 0); glVertex3f(a.x, a.y, a.z);
            glTexCoord2f(1, 0); glVertex3f(b.x, b.y, b.z);
            glTexCoord2f(1, 1); glVertex3f(c.x, c.y, c.z);
            glTexCoord2f(0, 1); glVertex3f(d.x, d.y, d.z);
            glEnd();
        }
    glEnable(GL_DEPTH_TEST);
}

void drawNodes(const SolarSystem& map, const MapSprites& sprites) {
    bindTextureOrPlain(sprites.marker);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth writes are off so overlapping translucent markers blend instead of cutting each other,
    // while the depth test still applies.
    glDepthMask(GL_FALSE);
    for (const auto& node : map.nodes) {
        // Locked nodes are drawn half-bright red and open ones full red.
        glColor4f(node->locked ? 0.5f : 1.0f, 0.0f, 0.0f, 1.0f);
        for (int pass = 0; pass < 2; ++pass) facingSquare(node->position, kMarkerHalfSize);  // twice: brighter
    }
    glDepthMask(GL_TRUE);
}

void drawMapShips(SolarSystem& map) {
    glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
    map.drawShips();
    glDisable(GL_LIGHTING);
}

void drawSun(SolarSystem& map) {
    glDepthMask(GL_FALSE);
    // A soft wide glow first, then a brighter hard one over it, both of the same size.
    drawSceneryGlow(map, GlowTexture, map.sun.position, 0.8f, 0.8f, 0.6f, 0.3f, kSunGlowHalfSize);
    drawSceneryGlow(map, HardGlowTexture, map.sun.position, 1.0f, 1.0f, 0.8f, 0.6f, kSunGlowHalfSize);
    glDepthMask(GL_TRUE);
}

// Every node's window position, for the pointer tests of mapClick.
void projectNodes(SolarSystem& map) {
    // Reads the matrices in force when called, so this must come after the camera's gluLookAt and
    // before any later transform.
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (const auto& node : map.nodes) {
        GLdouble x = 0, y = 0, z = 0;
        // A failed or non-finite projection, or one beyond a million pixels, gets no real screen
        // position.
        if (gluProject(node->position.x, node->position.y, node->position.z, model, projection, viewport, &x, &y,
                       &z) != GL_TRUE || !std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6 ||
            std::fabs(y) > 1e6) {
            node->screenX = node->screenY = -100000;  // never under the cursor
            continue;
        }
        // Truncated toward zero to whole pixels.
        node->screenX = static_cast<int>(x);
        node->screenY = static_cast<int>(y);
    }
}

void box(float left, float bottom, float right, float top) {
    glBegin(GL_QUADS);
    glVertex2f(left, bottom);
    glVertex2f(right, bottom);
    glVertex2f(right, top);
    glVertex2f(left, top);
    glEnd();
}

// The labels of the nodes under the cursor and the map's cursor, in window pixels.
void drawMapOverlay(GameWorld& world) {
    const SolarSystem& solarSystem = world.solarSystem;
    const int viewportWidth = world.viewportWidth, viewportHeight = world.viewportHeight;
    // Window pixels with the origin bottom left, the same space as screenX, screenY and the
    // virtual cursor.
    setOrthographic(viewportWidth, viewportHeight);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The ring and the names go first, so the hover labels below draw over them.
    campaign::drawPlayerNodeAndNames(world);
    // findNode rather than destinationNode: an unknown id yields null here and no launch hint,
    // without changing the stored id.
    const MissionNode* destination = solarSystem.findNode(world.campaign.destinationNodeID);
    for (const auto& node : solarSystem.nodes) {
        if (!node->hovered) continue;
        const float x = static_cast<float>(node->screenX), y = static_cast<float>(node->screenY);
        const float width = kLabelCharWidth * static_cast<float>(node->missionName.size()) + 10.0f;
        glDisable(GL_TEXTURE_2D);
        glColor4f(1.0f, 0.0f, 0.0f, 0.8f);
        glBegin(GL_LINES);
        // A short leader line from below and to the left up to the node.
        glVertex2f(x - 15.0f, y - 30.0f);
        glVertex2f(x, y);
        glEnd();
        // The name box runs 12 pixels either side of the node, 24 in all.
        box(x, y - 12.0f, x + width, y + 12.0f);
        drawLabel(world.art.titleFont, node->missionName, x + 5.0f, y + 10.0f, 0, kLabelScale, 0, 0, 0);
        // Same condition as mapClick's launch: the destination node with a mission file of at
        // least four characters.
        if (node.get() == destination && node->missionFile.size() >= campaign::kMinFileLength) {
            const std::string launch = "Click To Launch";
            const float launchWidth = kLabelCharWidth * static_cast<float>(launch.size()) + 10.0f;
            glDisable(GL_TEXTURE_2D);
            glColor4f(1.0f, 0.0f, 0.0f, 0.8f);
            box(x, y - 25.0f, x + launchWidth, y - 12.0f);
            // 0.3 + 0.7·sin swings from -0.4 to 1 and is clamped at 0, so the text pulses and
            // stays black for part of each cycle.
            const float grey = std::max(0.0f, 0.3f + 0.7f * std::sin(20.0f * solarSystem.levelClock));
            drawLabel(world.art.titleFont, launch, x + 5.0f, y - 13.0f, 0, 10.0f, grey, grey, grey);
        }
    }
    // The map's own cursor.
    const float cx = static_cast<float>(world.pointer.VirtualCursor.x), cy = static_cast<float>(world.pointer.VirtualCursor.y);
    glDisable(GL_TEXTURE_2D);
    glLineWidth(2);
    glColor4f(0.5f, 0.5f, 1.0f, 1.0f);
    glBegin(GL_LINES);
    glVertex2f(cx - 10, cy);
    glVertex2f(cx + 10, cy);
    glVertex2f(cx, cy - 10);
    glVertex2f(cx, cy + 10);
    glEnd();
    glLineWidth(1);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace

void GameWorld::drawMapView() {
    setPerspective(FOV, viewportWidth, viewportHeight, kNear, kFar);
    glDisable(GL_LIGHTING);
    if (!editorActive) {
        const Vector3 eye = campaign.mapCamera.eye, at = campaign.mapCamera.lookAt();
        // The sky box is small and centred on the eye: it needs a near
        // plane closer than the map's.
        setPerspective(FOV, viewportWidth, viewportHeight, kSkyNear, kFar);
        // The sky is drawn first around the eye, with the near plane of 1.
        gluLookAt(eye.x, eye.y, eye.z, at.x, at.y, at.z, 0.0, 1.0, 0.0);
        sceneryOf(solarSystem).drawSky();
        // The map's own near plane is set again and the camera reapplied before anything on the
        // map is drawn or projected.
        setPerspective(FOV, viewportWidth, viewportHeight, kNear, kFar);
        gluLookAt(eye.x, eye.y, eye.z, at.x, at.y, at.z, 0.0, 1.0, 0.0);
        // Projected before any drawing, so the overlay's labels and the next mapClick's hit tests
        // use this frame's view.
        projectNodes(solarSystem);
        setSunLight(solarSystem.sun.position);
        drawPlanets(solarSystem);
        drawLevelNebulae(solarSystem);
        // The order sets what covers what: routes over planets and nebulae, markers over routes,
        // then ships, then the sun's glow last.
        drawLinks(solarSystem, campaign.mapSprites);
        drawNodes(solarSystem, campaign.mapSprites);
        drawMapShips(solarSystem);
        drawSun(solarSystem);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        drawMapOverlay(*this);
    } else {
        drawEditorView();
    }
    // The general overlay and the menu draw in both the map and editor views.
    drawOverlay();
    if (menuOpen) {
        drawMenu();
        drawCrossCursor();
    }
}

void campaign::loadMapSprites(MapSprites& sprites) {
    // The flag keeps the textures from loading a second time. The first call needs a current GL
    // context.
    if (sprites.loaded) return;
    sprites.edge = loadTexture("Textures/edge.png");
    sprites.marker = loadTexture("Textures/missionMarker.png");
    sprites.loaded = true;
}
