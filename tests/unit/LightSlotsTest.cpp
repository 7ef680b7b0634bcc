// Level lights onto OpenGL lights 1..7, and the feature decision from the
// driver's extensions.
#include <gtest/gtest.h>

#include <vector>

#include "render/LightSlots.h"
#include "render/RendererFeatures.h"

namespace {

std::vector<LightSource> lights(int count) {
    std::vector<LightSource> out;
    for (int i = 0; i < count; ++i) {
        LightSource l;
        l.position = {static_cast<float>(i), 1, 2};
        l.colour = {1, 0.5f, static_cast<float>(i) / 10.0f};
        l.radius = 0.001f * static_cast<float>(i + 1);
        l.baseRadius = 0.5f + static_cast<float>(i);
        out.push_back(l);
    }
    return out;
}

// "u" untouched, "-" off, or the digit of the level light it shows.
std::string layout(const GlLightSettings& s, const std::vector<LightSource>& source) {
    std::string out;
    for (const GlLightSetting& g : s) {
        if (!g.managed) out += 'u';
        else if (!g.enabled) out += '-';
        else {
            char c = '?';
            for (size_t i = 0; i < source.size(); ++i)
                if (g.diffuse == source[i].colour) c = static_cast<char>('0' + i);
            out += c;
        }
    }
    return out;
}

}  // namespace

TEST(LightSlotsTest, UpToSevenLightsInListOrder) {
    struct Case {
        int count;
        bool sun;
        const char* expected;
    };
    const Case cases[] = {
        {0, false, "u-------"},  {0, true, "uu------"},  {3, true, "uu012---"},
        {3, false, "u012----"},  {7, false, "u0123456"}, {7, true, "uu012346"},  // the seventh takes light 7 again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " lights, sun " << c.sun);
        const std::vector<LightSource> l = lights(c.count);
        const GlLightSettings s = assignLevelLights(l, {}, c.sun);
        EXPECT_EQ(layout(s, l), c.expected);
        for (const GlLightSetting& g : s) {
            if (!g.enabled) continue;
            // Attenuation is the radius while the level has at most seven lights.
            bool matched = false;
            for (const LightSource& src : l)
                if (g.diffuse == src.colour) matched = g.quadraticAttenuation == src.radius;
            EXPECT_TRUE(matched);
        }
    }
}

TEST(LightSlotsTest, MoreThanSevenUseTheNearestSlotsWithEasedRadius) {
    const std::vector<LightSource> l = lights(9);
    const LightSource* nearest[7] = {&l[8], &l[2], nullptr, &l[0], &l[5], &l[7], &l[1]};
    // Light 1 is given to the nearest light even when the sun uses it.
    const GlLightSettings s = assignLevelLights(l, nearest, true, {1, 1, 1});
    EXPECT_EQ(layout(s, l), "u82-0571");
    EXPECT_FLOAT_EQ(s[1].quadraticAttenuation, l[8].baseRadius);
    EXPECT_EQ(s[1].position, l[8].position - Vector3(1, 1, 1));
    EXPECT_EQ(s[1].ambient, l[8].colour * 0.2f);
    // Fewer than seven chosen slots: the rest are off.
    const GlLightSettings shortList = assignLevelLights(l, std::span<const LightSource* const>(nearest, 2), false);
    EXPECT_EQ(layout(shortList, l), "u82-----");
}

TEST(RendererFeaturesTest, MissingExtensionsSwitchFeaturesOff) {
    GlExtensionSupport all{true, true, true, true, true};
    struct Case {
        const char* what;
        void (*remove)(GlExtensionSupport&);
        bool shaders, occlusion;
    };
    const Case cases[] = {
        {"everything", [](GlExtensionSupport&) {}, true, true},
        {"no vertex shader", [](GlExtensionSupport& s) { s.vertexShader = false; }, false, true},
        {"no fragment shader", [](GlExtensionSupport& s) { s.fragmentShader = false; }, false, true},
        {"no shader objects", [](GlExtensionSupport& s) { s.shaderObjects = false; }, false, true},
        {"no vertex program", [](GlExtensionSupport& s) { s.vertexProgram = false; }, false, true},
        {"no occlusion query", [](GlExtensionSupport& s) { s.occlusionQuery = false; }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlExtensionSupport support = all;
        c.remove(support);
        ProcessSettings settings;  // all three switches on, as a settings file may ask
        EXPECT_EQ(restrictToSupported(support, settings), c.shaders);
        EXPECT_EQ(settings.useShader != 0, c.shaders);
        EXPECT_EQ(settings.useNormalMapping != 0, c.shaders);
        EXPECT_EQ(settings.useOcclusionQuery != 0, c.occlusion);
    }
    // Switches the player turned off stay off.
    ProcessSettings off;
    off.useShader = 0;
    EXPECT_TRUE(restrictToSupported(all, off));
    EXPECT_EQ(off.useShader, 0);
}
