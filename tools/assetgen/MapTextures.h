#pragma once
#include <string>

// Writes the campaign map's sprites under root/Textures: the glowing ribbon
// along a route (edge.png) and the node marker (missionMarker.png). Both are
// white with alpha, so the map tints them. False on any failure.
bool writeMapTextures(const std::string& root);

// Writes the editor's pictures under root/Textures: the markers' glow
// (FireWhite.png, a soft white ball with alpha that the markers tint) and
// the light icon (fxlighticon.png, a small bulb). False on any failure.
bool writeEditorTextures(const std::string& root);
