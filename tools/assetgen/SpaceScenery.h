#pragma once
#include <string>

// Writes the space backdrop under root: the three sky sets, the sun's glow
// pictures, the nebula puff, the dust streak, and the planet surfaces,
// cloud layers and ring. False on any failure.
bool writeSpaceScenery(const std::string& root);
