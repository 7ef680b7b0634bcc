#pragma once
// The pictures the generated models name in their material files. They lie
// next to the models in Models/, because the game looks for a material's
// texture in the folder of its OBJ file (and the docking export copies only
// the file name).
#include <string>

namespace modeltex {
inline constexpr const char* kHull = "hullPanel.png";          // light plates with seams and rivets
inline constexpr const char* kHullNormal = "hullPanel_n.png";  // its seams as a normal map
inline constexpr const char* kHullDark = "hullDark.png";       // dark gunmetal trim
inline constexpr const char* kRust = "hullRust.png";           // patched, rusty plates
inline constexpr const char* kHazard = "hazard.png";           // yellow and black stripes
inline constexpr const char* kGlassEnv = "glassEnv.png";       // sphere map for canopies and windows
inline constexpr const char* kGlow = "engineGlow.png";         // round glow on black (additive)
inline constexpr const char* kWindows = "windows.png";         // rows of lit windows on black (additive)
inline constexpr const char* kRock = "rock.png";
inline constexpr const char* kRockNormal = "rock_n.png";
inline constexpr const char* kIce = "ice.png";
inline constexpr const char* kIceEnv = "iceEnv.png";           // sphere map for ice
inline constexpr const char* kAlienSkin = "alienSkin.png";
inline constexpr const char* kAlienNormal = "alienSkin_n.png";
inline constexpr const char* kAlienVeins = "alienVeins.png";   // glowing veins on black (additive)
inline constexpr const char* kFlame = "flame.png";             // exhaust flame, bright root to dark tip
inline constexpr const char* kDeck = "deck.png";               // hangar deck plates with guide lines
inline constexpr const char* kWall = "wallPanel.png";          // interior wall panels
inline constexpr const char* kFloor = "floorGrate.png";        // interior floor grating
inline constexpr const char* kCrate = "crate.png";
inline constexpr const char* kConsole = "console.png";         // buttons and small displays
inline constexpr const char* kDoor = "doorLeaf.png";
inline constexpr const char* kLightStrip = "lightStrip.png";   // bright fitting (additive)
inline constexpr const char* kSolar = "solarPanel.png";
inline constexpr const char* kGunmetal = "gunmetal.png";
inline constexpr const char* kPlasma = "plasmaCoil.png";       // green energy bands (additive, scrolling)
inline constexpr const char* kMedkit = "medkit.png";
inline constexpr const char* kScreen1 = "panelScreen1.png";    // stand-ins: screen materials show live pictures
inline constexpr const char* kScreen2 = "panelScreen2.png";
inline constexpr const char* kScreen3 = "panelScreen3.png";
inline constexpr const char* kScreen4 = "panelScreen4.png";
}  // namespace modeltex

// Writes every picture above into folder; false on any failure.
bool writeModelTextures(const std::string& folder);
