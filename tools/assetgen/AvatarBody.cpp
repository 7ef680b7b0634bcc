// The avatar's rest-pose mesh: a suited figure with a helmet, backpack and
// air tanks, built from blocks, tubes and one ellipsoid, each mapped onto
// its region of the skin atlas.
#include <cmath>

#include "AvatarRig.h"
#include "Maths.h"

namespace avatar {
namespace {

class Builder {
public:
    explicit Builder(Body& body) : body_(body) {}

    int vertex(const Vec& p, int bone) {
        body_.rest.push_back(p);
        body_.bones.push_back(bone);
        return static_cast<int>(body_.rest.size()) - 1;
    }

    int texCoord(float s, float t) {
        body_.texCoords.push_back({static_cast<int16_t>(std::lround(s)), static_cast<int16_t>(std::lround(t))});
        return static_cast<int>(body_.texCoords.size()) - 1;
    }

    // Corners counter-clockwise seen from outside. The game's normal is
    // (p2 - p0) x (p1 - p0), so the file stores them the other way round.
    void triangle(int a, int b, int c, int ta, int tb, int tc) {
        md2out::Triangle tri;
        tri.vertex = {uint16_t(a), uint16_t(c), uint16_t(b)};
        tri.texCoord = {uint16_t(ta), uint16_t(tc), uint16_t(tb)};
        body_.triangles.push_back(tri);
    }

