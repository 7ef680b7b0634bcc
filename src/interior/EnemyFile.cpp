/*
 * Reads an enemy's settings line by line and writes them back in the same key-and-values form.
 * readEnemyFile hands each line to applyEnemyLine, which finds the first known key anywhere in the
 * line and reads that key's values into the Enemy through MissionFields, appending a gun or
 * exhaust for their lines. Every line is applied even after a problem, and only the first problem
 * is returned. enemyFileText writes the keys through FieldRow in a fixed order, and writeEnemyFile
 * passes that text to writeFileAtomically.
 */
#include "interior/EnemyFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

#include "config/LineReader.h"
#include "config/LineScan.h"
#include "interior/Enemy.h"
#include "platform/AtomicFile.h"
#include "world/FieldRow.h"
#include "world/MissionFields.h"

namespace {

// Passed to in.s as the limit for the model path read from an enemyModel line.
constexpr size_t kModelPathLength = 254;

enum class EnemyKey { Model, Gun, Exhaust, MaxHull, MaxShield, Floater, IsTurret };

// Tried in this order; the first key found anywhere in the line decides.
constexpr std::pair<std::string_view, EnemyKey> kEnemyKeys[] = {
    {"enemyModel:", EnemyKey::Model},     {"gunPosition:", EnemyKey::Gun}, {"exhaustPosition:", EnemyKey::Exhaust},
    {"maxHull:", EnemyKey::MaxHull},      {"maxShield:", EnemyKey::MaxShield}, {"floater:", EnemyKey::Floater},
    {"isTurret:", EnemyKey::IsTurret},
};

// The values are read only when the line starts with its key, as a format
// with the key in front reads them; a key further in still has its effect,
// with every number 0.
std::string_view enemyKeyValues(std::string_view line, std::string_view key) {
    // With the key "maxHull:", the line "maxHull: 5" yields " 5", while "# maxHull: 5" yields an
    // empty view.
    return line.substr(0, key.size()) == key ? line.substr(key.size()) : std::string_view{};
}

// Whether one of the first `count` numbers is written as nan, inf or too
// large for a float: a scan stops there and the rest would quietly read as 0.
bool hasNonFiniteNumber(std::string_view values, int count) {
    // Walks the blank-separated words one at a time; a line with fewer than count numbers is not a
    // problem.
    for (int i = 0; i < count; ++i) {
        skipBlanks(values);
        if (values.empty()) return false;
        float value = 0.0f;
        // The rest of the word is then skipped, whatever the scan left, so each pass starts on the
        // next word.
        if (scanFloatField(values, value) == FloatField::NotFinite) return true;
        while (!values.empty() && !isBlank(values.front())) values.remove_prefix(1);
    }
    return false;
}

// A gun line holds offset and scale, six numbers, and then a texture path that is never checked;
// an exhaust line holds offset, scale and rotation, nine numbers.
constexpr int kGunNumbers = 6, kExhaustNumbers = 9;

// Applies one line; returns what is wrong with it for an enemy, if anything.
std::string applyEnemyLine(Enemy& enemy, std::string_view line) {
    // Only the first key in table order that the line contains is applied, so a line holding both
    // "gunPosition:" and "maxHull:" is a gun line.
    for (const auto& [key, kind] : kEnemyKeys) {
        if (line.find(key) == std::string_view::npos) continue;
        const std::string_view values = enemyKeyValues(line, key);
        MissionFields in(values);
        switch (kind) {
            case EnemyKey::Model: in.s(enemy.modelPath, kModelPathLength); break;
            case EnemyKey::Gun: {
                // Both checks run before anything is read, so a rejected line adds no gun; the
                // 33rd gun line returns the problem and the guns stay at kMaxEnemyGuns.
                if (hasNonFiniteNumber(values, kGunNumbers)) return "a gun's number is not finite";
                if (enemy.guns.size() >= kMaxEnemyGuns)
                    return "more than " + std::to_string(kMaxEnemyGuns) + " guns";
                Vector3 offset, scale;
                std::string texture;
                in.v(offset);
                in.v(scale);
                in.s(texture, LevelMarker::kTexturePathLength);
                enemy.addGun(offset, scale, texture);
                break;
            }
            case EnemyKey::Exhaust: {
                if (hasNonFiniteNumber(values, kExhaustNumbers)) return "an exhaust's number is not finite";
                if (enemy.exhausts.size() >= kMaxEnemyExhausts)
                    return "more than " + std::to_string(kMaxEnemyExhausts) + " exhausts";
                Vector3 offset, scale, rotation;
                in.v(offset);
                in.v(scale);
                in.v(rotation);
                enemy.addExhaust(offset, scale, rotation);
                break;
            }
            case EnemyKey::MaxHull: in.i(enemy.maxHull); break;
            case EnemyKey::MaxShield: in.i(enemy.maxShield); break;
            case EnemyKey::Floater: in.i(enemy.floater); break;
            case EnemyKey::IsTurret: in.i(enemy.isTurret); break;
        }
        // A found key ends the search, whatever MissionFields made of its values.
        return {};
    }
    // A line with no known key changes nothing and reports nothing.
    return {};
}

}  // namespace

std::string readEnemyFile(std::istream& in, Enemy& enemy) {
    std::string line, problem;
    LineReader lines(in);
    while (lines.next(line)) {
        // Later lines are still applied after a problem; problem is only replaced while it is
        // empty, so the first problem is the one kept.
        std::string wrong = applyEnemyLine(enemy, line);
        if (problem.empty()) problem = std::move(wrong);
    }
    return problem;
}

bool readEnemyFile(const std::string& path, Enemy& enemy, std::string* problem) {
    std::ifstream in(path, std::ios::binary);
    // An unopened file returns false and leaves *problem untouched.
    if (!in) return false;
    std::string wrong = readEnemyFile(in, enemy);
    // problem may be null; the file is read and applied all the same.
    if (problem != nullptr) *problem = std::move(wrong);
    return true;
}

std::string enemyFileText(const Enemy& enemy) {
    std::ostringstream out;
    FieldRow("enemyModel:").s(enemy.modelPath).writeTo(out);
    FieldRow("maxHull:").i(enemy.maxHull).writeTo(out);
    FieldRow("maxShield:").i(enemy.maxShield).writeTo(out);
    FieldRow("floater:").i(enemy.floater).writeTo(out);
    // One line per gun and per exhaust, in the order they are stored, so reading this text back
    // appends them in that same order.
    for (const auto& g : enemy.guns) FieldRow("gunPosition:").v(g->offset).v(g->scale).s(g->texturePath).writeTo(out);
    for (const auto& e : enemy.exhausts)
        FieldRow("exhaustPosition:").v(e->offset).v(e->scale).v(e->rotation).writeTo(out);
    FieldRow("isTurret:").i(enemy.isTurret).writeTo(out);
    return out.str();
}

bool writeEnemyFile(const std::string& path, const Enemy& enemy) {
    // On failure the path goes to standard error and false is returned.
    if (writeFileAtomically(path, enemyFileText(enemy))) return true;
    std::fprintf(stderr, "Could not write the enemy file %s\n", path.c_str());
    return false;
}
