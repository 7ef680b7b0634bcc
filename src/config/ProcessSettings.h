#pragma once
// Renderer and input switches that the whole process reads.

struct ProcessSettings {
    int useNormalMapping = 1;
    int useShader = 1;
    int useOcclusionQuery = 1;
    int invertY = 0;      // swaps the pitch keys and the vertical mouse-look delta
    int windowWidth = 950;  // pixels, at start-up; stored at quit
    int windowHeight = 650;
};

extern ProcessSettings processSettings;
