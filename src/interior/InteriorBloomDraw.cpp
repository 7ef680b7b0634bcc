// The interior's glow sprites: additive camera-facing squares. With queries
// a glow follows its centre: seen last frame, it shines through whatever
// stands in front of its square; hidden, it is not drawn at all.
#include <GL/glew.h>

#include <vector>

#include "interior/InteriorDraw.h"
#include "interior/InteriorPasses.h"
#include "interior/ShipInterior.h"
#include "render/FacingQuad.h"

namespace {

enum class BloomShow { Hidden, DepthTested, ThroughAll };

BloomShow bloomShow(lightBloom& bloom, bool counting) {
    if (!counting) return BloomShow::DepthTested;
    if (!bloom.query.valid()) bloom.query.create();
    if (!bloom.query.valid()) return BloomShow::DepthTested;
    const uint32_t samples = bloom.query.readPrevious();
    // Before a first answer the glow is drawn as without queries.
    if (!bloom.query.answered()) return BloomShow::DepthTested;
    return samples > 0 ? BloomShow::ThroughAll : BloomShow::Hidden;
}

void bloomQuad(const ViewAxes& view, const lightBloom& bloom) {
    const Vector3 c = bloom.colour * bloom.intensity;
    glColor4f(c.x, c.y, c.z, 1.0f);
    facingQuadCorners(view, bloom.position, bloom.radius);
}

}  // namespace

void drawInteriorBlooms(ShipInterior& interior, const InteriorDrawState& state, bool counting) {
    if (interior.blooms.empty()) return;
    std::vector<BloomShow> shows;
    shows.reserve(interior.blooms.size());
    for (const auto& b : interior.blooms) shows.push_back(bloomShow(*b, counting));

    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDepthMask(GL_FALSE);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, *state.glowTexture);
    const ViewAxes view = currentViewAxes();
    // Without the sprite a glow would be a solid square: only the queries run.
    for (BloomShow pass : {BloomShow::DepthTested, BloomShow::ThroughAll}) {
        if (!state.glowTexture) break;
        if (pass == BloomShow::ThroughAll) glDisable(GL_DEPTH_TEST);
        else glEnable(GL_DEPTH_TEST);
        glBegin(GL_QUADS);
        for (size_t i = 0; i < interior.blooms.size(); ++i)
            if (shows[i] == pass) bloomQuad(view, *interior.blooms[i]);
        glEnd();
    }
    if (counting) {
        // Each centre counted against the finished depth: one point each.
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        for (const auto& b : interior.blooms) {
            if (!b->query.valid()) continue;
            b->query.begin();
            glBegin(GL_POINTS);
            glVertex3f(b->position.x, b->position.y, b->position.z);
            glEnd();
            b->query.end();
        }
    }
    glPopAttrib();
}
