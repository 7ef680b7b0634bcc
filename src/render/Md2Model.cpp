// Reading, animation list, posing, normals and the weapon anchor of the MD2
// avatar. Drawing is in Md2ModelDraw.cpp.
#include "render/Md2Model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr float kHandBand = 0.25f;    // share of the pose's height below which the anchor is not sought
// yMax starts at 0 and yMin at 100, so the range can only widen from them: a pose with y from 10
// to 50 gives 10..50, but one from 120 to 150 keeps yMin at 100.
constexpr float kFirstYMax = 0.0f;    // starting values of the anchor search's height range
constexpr float kFirstYMin = 100.0f;

// Writes one line to standard error in the form [ERROR] "<path>" <what>.
void reportError(const std::string& path, const char* what) {
    std::fprintf(stderr, "[ERROR] \"%s\" %s\n", path.c_str(), what);
}

// Drops the last character, then one more only when it is '0': "run10" gives "run1", which run11
// still starts with. An empty or one-character name gives an empty base.
std::string baseName(const std::string& frameName) {
    std::string base = frameName;
    if (!base.empty()) base.pop_back();
    if (!base.empty() && base.back() == '0') base.pop_back();
    return base;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// The first frame only sets the base, because the counter is still 0. For stand01, stand02, run1,
// run2 the list is {0, 2}, {2, 2}. The last run is pushed after the loop even with no frames, so
// the list is never empty; an empty frame list gives {0, 0}. A frame whose base is empty makes the
// next frame start a new animation.
std::vector<Md2Animation> md2Animations(const std::vector<Md2Frame>& frames) {
    std::vector<Md2Animation> list;
    std::string base;
    size_t start = 0;
    size_t counter = 0;
    for (size_t j = 0; j < frames.size(); ++j) {
        if (base.empty() || !startsWith(frames[j].name, base)) {
            base = baseName(frames[j].name);
            if (counter != 0) {
                list.push_back({static_cast<uint16_t>(start), static_cast<uint16_t>(counter)});
                start = j;
                counter = 0;
            }
        }
        ++counter;
    }
    list.push_back({static_cast<uint16_t>(start), static_cast<uint16_t>(counter)});
    return list;
}

bool Md2Model::load(const std::string& path, int normalMode) {
    release();
    std::error_code error;
    std::ifstream file;
    // A directory is never opened, so it reaches the same error as a missing file. The error_code
    // form of is_directory reports its problems there instead of throwing.
    if (!std::filesystem::is_directory(path, error)) file.open(path, std::ios::binary);
    if (!file.is_open()) {
        reportError(path, "could not be opened");
        return false;
    }
    return load(file, path, normalMode);
}

bool Md2Model::load(std::istream& in, const std::string& name, int normalMode) {
    release();
    // The whole stream is read into memory before parsing, so a stream that ends early is judged
    // by parseMd2 from what arrived.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Md2Data data;
    const Md2ReadResult result = parseMd2(bytes.data(), bytes.size(), data);
    if (result.status == Md2ReadStatus::notMd2) {
        reportError(name, "does not contain IDP2' flag");
        return false;
    }
    if (!result) {
        reportError(name, ("is damaged: " + result.problem).c_str());
        return false;
    }
    return adopt(std::move(data), normalMode);
}

bool Md2Model::adopt(Md2Data&& data, int normalMode) {
    data_ = std::move(data);
    normalMode_ = normalMode;
    animations_ = md2Animations(data_.frames);
    currentAnimation_ = 0;
    animTime_ = 0.0f;
    // positions_ and normalIndices_ are sized to vertexCount before pose(), which writes them by
    // index. md2Animations never returns an empty list, so animation 0 exists here.
    const size_t vertices = static_cast<size_t>(data_.vertexCount);
    positions_.assign(vertices, Vector3{});
    normalIndices_.assign(vertices, 0);
    pose();
    // Normals are computed only here, from the pose at time 0. setTime and advanceTime re-pose
    // without recomputing them.
    computeNormals();
    return true;
}

void Md2Model::release() {
    // Emptying frames makes loaded() false. normalMode_ is kept for the next load.
    data_ = Md2Data{};
    animations_.clear();
    positions_.clear();
    normalIndices_.clear();
    triangleNormals_.clear();
    vertexNormals_.clear();
    currentAnimation_ = 0;
    animTime_ = 0.0f;
}

int Md2Model::setAnimation(int index) {
    const int count = static_cast<int>(animations_.size());
    // An out-of-range index changes nothing. The new time is not posed until setTime or
    // advanceTime runs. 1.5 s is 7.5 frames in, so a 6-frame animation (a 1.2 s cycle) wraps it to
    // 0.3 s.
    if (index >= 0 && index < count) {
        currentAnimation_ = index;
        animTime_ = kStartOfAnimation;
    }
    return count;
}

void Md2Model::setTime(float t) {
    // pose() indexes animations_ and frames, so nothing happens while unloaded.
    if (!loaded()) return;
    animTime_ = t;
    pose();
}

void Md2Model::advanceTime(float dt) {
    if (!loaded()) return;
    animTime_ += dt;
    pose();
}

void Md2Model::pose() {
    // currentAnimation_ is only ever 0 or an index checked by setAnimation, so it is in range
    // here.
    const Md2Animation& animation = animations_[static_cast<size_t>(currentAnimation_)];
    const int count = animation.frameCount;
    if (count == 0) return;
    const float cycle = static_cast<float>(count) * kSecondsPerFrame;
    // One fmod instead of repeated subtraction: a huge time would absorb the
    // subtraction and never come down. Negative times wrap forwards.
    if (!std::isfinite(animTime_)) animTime_ = 0.0f;
    // With 4 frames the cycle is 0.8 s: 2.0 becomes 0.4, and -0.3 becomes -0.3 + 0.8 = 0.5. A time
    // exactly equal to the cycle is kept as it is.
    if (animTime_ > cycle || animTime_ < 0.0f) {
        animTime_ = std::fmod(animTime_, cycle);
        if (animTime_ < 0.0f) animTime_ += cycle;
    }

    int step = 0;
    float remainder = animTime_;
    // At 0.5 s with 4 frames this gives step 2 with a remainder of about 0.1, so w is 0.5 between
    // frames 2 and 3. step stops at the last frame, so at exactly 0.8 s step is 3 and w is 1,
    // which is fully the first frame.
    while (remainder > kSecondsPerFrame && step < count - 1) {
        ++step;
        remainder -= kSecondsPerFrame;
    }
    const float w = std::clamp(remainder / kSecondsPerFrame, 0.0f, 1.0f);
    const size_t a = size_t(animation.firstFrame) + size_t(step);
    const size_t b = step < count - 1 ? a + 1 : animation.firstFrame;  // the last frame loops to the first

    const Md2Frame& from = data_.frames[a];
    const Md2Frame& to = data_.frames[b];
    // Each frame has its own scale and translate, so these are blended as well. The blended packed
    // position is then placed with them.
    const Vector3 scale = from.scale * (1.0f - w) + to.scale * w;
    const Vector3 translate = from.translate * (1.0f - w) + to.translate * w;
    for (size_t v = 0; v < positions_.size(); ++v) {
        Vector3 p;
        lerpBytes(p, from.vertices[v].position, to.vertices[v].position, w);
        // File (x, y, z) becomes model (x, z, -y). The normal index comes from the from frame and
        // is not blended.
        positions_[v] = {translate.x + scale.x * p.x, translate.z + scale.z * p.z, -(translate.y + scale.y * p.y)};
        normalIndices_[v] = from.vertices[v].normalIndex;
    }
}

void Md2Model::computeNormals() {
    const size_t vertices = positions_.size();
    triangleNormals_.assign(data_.triangles.size(), Vector3{});
    vertexNormals_.assign(vertices, Vector3{});
    std::vector<int> touching(vertices, 0);
    for (size_t t = 0; t < data_.triangles.size(); ++t) {
        const Md2Triangle& tri = data_.triangles[t];
        const Vector3& p0 = positions_[tri.vertex[0]];
        const Vector3& p1 = positions_[tri.vertex[1]];
        const Vector3& p2 = positions_[tri.vertex[2]];
        // The order (p2 - p0) × (p1 - p0) fixes which side each normal faces. Indices are used
        // unchecked, relying on parseMd2's triangle checks.
        triangleNormals_[t] = normalised(cross(p2 - p0, p1 - p0));
        for (uint16_t v : tri.vertex) {
            vertexNormals_[v] += triangleNormals_[t];
            ++touching[v];
        }
    }
    // Dividing by the count before normalising leaves the direction unchanged. A vertex that no
    // triangle uses keeps a zero normal.
    for (size_t v = 0; v < vertices; ++v)
        if (touching[v] > 0) vertexNormals_[v] = normalised(vertexNormals_[v] / static_cast<float>(touching[v]));
}

const Vector3& Md2Model::cornerNormal(size_t triangle, int corner) const {
    // Only perTriangle gives flat normals. smoothed and any other value use the vertex normals.
    if (normalMode_ == perTriangle) return triangleNormals_[triangle];
    return vertexNormals_[data_.triangles[triangle].vertex[corner]];
}

int Md2Model::findHandTriangle() const {
    float yMax = kFirstYMax;
    float yMin = kFirstYMin;
    for (const Md2Triangle& tri : data_.triangles)
        for (uint16_t v : tri.vertex) {
            yMax = std::max(yMax, positions_[v].y);
            yMin = std::min(yMin, positions_[v].y);
        }
    // The floor is a quarter of the range measured up from 0, not from yMin: y from -10 to 30
    // gives a floor of 10.
    const float floor = kHandBand * (yMax - yMin);
    int best = 0;
    bool found = false;
    float bestX = 0.0f;
    // Among corners strictly above the floor, the largest x wins. Ties keep the earlier triangle,
    // and no such corner, or no triangles at all, returns 0.
    for (size_t t = 0; t < data_.triangles.size(); ++t)
        for (uint16_t v : data_.triangles[t].vertex) {
            const Vector3& p = positions_[v];
            if (p.y > floor && (!found || p.x > bestX)) {
                best = static_cast<int>(t);
                bestX = p.x;
                found = true;
            }
        }
    return best;
}

Vector3 Md2Model::triangleAnchor(int triangle) const {
    // The result is the corner's position in the current pose, so it moves with every setTime.
    if (triangle < 0 || static_cast<size_t>(triangle) >= data_.triangles.size()) return {};
    return positions_[data_.triangles[static_cast<size_t>(triangle)].vertex[0]];
}
