// Bolts are tested only against the ships the broad phase offers. On random
// layouts, with ships turned every way, shielded or not, stations among them
// and ships that moved after the build (a little, or a long jump), the first
// ship hit must be the one a search of every ship finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ShipFixture.h"
#include "space/Laser.h"

namespace {

class BoltBroadPhaseTest : public ShipFixture {
protected:
    void SetUp() override {
        ShipFixture::SetUp();
        writeText("Ships/shielded.ship", "shipModel: Models/box.obj\nmaxShield: 40\n");
        writeText("Ships/base.ship", "shipModel: Models/station.obj\ndockingStation: 0 40 0 10 20 10\n");
        writeText("Ships/shooter.ship", "shipModel: Models/box.obj\ngunPosition: 0 0 3 1 0.5 2 Textures/laser.png 7 10 50\n");
    }

    Vector3 randomUnit() {
        std::normal_distribution<float> n;
        Vector3 v;
        do v = {n(random), n(random), n(random)};
        while (length(v) < 1e-3f);
        return normalised(v);
    }

    // A random layout of `count` ships in a cube of half-size `half`.
    void layout(int count, float half) {
        level.clearLevel();
        std::uniform_real_distribution<float> place(-half, half), speed(0.0f, 6.0f), pick(0.0f, 1.0f);
        for (int i = 0; i < count; ++i) {
            const float kind = pick(random);
            const char* file = kind < 0.05f ? "base.ship" : kind < 0.5f ? "shielded.ship" : "fighter.ship";
            Ship* s = add(file, {place(random), place(random), place(random)});
            ASSERT_NE(s, nullptr);
            s->forward = randomUnit();
            s->up = normalised(cross(cross(s->forward, randomUnit()), s->forward));
            s->side = cross(s->forward, s->up);
            s->velocity = randomUnit() * speed(random);
            if (pick(random) < 0.2f) s->shield = 0;  // a shield shot away
        }
    }

    // A bolt step aimed at or near a random ship.
    void randomBolt(Vector3& start, Vector3& move) {
        std::uniform_int_distribution<size_t> which(0, level.ships.size() - 1);
        std::uniform_real_distribution<float> off(-1.0f, 1.0f), reach(0.0f, 2.0f);
        const Ship& s = *level.ships[which(random)];
        const Vector3 end = s.position + randomUnit() * (s.hitReach * reach(random));
        move = randomUnit() * 15.0f;
        start = end - move;
    }

    // The first ship hit by a full search, as the bolt test skips them.
    static int firstHitOfAll(SolarSystem& level, const Ship* shooter, const Vector3& start, const Vector3& move) {
        for (size_t i = 0; i < level.ships.size(); ++i) {
            Ship& s = *level.ships[i];
            if (&s == shooter) continue;
            if (s.hitSegment(nullptr, start, move) && s.preciseHit()) return static_cast<int>(i);
        }
        return -1;
    }

    std::mt19937 random{1234};
};

TEST_F(BoltBroadPhaseTest, PrunedSearchFindsTheSameFirstShipAfterShipsMoved) {
    int hits = 0, queries = 0;
    for (int round = 0; round < 6; ++round) {
        layout(80, 120.0f + 60.0f * round);
        ShipBroadPhase phase;
        phase.build(level.ships);
        // Ships move on after the build: most within one tick's margin, some jump.
        std::uniform_real_distribution<float> pick(0.0f, 1.0f), jump(20.0f, 600.0f);
        for (const auto& s : level.ships) {
            const float p = pick(random);
            if (p < 0.6f) s->position += s->velocity;
            else if (p < 0.75f) s->position += randomUnit() * jump(random);
            phase.follow(*s);
        }
        std::vector<int> near;
        for (int q = 0; q < 2000; ++q) {
            Vector3 start, move;
            randomBolt(start, move);
            const int expected = firstHitOfAll(level, nullptr, start, move);
            phase.candidates(start + move, near);
            ASSERT_TRUE(std::is_sorted(near.begin(), near.end()));
            ASSERT_EQ(std::adjacent_find(near.begin(), near.end()), near.end()) << "each ship once";
            int found = -1;
            for (int i : near) {
                Ship& s = *level.ships[static_cast<size_t>(i)];
                if (s.hitSegment(nullptr, start, move) && s.preciseHit()) {
                    found = i;
                    break;
                }
            }
            ASSERT_EQ(found, expected) << "round " << round << " query " << q;
            hits += expected >= 0;
            ++queries;
        }
    }
    // The layouts are dense enough that many bolts hit and many miss.
    EXPECT_GT(hits, queries / 10);
    EXPECT_LT(hits, queries * 9 / 10);
}

TEST_F(BoltBroadPhaseTest, TheBoltTestDamagesTheShipAFullSearchFinds) {
    int hits = 0;
    for (int round = 0; round < 3; ++round) {
        layout(60, 150.0f);
        Ship* shooter = add("shooter.ship", {0, 0, 0});
        ASSERT_NE(shooter, nullptr);
        Bolt& bolt = lasersOf(*shooter)[0].bolts[0];
        for (int q = 0; q < 500; ++q) {
            Vector3 start, move;
            randomBolt(start, move);
            bolt.position = start;
            bolt.velocity = move / LaserWeapon::kBoltStep;
            bolt.active = 1;
            const int expected = firstHitOfAll(level, shooter, start, move);
            for (const auto& s : level.ships) s->ticksSinceHit = 1000;
            const bool hit = boltHitTest(level, 0, 0, *shooter);
            ASSERT_EQ(hit, expected >= 0) << q;
            for (size_t i = 0; i < level.ships.size(); ++i)
                ASSERT_EQ(level.ships[i]->ticksSinceHit == 0, static_cast<int>(i) == expected) << q;
            hits += hit;
            for (const auto& s : level.ships) s->hull = s->maxHull;  // nobody dies
        }
    }
    EXPECT_GT(hits, 100);
}

}  // namespace
