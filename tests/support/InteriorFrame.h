#pragma once
// The interior's play pass drawn the way the GL tests look at it: a square
// view of 90 degrees from view.eye (x / -z of 1 at the edge), finished so
// that the last frame's queries have their answers; and the fixture of
// such tests.
#include <GL/glew.h>
#include <GL/glu.h>

#include <initializer_list>
#include <sstream>

#include "config/ProcessSettings.h"
#include "interior/InteriorDraw.h"
#include "interior/InteriorFile.h"
#include "interior/ShipInterior.h"
#include "render/Lighting.h"
#include "support/GameFolderLinks.h"
#include "support/GlFixture.h"
#include "support/TempFolder.h"

inline void drawInteriorTestFrame(ShipInterior& interior, const InteriorDrawState& state, const InteriorView& view,
                                  int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(90.0, 1.0, 0.1, 500.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    drawInteriorPlay(interior, state, view);
    glFinish();
}

// A GL test of the interior's play pass: a temporary game folder with the
// named folders of the built game linked in, the fixed pipeline (the same
// pixels on every driver), a room read from interior text with graphics,
// and one frame drawn and finished at a time.

class InteriorGlTest : public GlTest {
protected:
    // After GlTest::SetUp.
    void useFixedPipeline(std::initializer_list<const char*> gameFolders) {
        processSettings.useShader = 0;
        linkGameFolders(gameFolders);
        initRenderer();
        interior.modelCache.graphics = true;
    }
    bool readRoom(const char* text) {
        InteriorReadOptions options;
        options.platformListPath.clear();
        std::istringstream in(text);
        return readInterior(interior, in, options);
    }
    void TearDown() override {
        interior.clearLevel();  // the queries go while their context is there
        processSettings = saved_;
        GlTest::TearDown();
    }
    // One frame, read back (reading waits for the card, so last frame's
    // queries have their answers).
    void drawFrame() {
        clear(0, 0, 0);
        drawInteriorTestFrame(interior, state, view, kWidth, kHeight);
        EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    Rgba centre() { return readPixel(kWidth / 2, kHeight / 2); }

    TempFolder folder;
    ProcessSettings saved_ = processSettings;  // put back whatever the test changed
    ShipInterior interior;
    InteriorDrawState state;
    InteriorView view;
};
