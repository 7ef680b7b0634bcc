#pragma once
// Making an enemy for an interior from an enemy file or a bare model.
#include <memory>
#include <string>

class Enemy;
class ShipInterior;

inline constexpr const char* kExhaustModelPath = "Models/exhaust.obj";
inline constexpr const char* kShieldSpherePath = "Models/unitSphere.obj";

// path: "Enemies/<name>" (the enemy file), or a path containing ".obj",
// which makes an enemy of that model alone: no guns, no exhausts, hull 100
// and no shield. The models come from the interior's model cache. Null when
// the file cannot be read, names no model, or the model cannot be loaded:
// an enemy needs its model for its box and its debris, so it is never made
// without one; nor from a damaged file (see readEnemyFile). The caller
// reports the skipped enemy, with the reason left in `why`.
std::unique_ptr<Enemy> loadEnemy(const std::string& path, ShipInterior& interior, std::string* why = nullptr);
