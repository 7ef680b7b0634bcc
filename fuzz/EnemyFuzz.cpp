// Any bytes as an enemy file in "Enemies/": the reader takes what it can,
// every gun or exhaust comes from a line of its own, and the writer turns
// whatever was read into text. (A gun's texture name may itself hold a key,
// so the written text is not always read back to the same gun count.)
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "interior/Enemy.h"
#include "interior/EnemyFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    Enemy enemy;
    readEnemyFile(in, enemy);
    size_t lines = 1;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    if (enemy.guns.size() + enemy.exhausts.size() > lines) std::abort();
    if (enemy.guns.size() > kMaxEnemyGuns || enemy.exhausts.size() > kMaxEnemyExhausts) std::abort();
    const std::string written = enemyFileText(enemy);
    if (written.empty()) std::abort();
    return 0;
}
