// Writing a mission: the same fields the reader takes, in an order that lets
// a normal file survive writing and reading unchanged (the briefing last, so
// its text cannot start another section).
#include <cstdio>
#include <sstream>

#include "config/LineScan.h"
#include "platform/AtomicFile.h"
#include "world/FieldRow.h"
#include "world/LightRow.h"
#include "space/MissionFile.h"
#include "space/SolarSystem.h"
#include "space/SpaceBillboard.h"

namespace {


// Texts stay on one line; a newline would start a new one, and a tab in a
// map node's name would move where the name starts.
std::string oneLine(std::string text, bool tabs) {
    for (char& c : text)
        if (c == '\n' || c == '\r' || (tabs && c == '\t')) c = ' ';
    return text;
}

}  // namespace

void writeMission(std::ostream& out, const SolarSystem& level) {
    out << "Ships:\n";
    for (const auto& ship : level.ships) {
        // The player's ship is placed by the game; turrets and docked ships
        // are made again by their carriers' files.
        if (ship.get() == level.playerShip || ship->isTurret || ship->createdByCarrier) continue;
        FieldRow()
            .s(ship->sourceFile)
            .v(ship->position)
            .v(ship->rotForce)
            .v(ship->forward)
            .v(ship->up)
            .v(ship->side)
            .i(ship->aiControlled)
            .i(ship->aiRoutine)
            .i(ship->allegiance)
            .writeTo(out);
    }
    out << "Billboards:\n";
    for (const auto& b : level.billboards)
        FieldRow()
            .s(b->modelPath)
            .s(b->framePrefix)
            .i(b->frameCount)
            .v(b->position)
            .v(b->rotForce)
            .v(b->forward)
            .v(b->up)
            .v(b->side)
            .writeTo(out);
    out << "Planets:\n";
    for (const auto& p : level.planets)
        FieldRow().s(p->fileName).v(p->position).v(p->spinRate).v(p->scale).f(p->orbitSpeed).writeTo(out);
    FieldRow("sunPosition:").v(level.sun.position).writeTo(out);
    FieldRow("missionObjective:").i(level.missionObjective).writeTo(out);
    for (const auto& n : level.nodes)
        FieldRow("node:").v(n->position).s(n->missionFile).i(n->locked).raw(oneLine(n->missionName, true)).writeTo(out);
    out << "Lights:\n";
    for (const auto& l : level.lights) {
        if (length(l->attachOffset) >= 0.05f) continue;  // a ship's light comes with the ship
        writeLightRow(out, *l);
    }
    // Each link once, from its end farther along z.
    for (const auto& n : level.nodes)
        for (int k = 0; k < n->neighbourCount; ++k) {
            const MissionNode* m = n->neighbours[static_cast<size_t>(k)];
            if (m != nullptr && n->position.z > m->position.z) FieldRow("edge:").i(n->nodeId).i(m->nodeId).writeTo(out);
        }
    for (const auto& n : level.nebulae)
        FieldRow("Nebulae:")
            .i(n->basePuffCount)
            .f(n->puffSize)
            .f(n->radiusXZ)
            .f(n->radiusY)
            .v(n->position)
            .v(n->colour)
            .f(n->minAlpha)
            .writeTo(out);
    for (const auto& t : level.triggers)
        FieldRow("Trigger:")
            .v(t->position)
            .i(t->soundIndex)
            .f(t->radiusValue())
            .s(t->soundFile)
            .i(t->action)
            .i(t->condition)
            .i(t->requireSilence)
            .writeTo(out);
    FieldRow("useSun:").i(level.useSun).writeTo(out);
    FieldRow("globalRange:").i(level.globalRange).writeTo(out);
    FieldRow("commanderVoice:").s(level.commanderVoice).writeTo(out);
    out << "Briefing:\n";
    for (const auto& line : level.briefing) out << oneLine(line, false) << '\n';
}

bool writeMission(const std::string& path, const SolarSystem& level) {
    std::ostringstream out;
    writeMission(out, level);
    if (writeFileAtomically(path, out.str())) return true;
    std::fprintf(stderr, "Mission %s: cannot be written\n", path.c_str());
    return false;
}
