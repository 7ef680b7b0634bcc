/*
 * Draws the galaxy map in immediate-mode OpenGL over the play view. drawGalaxyMap saves the
 * attribute groups it touches and sets an orthographic pixel space. It draws the frame, then
 * narrows the viewport to the frame's inner rectangle. Links, node glows and the ship's glow
 * follow, with map units scaled by the viewport height. It then restores the attributes and the
 * full viewport. The geometry comes from galaxyMapFrame, the same one the hover test projects
 * through.
 */
#include "world/GalaxyMapDraw.h"

#include <GL/glew.h>

#include "render/RendererSetup.h"

namespace {

// The corners go in order around the rectangle, so the same four vertices serve as a GL_LINE_LOOP
// outline or a GL_QUADS fill.
void rectangle(GLenum mode, float x0, float y0, float x1, float y1) {
    glBegin(mode);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
}

// The two outlines and the darkened inside that the map is drawn on.
void drawFrame(const GalaxyMapFrame& f, float w, float h) {
    glDisable(GL_TEXTURE_2D);
    glPushMatrix();
    glTranslatef(f.offsetX, f.offsetY, 0);
    glColor4f(1, 1, 1, 1);
    // Margins are shares of the view. On an 800x600 view an outer margin of 0.26 gives a loop from
    // (208, 156) to (592, 444), before the offset.
    for (const float m : {f.outer, f.inner}) rectangle(GL_LINE_LOOP, m * w, m * h, (1 - m) * w, (1 - m) * h);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0, 0, 0, 0.5f);
    // Half-alpha black over the inner rectangle darkens the scene behind the map.
    rectangle(GL_QUADS, f.inner * w, f.inner * h, (1 - f.inner) * w, (1 - f.inner) * h);
    glPopMatrix();
}

// Each end stops short of its node by a share of the link proportional to
// the node's size, so lines meet the glows rather than their centres.
void drawLinks(const GalaxyMap& map, float scale) {
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_LINES);
    // Each link is stored on one node only, so walking every node's list draws each stored link
    // once.
    for (int i = 0; i < map.nodeCount(); ++i) {
        const GalaxyNode& n = *map.nodeAt(i);
        for (int l = 0; l < n.linkCount; ++l) {
            const GalaxyNode* m = map.nodeAt(n.links[l]);
            if (m == nullptr) continue;
            const Vector3 along = n.position - m->position;
            // along is the whole link, so each end is cut back by 2*size of its length: a node of
            // size 0.05 loses a tenth of the link at its end.
            const Vector3 from = (n.position - along * (2 * n.size)) * scale;
            const Vector3 to = (m->position + along * (2 * m->size)) * scale;
            glVertex2f(from.x, from.y);
            glVertex2f(to.x, to.y);
        }
    }
    glEnd();
}

void glowSquare(const Vector3& centre, float half) {
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2f(centre.x - half, centre.y + half);
    glTexCoord2f(1, 1);
    glVertex2f(centre.x + half, centre.y + half);
    glTexCoord2f(1, 0);
    glVertex2f(centre.x + half, centre.y - half);
    glTexCoord2f(0, 0);
    glVertex2f(centre.x - half, centre.y - half);
    glEnd();
}

void nodeColour(const GalaxyNode& n) {
    // Hover takes precedence over the kind's colour, so the mark under the pointer stands out.
    if (n.hovered) {
        glColor4f(0.5f, 1, 1, 1);
    } else if (n.kind == 1) {
        glColor4f(0.5f, 1, 0.5f, 1);
    } else if (n.kind == 2) {
        glColor4f(0.5f, 0.5f, 1, 1);
    } else {
        glColor4f(0.5f, 0.5f, 0.5f, 1);
    }
}

}  // namespace

void drawGalaxyMap(const GalaxyMap& map, const GalaxyMapView& view, const Vector3& shipPosition,
                   const GalaxyMapArt& art) {
    // With no valid current node there is nothing to centre the ship's mark on, so nothing is
    // drawn.
    if (!map.currentNode || map.nodeAt(*map.currentNode) == nullptr) return;
    if (view.width <= 0 || view.height <= 0) return;
    const float w = static_cast<float>(view.width), h = static_cast<float>(view.height);
    const GalaxyMapFrame f = galaxyMapFrame(view);

    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT | GL_VIEWPORT_BIT | GL_CURRENT_BIT |
                 GL_TEXTURE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // glUseProgram exists only from GL 2.0, so the call is made only where GLEW reports that
    // version.
    if (GLEW_VERSION_2_0) glUseProgram(0);
    setOrthographic(view.width, view.height);
    drawFrame(f, w, h);

    // The whole view squeezed into the inner rectangle, centred and panned.
    glViewport(static_cast<GLint>(f.left), static_cast<GLint>(f.bottom), static_cast<GLsizei>(f.width),
               static_cast<GLsizei>(f.height));
    // The origin moves to the view's centre plus the pan. The viewport squeezes the whole view
    // into the inner rectangle, matching what projectGalaxyPoint computes for the hover test.
    glTranslatef(w / 2 + static_cast<float>(view.offsetX), h / 2 + static_cast<float>(view.offsetY), 0);
    drawLinks(map, h);

    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    // Blending by source colour instead of alpha lets dark texels leave the background and bright
    // ones cover it.
    glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR);
    glBindTexture(GL_TEXTURE_2D, *art.nodeGlow);
    for (int i = 0; i < map.nodeCount(); ++i) {
        const GalaxyNode& n = *map.nodeAt(i);
        nodeColour(n);
        // The glow's half-width is size * h, the same scale as the node's positions.
        glowSquare(n.position * h, n.size * h);
    }
    glBindTexture(GL_TEXTURE_2D, *art.shipGlow);
    glColor4f(0.2f, 0.2f, 1, 1);
    // The ship's glow has a fixed half-width of 0.05 * h, whatever the nodes' sizes.
    glowSquare(map.shipMark(shipPosition) * h, 0.05f * h);

    glPopAttrib();
    // The full viewport is set explicitly so later drawing uses the whole view.
    glViewport(0, 0, view.width, view.height);
}
