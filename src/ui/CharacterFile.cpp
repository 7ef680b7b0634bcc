/*
 * Turns the multiplayer characters and the on-foot weapons into the little-endian layout described
 * in the header, and back. encodeCharacterFile writes with putInt, putFloat and putBytes.
 * decodeCharacterFile reads through a Cursor into copies of the roster and weapons and writes them
 * back only at the end, so a Damaged or Unknown result leaves the caller's values as they were.
 * readCharacterFile and writeCharacterFile wrap the two with a bounded read, and with folder
 * creation plus an atomic replace.
 */
#include "ui/CharacterFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/AtomicFile.h"
#include "platform/Folders.h"

namespace {

// First values from here up are taken as the older file's Service credits, not as a version.
constexpr int32_t kOldFormatFrom = 1000;
constexpr size_t kMaxFileSize = 1 << 16;  // nine characters need far less

void putBytes(std::string& out, const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) out.push_back(static_cast<char>(b[i]));
}
// Lowest byte first: 5 becomes 05 00 00 00.
void putInt(std::string& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
}
// The float's bits go out unchanged as an int32, so the value reads back exactly.
void putFloat(std::string& out, float v) {
    uint32_t u = 0;
    std::memcpy(&u, &v, 4);
    putInt(out, static_cast<int32_t>(u));
}

// Reads forward through the bytes; any read past the end marks it failed.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    size_t left() const { return bytes_.size() - at_; }
    uint8_t byte() {
        if (!need(1)) return 0;
        return static_cast<uint8_t>(bytes_[at_++]);
    }
    int32_t int32() {
        if (!need(4)) return 0;
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[at_++])) << (8 * i);
        return static_cast<int32_t>(u);
    }
    float float32() {
        const auto u = static_cast<uint32_t>(int32());
        float v = 0.0f;
        std::memcpy(&v, &u, 4);
        return v;
    }
    std::string_view take(size_t n) {
        if (!need(n)) return {};
        const std::string_view s = bytes_.substr(at_, n);
        at_ += n;
        return s;
    }

private:
    // Once a read has failed, every later read fails too and returns zero or empty, so the decoder
    // can read a whole block and test ok() once.
    bool need(size_t n) {
        if (!ok_ || left() < n) ok_ = false;
        return ok_;
    }
    std::string_view bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

void setName(CharacterRecord& record, std::string_view name) {
    // Zero-filled first, so the bytes after the copied name are zero and nothing of an earlier
    // name remains.
    std::memset(record.name, 0, sizeof record.name);
    const size_t n = std::min(name.size(), CharacterRecord::kNameSize - 1);
    std::memcpy(record.name, name.data(), n);
}

void readWeapons(Cursor& in, HandWeaponStock& weapons) {
    weapons.plasmaOwned = in.int32();
    weapons.plasmaAmmo = in.float32();
    weapons.chainOwned = in.int32();
    weapons.chainAmmo = in.float32();
}

}  // namespace

std::string encodeCharacterFile(const CharacterRoster& roster, const HandWeaponStock& weapons) {
    std::string out;
    putInt(out, kCharacterFileVersion);
    for (int f = 0; f < kFactionCount; ++f) {
        putInt(out, roster.credits[f]);
        const int count = roster.count(f);
        putInt(out, count);  // the count in byte 0, the other three zero
        for (int k = 0; k < count; ++k) {
            const CharacterRecord& r = roster.record(f, k);
            out.push_back(static_cast<char>(r.shipType));
            putBytes(out, r.ownsShip, 2);
            out.push_back(static_cast<char>(r.extra));
            out.push_back(static_cast<char>(r.tag));
            const std::string name = r.nameText();
            putInt(out, static_cast<int32_t>(name.size()));
            out += name;
        }
    }
    putInt(out, weapons.plasmaOwned);
    putFloat(out, weapons.plasmaAmmo);
    putInt(out, weapons.chainOwned);
    putFloat(out, weapons.chainAmmo);
    return out;
}

CharacterFileStatus decodeCharacterFile(std::string_view bytes, CharacterRoster& roster, HandWeaponStock& weapons) {
    Cursor in(bytes);
    const int32_t first = in.int32();
    // Fewer than four bytes, an empty input included.
    if (!in.ok()) return CharacterFileStatus::Damaged;
    // Decoding fills copies; only the final success writes them back.
    CharacterRoster r = roster;
    HandWeaponStock w = weapons;
    // Older file: the other factions' counts and records stay as the roster held them.
    if (first >= kOldFormatFrom) {
        r.credits[FactionService] = first;
        CharacterRecord& record = r.characters[0];
        record.shipType = in.byte();
        record.ownsShip[0] = in.byte();
        record.ownsShip[1] = in.byte();
        setName(record, kOldFileCharacterName);
        r.characterCount[FactionService] = 1;
        readWeapons(in, w);
    } else if (first == kCharacterFileVersion) {
        for (int f = 0; f < kFactionCount; ++f) {
            r.credits[f] = in.int32();
            const std::string_view countField = in.take(4);
            if (!in.ok()) return CharacterFileStatus::Damaged;
            // A faction holds three at most; a larger count is taken as three.
            const int count = std::min<int>(static_cast<uint8_t>(countField[0]), kCharactersPerFaction);
            for (int k = 0; k < count; ++k) {
                // Faction f's records fill slots f*3 to f*3+2 of one shared array; for example
                // faction 2, k 1 is slot 7.
                CharacterRecord& record = r.characters[size_t(f * kCharactersPerFaction + k)];
                record.shipType = in.byte();
                record.ownsShip[0] = in.byte();
                record.ownsShip[1] = in.byte();
                record.extra = in.byte();
                record.tag = in.byte();
                const int32_t length = in.int32();
                // The length is checked against the bytes still left before take(), so a negative
                // or oversized length ends as Damaged.
                if (!in.ok() || length < 0 || static_cast<size_t>(length) > in.left())
                    return CharacterFileStatus::Damaged;
                setName(record, in.take(static_cast<size_t>(length)));  // cut to 49 bytes
            }
            r.characterCount[f] = static_cast<uint8_t>(count);
        }
        readWeapons(in, w);
    } else {
        return CharacterFileStatus::Unknown;
    }
    // Catches a weapons block cut short; any bytes after it are not looked at.
    if (!in.ok()) return CharacterFileStatus::Damaged;
    roster = r;
    weapons = w;
    return CharacterFileStatus::Read;
}

CharacterFileStatus readCharacterFile(const std::string& path, CharacterRoster& roster, HandWeaponStock& weapons) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return CharacterFileStatus::Missing;
    std::ifstream in(path, std::ios::binary);
    if (!in) return CharacterFileStatus::Missing;
    // One byte past the limit is read, so a larger file can be told apart from one exactly at the
    // limit.
    std::string bytes(kMaxFileSize + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<size_t>(in.gcount()) > kMaxFileSize) return CharacterFileStatus::Damaged;
    bytes.resize(static_cast<size_t>(in.gcount()));
    return decodeCharacterFile(bytes, roster, weapons);
}

bool writeCharacterFile(const std::string& path, const CharacterRoster& roster, const HandWeaponStock& weapons) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A path with no folder part skips makeFolder.
    if (!folder.empty() && !makeFolder(folder.string())) return false;
    return writeFileAtomically(path, encodeCharacterFile(roster, weapons));
}
