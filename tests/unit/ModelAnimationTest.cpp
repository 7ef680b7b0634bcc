// Texture animation belongs to the frame step: a level's models move their
// scrolling materials once per frame, however often they are drawn.
#include <gtest/gtest.h>

#include "ShipFixture.h"
#include "render/ObjModel.h"

namespace {

class ModelAnimation : public ShipFixture {};

}  // namespace

TEST_F(ModelAnimation, TheLevelsFrameStepScrollsEachShipModelOncePerFrame) {
    writeText("Models/scroll.mtl", "newmtl belt\nKd 1 1 1\ntextureTranslate_S: 0.25\n");
    std::string obj = "mtllib scroll.mtl\nusemtl belt\n" + boxObj(2.0f, 1.0f, 3.0f);
    writeText("Models/scroll.obj", obj);
    writeText("Ships/scroll.ship", "shipModel: Models/scroll.obj\n");
    // Two ships share the one model: still one step per frame.
    ASSERT_NE(add("scroll.ship"), nullptr);
    ASSERT_NE(add("scroll.ship", {0, 0, 50}), nullptr);
    ObjModel* model = level.modelCache.find("Models/scroll.obj");
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->hasAnimatedTextures);
    ASSERT_FALSE(model->materials.empty());
    for (int frame = 0; frame < 4; ++frame) level.frameStep();
    EXPECT_FLOAT_EQ(model->materials[0].translateOffset[0], 1.0f);
}
