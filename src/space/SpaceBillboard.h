#pragma once
// A floating screen that loops a video of numbered still images with a
// sound track heard only near it. It flies and stops bolts like a ship but
// lives in the level's own billboard list, out of sight of the AI,
// targeting, the radar and the mission objectives.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/Texture.h"
#include "space/Ship.h"

class ObjModel;

class SpaceBillboard : public Ship {
public:
    // More frames than any advertisement needs; a wild count from a file
    // must not load thousands of textures.
    static constexpr int kMaxFrames = 256;
    static constexpr float kHearingRange = 200.0f;  // units: silent from here on

    SpaceBillboard();
    ~SpaceBillboard() override;

    std::vector<TextureHandle> frames;  // one texture per frame (none headless)
    int frameCount = 0;
    int currentFrame = 0;
    int videoTicks = 0;
    int lastFrameStep = 0;
    std::string framePrefix;  // frames are "<prefix>0000.jpeg" ..., the sound "<prefix>.ogg"
    uint32_t soundBuffer = 0;
    uint32_t soundSource = 0;

    // Makes the panel from modelName and loads its frames and sound. A
    // count below 1 is taken as 1 and a count above kMaxFrames as that.
    // False, with the reason on standard error, when the model cannot be
    // loaded.
    bool initBillboard(SolarSystem* owner, const std::string& modelName, const std::string& prefix, int count);

    // One tick: the ship step, the video and the sound's level. toPlayer is
    // the player's ship's position minus the billboard's.
    void updateBillboard(const Vector3& toPlayer);
    // The video clock alone; true when the video wrapped to its first frame
    // (the sound restarts then).
    bool advanceVideo();

    // Draws the panel with the current frame (GL).
    void drawBillboard();

    static std::string frameFile(const std::string& prefix, int index);
    static float gainAt(float distance);

private:
    std::unique_ptr<ObjModel> ownModel_;  // screens show this billboard's frame only
};
