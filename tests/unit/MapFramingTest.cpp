// The campaign map's first view and its names, apart from drawing: the
// framing eye keeps every point inside the window at any shape, and names
// placed beside their nodes stay on screen and clear of one another.
#include <gtest/gtest.h>

#include "game/MapLabelLayout.h"
#include "space/CameraProjection.h"
#include "space/ViewFraming.h"

namespace {

const Vector3 kForward = normalised(Vector3{0.0f, -1700.0f, 350.0f});
const Vector3 kUp{0.0f, 1.0f, 0.0f};

// For each window shape the eye comes from framingEye and is then checked through a
// CameraProjection with the same 45 degree angle and size. The projected points' bounding box must
// sit inside the central 0.75 share, with 1 px of slack.
TEST(ViewFraming, PointsLandInsideTheFilledShareAtAnyWindowShape) {
    const std::vector<Vector3> points{{0, 0, -400}, {200, 0, -150}, {-300, 0, 100}, {350, 0, 650}, {50, 20, 400}};
    // The four shapes run from wide to very tall, so the axis that limits the framing switches
    // between across and upward.
    const struct {
        int width, height;
    } windows[] = {{850, 650}, {1600, 650}, {600, 900}, {320, 2000}};
    for (const auto& w : windows) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        const FramingLens lens{45.0f, w.width, w.height, 0.75f};
        const Vector3 eye = framingEye(points, kForward, kUp, lens);
        // The near plane is 10 and the far plane is 10000, and project must succeed for every
        // point, so the eye has to end up in front of all of them within that depth range.
        const CameraProjection view({eye, eye + kForward, kUp}, 45.0f, w.width, w.height, 10.0f, 10000.0f);
        // These sentinels are overwritten by the first projected point.
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const Vector3& p : points) {
            Vector3 at;
            ASSERT_TRUE(view.project(p, at));
            left = std::min(left, at.x), right = std::max(right, at.x);
            bottom = std::min(bottom, at.y), top = std::max(top, at.y);
        }
        // The share is 0.75, so (1 - 0.75) / 2 = 0.125 of the window stays empty on each side. For
        // 850x650 that is 106.25 px across and 81.25 px upward.
        const float marginX = 0.125f * static_cast<float>(w.width), marginY = 0.125f * static_cast<float>(w.height);
        EXPECT_GE(left, marginX - 1.0f);
        EXPECT_LE(right, w.width - marginX + 1.0f);
        EXPECT_GE(bottom, marginY - 1.0f);
        EXPECT_LE(top, w.height - marginY + 1.0f);
        // As near as that allows: filling the share on one axis, both ends.
        const bool fillsAcross = std::abs(left - marginX) < 1.0f && std::abs(w.width - marginX - right) < 1.0f;
        const bool fillsUpward = std::abs(bottom - marginY) < 1.0f && std::abs(w.height - marginY - top) < 1.0f;
        // Staying inside is not enough: at least one axis must touch both of its margins within 1
        // px. This holds only if the eye is no farther back than the fit needs.
        EXPECT_TRUE(fillsAcross || fillsUpward);
    }
}

// A single point has no extent to fit, so the eye is placed on the point itself.
TEST(ViewFraming, OnePointIsWhereTheEyeGoes) {
    const Vector3 p{10, 0, -400};
    const Vector3 eye = framingEye({p}, kForward, kUp, FramingLens{45.0f, 850, 650, 0.75f});
    EXPECT_NEAR(length(eye - p), 0.0f, 1e-3f);
}

// The rect counts as inside when it lies within [0, W] x [0, H], with touching edges allowed. Top
// is the larger y.
bool inside(const LabelRect& r, int W, int H) { return r.left >= 0 && r.bottom >= 0 && r.right <= W && r.top <= H; }

// Names beside nodes: where the nodes are, and what the names must keep.
TEST(MapLabelLayout, NamesStayOnScreenAndApart) {
    constexpr int W = 850, H = 650;
    const struct {
        const char* name;
        std::vector<LabelRequest> labels;
    } cases[] = {
        {"one node in the open", {{400, 300, 150, 24}}},
        {"a node at the right edge", {{845, 300, 200, 24}}},
        {"a node in the top left corner", {{2, 648, 200, 24}}},
        {"two nodes side by side", {{400, 300, 200, 24}, {430, 300, 200, 24}}},
        {"three nodes stacked close", {{400, 300, 180, 24}, {400, 320, 180, 24}, {400, 280, 180, 24}}},
        {"four in a tight cluster",
         {{400, 300, 150, 24}, {420, 310, 150, 24}, {410, 290, 150, 24}, {390, 305, 150, 24}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same list is passed as both arguments. 14 is also the half-size of the marker square
        // the test keeps names off below.
        const std::vector<LabelRect> boxes = layoutLabels(c.labels, c.labels, 14.0f, W, H);
        ASSERT_EQ(boxes.size(), c.labels.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(inside(boxes[i], W, H)) << "label " << i;
            EXPECT_FLOAT_EQ(boxes[i].width(), c.labels[i].width);
            // Beside its own node: near it, and not over its marker.
            const LabelRequest& n = c.labels[i];
            const LabelRect marker{n.x - 14, n.y - 14, n.x + 14, n.y + 14};
            EXPECT_EQ(overlapArea(boxes[i], marker), 0.0f) << "label " << i;
            // max(left - x, x - right) is the horizontal gap from the node to the nearer box edge.
            // It is negative when the node lies within the box's span.
            EXPECT_LT(std::max(boxes[i].left - n.x, n.x - boxes[i].right), 40.0f) << "label " << i;
            EXPECT_LT(std::max(boxes[i].bottom - n.y, n.y - boxes[i].top), 60.0f) << "label " << i;
            // Each label is compared with every earlier one, so every pair is checked once.
            for (size_t j = 0; j < i; ++j) EXPECT_EQ(overlapArea(boxes[i], boxes[j]), 0.0f) << i << " over " << j;
        }
    }
}

// The name is 400 wide in a 300 wide window, so it cannot fit. Only left, bottom and top are held
// to the window, and the right edge is free to pass W.
TEST(MapLabelLayout, ANameWiderThanTheWindowKeepsItsStartOnScreen) {
    const std::vector<LabelRequest> label{{100, 100, 400, 24}};
    const std::vector<LabelRect> boxes = layoutLabels(label, label, 14.0f, 300, 200);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_GE(boxes[0].left, 0.0f);
    EXPECT_GE(boxes[0].bottom, 0.0f);
    EXPECT_LE(boxes[0].top, 200.0f);
}

}  // namespace
