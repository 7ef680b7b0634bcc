/*
 * Wraps one ARB samples-passed query whose answer is collected a frame later. begin masks colour
 * and depth writes and starts counting, end stops counting, restores both masks and marks the
 * query pending. readPrevious takes the count only once the driver reports it available, and
 * otherwise repeats the last count. create and destroy reset all of this state, and shownThisFrame
 * turns a query into a draw-or-skip decision.
 */
#include <GL/glew.h>

#include <algorithm>
#include <climits>

#include "render/OcclusionQuery.h"

OcclusionQuery::~OcclusionQuery() { destroy(); }

bool OcclusionQuery::supported() { return GLEW_ARB_occlusion_query != 0; }

bool OcclusionQuery::create() {
    destroy();
    if (!supported()) return false;
    GLuint name = 0;
    glGenQueriesARB(1, &name);
    name_ = name;
    return name_ != 0;
}

void OcclusionQuery::destroy() {
    if (name_) {
        const GLuint name = name_;
        glDeleteQueriesARB(1, &name);
    }
    name_ = 0;
    pending_ = answered_ = false;
    samples_ = 0;
}

uint32_t OcclusionQuery::readPrevious() {
    if (!name_ || !pending_) return samples_;
    GLuint available = 0;
    glGetQueryObjectuivARB(name_, GL_QUERY_RESULT_AVAILABLE_ARB, &available);
    if (!available) return samples_;
    GLuint result = 0;
    glGetQueryObjectuivARB(name_, GL_QUERY_RESULT_ARB, &result);
    samples_ = result;
    pending_ = false;
    answered_ = true;
    return samples_;
}

void OcclusionQuery::begin() {
    if (!name_) return;
    // A query still running keeps its object; its answer is simply skipped.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glBeginQueryARB(GL_SAMPLES_PASSED_ARB, name_);
}

void OcclusionQuery::end() {
    if (!name_) return;
    glEndQueryARB(GL_SAMPLES_PASSED_ARB);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    pending_ = true;
}

bool shownThisFrame(OcclusionQuery& query, int& visibleSamples, bool counting) {
    if (!counting) return true;
    if (!query.valid()) query.create();
    if (query.valid()) {
        const uint32_t samples = query.readPrevious();
        // Counts above INT_MAX are clamped, e.g. 3,000,000,000 samples become 2,147,483,647; until
        // a first answer arrives, visibleSamples keeps the caller's value.
        if (query.answered()) visibleSamples = static_cast<int>(std::min<uint32_t>(samples, INT_MAX));
    }
    // Without a working query the object is always drawn.
    return !query.valid() || visibleSamples > 0;
}
