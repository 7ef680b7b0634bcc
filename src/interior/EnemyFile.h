#pragma once
// Enemy files ("Enemies/<name>", no extension): one "key: values" line per
// setting, guns and exhausts one line each. Reader and writer side by side
// so that what one writes the other reads back.
#include <istream>
#include <string>

class Enemy;

// An enemy carries a handful of guns and flames; a file with more than
// these is damaged, and is not allowed to fill memory with them.
inline constexpr size_t kMaxEnemyGuns = 32;
inline constexpr size_t kMaxEnemyExhausts = 32;

// Applies every recognised line to enemy: modelPath, the hull and shield,
// floater, turret, and appends a gun or exhaust per line. Lines without a
// key are ignored and numbers a line lacks read as 0. The model itself is
// found by the set-up (loadEnemy). Returns the first thing that keeps the
// enemy from being made (a gun or exhaust number that is not finite, more
// guns or exhausts than an enemy carries), empty when there is none.
std::string readEnemyFile(std::istream& in, Enemy& enemy);
// False when the file cannot be opened; `problem` as above.
bool readEnemyFile(const std::string& path, Enemy& enemy, std::string* problem = nullptr);

// The file in the order the editor has always saved it; the turret's mount
// side belongs to the interior file and is not written.
std::string enemyFileText(const Enemy& enemy);
// Replaces path only once the whole file is written; false, with the reason
// on standard error, when it cannot be.
bool writeEnemyFile(const std::string& path, const Enemy& enemy);