    // Corners top-left, bottom-left, bottom-right, top-right seen from
    // outside, with their texture coordinates.
    void quad(const int v[4], const int t[4]) {
        triangle(v[0], v[1], v[2], t[0], t[1], t[2]);
        triangle(v[0], v[2], v[3], t[0], t[2], t[3]);
    }

private:
    Body& body_;
};

// A six-sided block between two heights; the top may be narrower (scaled
// about the block's centre line) and shifted forward.
struct Block {
    float x0, x1, y0, y1, z0, z1;
    Rect sides;
    float topScaleX = 1, topScaleZ = 1, topShiftX = 0;
    const Rect* front = nullptr;   // +x face; `sides` when null
    const Rect* bottom = nullptr;  // -y face; `sides` when null
};

void addBlock(Builder& b, int bone, const Block& k) {
    const float cx = (k.x0 + k.x1) / 2, cz = (k.z0 + k.z1) / 2;
    Vec corner[8];  // index bits: x (4), y (2), z (1)
    for (int i = 0; i < 8; ++i) {
        const bool top = i & 2;
        float x = (i & 4) ? k.x1 : k.x0, z = (i & 1) ? k.z1 : k.z0;
        if (top) {
            x = cx + (x - cx) * k.topScaleX + k.topShiftX;
            z = cz + (z - cz) * k.topScaleZ;
        }
        corner[i] = {x, top ? k.y1 : k.y0, z};
    }
    struct Face {
        int tl, bl, br, tr;
        const Rect* rect;
    };
    const Face faces[6] = {
        {7, 5, 4, 6, k.front ? k.front : &k.sides},    // +x, seen from the front
        {2, 0, 1, 3, &k.sides},                        // -x
        {3, 1, 5, 7, &k.sides},                        // +z (right)
        {6, 4, 0, 2, &k.sides},                        // -z (left)
        {6, 2, 3, 7, &k.sides},                        // +y, the picture's top forward
        {5, 1, 0, 4, k.bottom ? k.bottom : &k.sides},  // -y
    };
    for (const Face& f : faces) {
        // Each face has its own vertices so it stays flat when normals are smoothed.
        const int v[4] = {b.vertex(corner[f.tl], bone), b.vertex(corner[f.bl], bone), b.vertex(corner[f.br], bone),
                          b.vertex(corner[f.tr], bone)};
        const Rect& r = *f.rect;  // one pixel in from the edges: no bleeding from the neighbour
        const int t[4] = {b.texCoord(r.s0 + 1, r.t0 + 1), b.texCoord(r.s0 + 1, r.t1 - 1),
                          b.texCoord(r.s1 - 1, r.t1 - 1), b.texCoord(r.s1 - 1, r.t0 + 1)};
        b.quad(v, t);
    }
}

// A vertical tube of `sides` faces from yTop down to yBottom, closed at both
// ends. The wrap starts at the back, so the front is the middle of `wrap`;
// the ends map onto a disc of `capRegion`.
struct Tube {
    float x, z, yTop, yBottom, rTop, rBottom;
    Rect wrap;
    Rect capRegion = skin::kUnder;
    int sides = 8;
    float depth = 1;  // x radius relative to the z radius
};

void addTube(Builder& b, int bone, const Tube& k) {
    const int n = k.sides;
    std::vector<int> top(static_cast<size_t>(n)), bottom(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Clockwise from above (back, right, front, left) so that the wrap reads
        // left to right seen from outside.
        const float a = kPi - 2 * kPi * float(i) / float(n);
        const float cx = std::cos(a) * k.depth, cz = std::sin(a);
        top[size_t(i)] = b.vertex({k.x + cx * k.rTop, k.yTop, k.z + cz * k.rTop}, bone);
        bottom[size_t(i)] = b.vertex({k.x + cx * k.rBottom, k.yBottom, k.z + cz * k.rBottom}, bone);
    }
    const Rect& r = k.wrap;
    const float width = float(r.s1 - r.s0 - 2);
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const float s0 = r.s0 + 1 + width * float(i) / float(n), s1 = r.s0 + 1 + width * float(i + 1) / float(n);
        const int v[4] = {top[size_t(i)], bottom[size_t(i)], bottom[size_t(j)], top[size_t(j)]};
        const int t[4] = {b.texCoord(s0, r.t0 + 1), b.texCoord(s0, r.t1 - 1), b.texCoord(s1, r.t1 - 1),
                          b.texCoord(s1, r.t0 + 1)};
        b.quad(v, t);
    }
    // Ends: fans round a centre vertex.
    const Rect& c = k.capRegion;
    const float cs = (c.s0 + c.s1) / 2.0f, ct = (c.t0 + c.t1) / 2.0f, cr = (c.s1 - c.s0) / 2.0f - 2;
    std::vector<int> rim(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float a = kPi - 2 * kPi * float(i) / float(n);
        rim[size_t(i)] = b.texCoord(cs + std::cos(a) * cr, ct + std::sin(a) * cr);
    }
    const int centreT = b.texCoord(cs, ct);
    const int topCentre = b.vertex({k.x, k.yTop, k.z}, bone);
    const int bottomCentre = b.vertex({k.x, k.yBottom, k.z}, bone);
    for (int i = 0; i < n; ++i) {
        const size_t s = size_t(i), e = size_t((i + 1) % n);
        b.triangle(topCentre, top[s], top[e], centreT, rim[s], rim[e]);           // seen from above
        b.triangle(bottomCentre, bottom[e], bottom[s], centreT, rim[e], rim[s]);  // seen from below
    }
}

// An ellipsoid of `around` x `bands` faces; the wrap starts at the back, its
// top row is the crown.
struct Dome {
    Vec centre, radius;
    Rect wrap;
    int around = 16, bands = 8;
};

void addDome(Builder& b, int bone, const Dome& k) {
    const int n = k.around, m = k.bands;
    std::vector<std::vector<int>> ring(size_t(m - 1), std::vector<int>(size_t(n)));
    for (int band = 1; band < m; ++band)
        for (int i = 0; i < n; ++i) {
            const float polar = kPi * float(band) / float(m), a = kPi - 2 * kPi * float(i) / float(n);
            const Vec p{k.centre.x + k.radius.x * std::sin(polar) * std::cos(a), k.centre.y + k.radius.y * std::cos(polar),
                        k.centre.z + k.radius.z * std::sin(polar) * std::sin(a)};
            ring[size_t(band - 1)][size_t(i)] = b.vertex(p, bone);
        }
    const int crown = b.vertex({k.centre.x, k.centre.y + k.radius.y, k.centre.z}, bone);
    const int chin = b.vertex({k.centre.x, k.centre.y - k.radius.y, k.centre.z}, bone);
    const Rect& r = k.wrap;
    const float width = float(r.s1 - r.s0 - 2), height = float(r.t1 - r.t0 - 2);
    const auto tc = [&](float i, float band) {
        return b.texCoord(r.s0 + 1 + width * i / float(n), r.t0 + 1 + height * band / float(m));
    };
    for (int i = 0; i < n; ++i) {
        const size_t s = size_t(i), e = size_t((i + 1) % n);
        b.triangle(crown, ring[0][s], ring[0][e], tc(i + 0.5f, 0), tc(float(i), 1), tc(float(i + 1), 1));
        for (int band = 1; band < m - 1; ++band) {
            const auto& upper = ring[size_t(band - 1)];
            const auto& lower = ring[size_t(band)];
            const int v[4] = {upper[s], lower[s], lower[e], upper[e]};
            const int t[4] = {tc(float(i), float(band)), tc(float(i), float(band + 1)), tc(float(i + 1), float(band + 1)),
                              tc(float(i + 1), float(band))};
            b.quad(v, t);
        }
        const auto& last = ring[size_t(m - 2)];
        b.triangle(chin, last[e], last[s], tc(i + 0.5f, float(m)), tc(float(i + 1), float(m - 1)),
                   tc(float(i), float(m - 1)));
    }
}

void addArm(Builder& b, bool right) {
    const float side = right ? 1.0f : -1.0f;
    const int upper = right ? kUpperArmR : kUpperArmL, fore = right ? kForearmR : kForearmL;
    const int hand = right ? kHandR : kHandL;
    const float z = 10.5f * side;
    Block pad{-3.8f, 4.0f, 56.5f, 64.5f, 0, 0, skin::kArmour, 0.85f, 0.75f};
    pad.z0 = right ? 8.2f : -13.6f;
    pad.z1 = right ? 13.6f : -8.2f;
    addBlock(b, upper, pad);
    addTube(b, upper, {0, z, 60.5f, 47, 2.7f, 2.25f, skin::kSuit});
    addTube(b, fore, {0.1f, z, 48, 37.5f, 2.35f, 2.0f, skin::kSuit});
    addTube(b, fore, {0.1f, z, 39, 34.5f, 2.6f, 2.45f, skin::kRubber, skin::kRubber});
    addBlock(b, hand, {-1.5f, 1.9f, 29, 35.2f, z - 1.3f, z + 1.3f, skin::kRubber, 0.9f, 1.0f, 0.2f});
    // Thumb, on the inner side.
    addBlock(b, hand, {0.4f, 1.8f, 31.5f, 34.5f, right ? z - 2.2f : z + 1.3f, right ? z - 1.3f : z + 2.2f, skin::kRubber});
}

void addLeg(Builder& b, bool right) {
    const float z = right ? 4.6f : -4.6f;
    const int thigh = right ? kThighR : kThighL, shin = right ? kShinR : kShinL, foot = right ? kFootR : kFootL;
    addTube(b, thigh, {0.3f, z, 41, 21, 4.1f, 3.2f, skin::kSuit, skin::kUnder, 8, 1.05f});
    addBlock(b, shin, {1.9f, 4.1f, 18.5f, 25.5f, z - 2.2f, z + 2.2f, skin::kArmour, 0.9f, 0.85f});
    addTube(b, shin, {0.2f, z, 22, 9, 3.1f, 2.45f, skin::kSuit});
    addTube(b, shin, {0.2f, z, 13, 4, 3.25f, 3.0f, skin::kRubber, skin::kRubber});
    addBlock(b, foot, {-3.6f, 8.2f, 0, 5.4f, z - 2.6f, z + 2.6f, skin::kRubber, 0.8f, 0.9f, -1.0f, nullptr, &skin::kSole});
}

}  // namespace

