#pragma once
// A keyframe-animated MD2 mesh: the avatar other players walk around as.
// One instance is shared by every avatar, so each is posed (setTime) right
// before it is drawn. Model space: the file's z axis is up (y), its y axis
// points along -z; x stays, and the figure faces +x.
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "math/Vector3.h"
#include "render/Md2File.h"

struct Md2Animation {
    uint16_t firstFrame = 0;
    uint16_t frameCount = 0;
    bool operator==(const Md2Animation&) const = default;
};

// Splits frames into animations by name: a frame whose name does not begin
// with the current base starts a new one; the base is the name less its last
// character, and less the one before that too when it is '0' (stand01 ->
// stand, pain3 -> pain).
std::vector<Md2Animation> md2Animations(const std::vector<Md2Frame>& frames);

class Md2Model {
public:
    static constexpr float kSecondsPerFrame = 0.2f;
    static constexpr float kStartOfAnimation = 1.5f;  // animTime after setAnimation, seconds

    enum NormalMode : int {
        perTriangle = 1,  // flat: one normal per triangle
        smoothed = 2,     // one normal per vertex, averaged over its triangles
    };

    Md2Model() = default;
    Md2Model(const Md2Model&) = delete;
    Md2Model& operator=(const Md2Model&) = delete;

    // Releases any previous model, then reads and checks the file, builds the
    // animation list, poses animation 0 at time 0 and computes the normals.
    // On failure writes one "[ERROR] " line to standard error and stays unloaded.
    bool load(const std::string& path, int normalMode);
    // The same from a stream; `name` stands for the path in the error line.
    bool load(std::istream& in, const std::string& name, int normalMode);
    void release();
    bool loaded() const { return !data_.frames.empty(); }

    // Makes animation `index` current and sets animTime to 1.5 when the index
    // is valid; returns the number of animations either way.
    int setAnimation(int index);
    // Seconds into the current animation; the pose is rebuilt. Times outside
    // one cycle wrap into it, negative ones too.
    void setTime(float t);
    void advanceTime(float dt);

    // Draws the current pose as textured, lit triangles. The caller binds the
    // skin and sets the transform. Nothing without a model. (GL)
    void draw() const;

    // The triangle whose corner reaches furthest forward (+x) above the lower
    // quarter of the current pose: where a carried weapon goes. 0 with none.
    int findHandTriangle() const;
    // The current position of the triangle's first corner; zero when out of range.
    Vector3 triangleAnchor(int triangle) const;

    float animTime() const { return animTime_; }
    int normalMode() const { return normalMode_; }
    int currentAnimation() const { return currentAnimation_; }
    const std::vector<Md2Animation>& animations() const { return animations_; }
    const Md2Data& data() const { return data_; }
    const std::vector<Vector3>& positions() const { return positions_; }  // current pose, per vertex
    const std::vector<uint8_t>& normalIndices() const { return normalIndices_; }  // of the frame posed from
    const std::vector<Vector3>& triangleNormals() const { return triangleNormals_; }
    const std::vector<Vector3>& vertexNormals() const { return vertexNormals_; }
    // The normal drawn at corner `corner` (0..2) of triangle `triangle`.
    const Vector3& cornerNormal(size_t triangle, int corner) const;

private:
    bool adopt(Md2Data&& data, int normalMode);
    void pose();
    void computeNormals();

    Md2Data data_;
    float animTime_ = 0.0f;
    int normalMode_ = smoothed;
    int currentAnimation_ = 0;
    std::vector<Md2Animation> animations_;
    std::vector<Vector3> positions_;
    std::vector<uint8_t> normalIndices_;
    std::vector<Vector3> triangleNormals_;
    std::vector<Vector3> vertexNormals_;
};
