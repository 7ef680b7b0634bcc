// The avatar other players walk around as: the rest-pose body posed by every
// keyframe of every animation, set on the floor, and written as MD2.
#include "Avatar.h"

#include <algorithm>
#include <string>
#include <filesystem>

#include "AvatarRig.h"
#include "Md2Writer.h"

namespace avatar {
namespace {

// The game draws the model 2 world units below the eye and scales it by
// 0.035; the eye is 2.5 units above the feet. So the soles sit at
// -0.5 / 0.035 in model units and the eyes (71.5 above the soles) near 57.
constexpr float kSoleHeight = -0.5f / 0.035f;

std::vector<Vec> posed(const Body& body, const Pose& pose) {
    const auto bones = boneTransforms(pose);
    std::vector<Vec> out(body.rest.size());
    for (size_t v = 0; v < out.size(); ++v) out[v] = bones[size_t(body.bones[v])].apply(body.rest[v]);
    return out;
}

float meanFootX(const Body& body, const std::vector<Vec>& points) {
    float sum = 0;
    int count = 0;
    for (size_t v = 0; v < points.size(); ++v)
        if (body.bones[v] == kFootR || body.bones[v] == kFootL) {
            sum += points[v].x;
            ++count;
        }
    return count ? sum / float(count) : 0.0f;
}

// One keyframe: posed, lowest point on the floor (plus the pose's lift),
// optionally slid back so the feet stay where they stood; then in file
// axes (z up, y to the figure's left).
md2out::Frame frame(const Body& body, const Animation& animation, size_t index) {
    std::vector<Vec> points = posed(body, animation.frames[index]);
    float lowest = points.front().y;
    for (const Vec& p : points) lowest = std::min(lowest, p.y);
    const Vec& lift = animation.frames[index].lift;
    const float slide = animation.keepFeet ? meanFootX(body, body.rest) - meanFootX(body, points) : 0.0f;

    md2out::Frame out;
    out.name = animation.name + (index < 9 ? "0" : "") + std::to_string(index + 1);
    for (const Vec& p : points)
        out.vertices.push_back({p.x + slide + lift.x, -(p.z + lift.z), p.y - lowest + lift.y + kSoleHeight});
    return out;
}

}  // namespace
}  // namespace avatar

bool writeAvatar(const std::string& root) {
    const std::string folder = root + "/Models";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const avatar::Body body = avatar::buildBody();
    md2out::Mesh mesh;
    mesh.skinWidth = mesh.skinHeight = avatar::skin::kSize;
    mesh.skinName = "Models/texture.jpg";
    mesh.texCoords = body.texCoords;
    mesh.triangles = body.triangles;
    for (const avatar::Animation& animation : avatar::animations())
        for (size_t i = 0; i < animation.frames.size(); ++i) mesh.frames.push_back(avatar::frame(body, animation, i));
    return md2out::writeMd2(folder + "/hero.md2", mesh) && avatar::writeSkin(folder + "/texture.jpg");
}