Body buildBody() {
    Body body;
    Builder b(body);
    addBlock(b, kPelvis, {-4.9f, 5.1f, 35.5f, 44.5f, -8.4f, 8.4f, skin::kHips, 0.95f, 1.0f});
    addBlock(b, kPelvis, {-5.3f, 5.5f, 42.5f, 45.6f, -8.8f, 8.8f, skin::kBelt});
    addBlock(b, kSpine, {-4.4f, 4.7f, 44.5f, 52.5f, -7.5f, 7.5f, skin::kTorso, 1.12f, 1.15f});
    addBlock(b, kSpine, {-5.3f, 5.7f, 51, 63, -8.7f, 8.7f, skin::kTorso, 1.02f, 1.17f, 0.2f, &skin::kChest});
    addBlock(b, kSpine, {-10.2f, -5.0f, 47, 62.5f, -6.6f, 6.6f, skin::kPack, 1.0f, 0.95f});
    for (float z : {-3.5f, 3.5f}) addTube(b, kSpine, {-11.2f, z, 61.5f, 46, 2.4f, 2.4f, skin::kTank, skin::kMetal});
    addTube(b, kHead, {0.3f, 0, 67, 61.5f, 2.5f, 2.9f, skin::kCollar});
    addDome(b, kHead, {{0.6f, 71.3f, 0}, {6.4f, 6.9f, 6.0f}, skin::kHelmet});
    addBlock(b, kHead, {-3.2f, -2.2f, 71, 80.5f, 5.6f, 6.4f, skin::kMetal, 0.6f, 0.6f});  // antenna
    for (bool right : {true, false}) {
        addArm(b, right);
        addLeg(b, right);
    }
    return body;
}

}  // namespace avatar
