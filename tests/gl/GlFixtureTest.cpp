// The GL rig itself: a cleared surface and a drawn triangle read back.
#include <gtest/gtest.h>

#include "support/GlFixture.h"

TEST_F(GlTest, ClearColourReadsBack) {
    clear(0.2f, 0.4f, 0.6f, 1.0f);
    const Rgba pixel = readPixel(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(pixel.r, 51, 1);
    EXPECT_NEAR(pixel.g, 102, 1);
    EXPECT_NEAR(pixel.b, 153, 1);
    EXPECT_EQ(pixel.a, 255);
    EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlTest, TriangleLandsOnItsPixels) {
    clear(0, 0, 0);
    orthoPixels();
    glColor3f(1, 0, 0);
    glBegin(GL_TRIANGLES);
    glVertex2f(10, 10);
    glVertex2f(100, 10);
    glVertex2f(10, 100);
    glEnd();
    const Rgba red{255, 0, 0, 255}, black{0, 0, 0, 255};
    EXPECT_EQ(readPixel(20, 20), red);
    EXPECT_EQ(readPixel(10, 10), red);   // the corner pixel's centre is inside
    EXPECT_EQ(readPixel(9, 20), black);  // left of the edge x = 10
    EXPECT_EQ(readPixel(20, 9), black);  // below the edge y = 10
    EXPECT_EQ(readPixel(90, 90), black); // beyond the hypotenuse
    EXPECT_EQ(readPixel(kWidth - 1, kHeight - 1), black);

    // A region comes back bottom row first: the row at y = 10 is red from x = 10.
    const std::vector<uint8_t> region = readRegion(8, 9, 4, 2);
    ASSERT_EQ(region.size(), 4u * 2u * 4u);
    EXPECT_EQ(region[(0 * 4 + 2) * 4], 0);      // (10, 9)
    EXPECT_EQ(region[(1 * 4 + 2) * 4], 255);    // (10, 10)
    EXPECT_EQ(region[(1 * 4 + 1) * 4], 0);      // (9, 10)
    EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}
