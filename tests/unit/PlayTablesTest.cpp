// The score and item tables' rows: who is listed where, and what is counted.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ui/ItemTable.h"
#include "ui/ScoreTable.h"

namespace {
// Every table is built for this size; rows are placed down from the top, so expected heights are
// written as kTableH minus an offset.
constexpr int kTableW = 800, kTableH = 600;

// The texts of the table's left column below the heading, top down.
std::vector<std::string> leftColumn(const OverlayTable& t) {
    // Keeps texts at x = 250 lying more than 30 pixels below the top, which drops the heading;
    // exact float equality holds because the builder places texts at fixed values.
    std::vector<std::string> rows;
    for (const TableText& text : t.texts)
        if (text.x == 250.0f && text.y < kTableH - 30) rows.push_back(text.text);
    return rows;
}

// Returns the first text equal to s, or null when none is.
const TableText* textAt(const OverlayTable& t, const std::string& s) {
    for (const TableText& text : t.texts)
        if (text.text == s) return &text;
    return nullptr;
}
}  // namespace

TEST(ScoreTable, ListsThePlayerFirstThenTheOthersInSlotOrderWithNoGaps) {
    using Slots = std::array<std::optional<ScoreRow>, 6>;
    const struct {
        const char* what;
        Slots slots;
        std::vector<std::string> rows;
    } cases[] = {
        {"alone", {}, {"Me"}},
        {"every slot taken", {ScoreRow{"A", 1}, ScoreRow{"B", 2}, ScoreRow{"C", 3}, ScoreRow{"D", 4}, ScoreRow{"E", 5},
                              ScoreRow{"F", 6}},
         {"Me", "A", "B", "C", "D", "E", "F"}},
        {"empty slots between", {std::nullopt, ScoreRow{"B", 0}, std::nullopt, std::nullopt, ScoreRow{"E", 9}}, {"Me", "B", "E"}},
        {"the last slot only", {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, ScoreRow{"F", 0}},
         {"Me", "F"}},
    };
    for (const auto& c : cases) {
        // The player is passed apart from the six slots and heads the list; empty slots leave no
        // gap between the rows that follow.
        const OverlayTable t = scoreTable({"Me", 3}, c.slots, kTableW, kTableH);
        EXPECT_EQ(leftColumn(t), c.rows) << c.what;
        // Row k (the player is row 0) stands 10 pixels under row k - 1.
        for (size_t k = 0; k < c.rows.size(); ++k) {
            const TableText* row = textAt(t, c.rows[k]);
            ASSERT_NE(row, nullptr) << c.what;
            // With kTableH 600 the player (k = 0) stands at 540 and the third row (k = 2) at 520.
            EXPECT_FLOAT_EQ(row->y, kTableH - (10.0f * static_cast<float>(k) + 60.0f)) << c.what << " " << c.rows[k];
        }
    }
}

TEST(ScoreTable, ThePlayersRowIsGreenAndEachScoreSitsBesideItsName) {
    const std::array<std::optional<ScoreRow>, 2> slots{std::nullopt, ScoreRow{"Bob", 12}};
    const OverlayTable t = scoreTable({"Alice", 7}, slots, kTableW, kTableH);
    const TableText* alice = textAt(t, "Alice");
    const TableText* aliceKills = textAt(t, "7");
    const TableText* bobKills = textAt(t, "12");
    ASSERT_TRUE(alice && aliceKills && bobKills);
    // The player's row is green (r 0.6, g 1), Bob's score has full red, and each score shares its
    // name's height in the column at x = 500.
    EXPECT_EQ(alice->g, 1.0f);
    EXPECT_EQ(alice->r, 0.6f);
    EXPECT_EQ(aliceKills->y, alice->y);
    EXPECT_EQ(aliceKills->x, 500.0f);
    EXPECT_EQ(bobKills->y, textAt(t, "Bob")->y);
    EXPECT_EQ(bobKills->r, 1.0f);
    ASSERT_NE(textAt(t, "Player Name"), nullptr);
    ASSERT_NE(textAt(t, "Score"), nullptr);
}

TEST(ItemTable, SameItemsMakeOneRowCountedInTheOrderFirstCarried) {
    // Repeats are counted into the row of their first appearance, and the 300-character name is
    // cut to 255 characters.
    const std::vector<std::string> carried = {"Red Key", "Medkit", "Red Key", std::string(300, 'x'), "Medkit", "Red Key"};
    const std::vector<ItemRow> rows = itemRows(carried);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Red Key");
    EXPECT_EQ(rows[0].quantity, 3);
    EXPECT_EQ(rows[1].name, "Medkit");
    EXPECT_EQ(rows[1].quantity, 2);
    EXPECT_EQ(rows[2].name.size(), 255u);

    const OverlayTable t = itemTable(rows, kTableW, kTableH);
    EXPECT_EQ(leftColumn(t), (std::vector<std::string>{"Red Key", "Medkit", rows[2].name}));
    ASSERT_NE(textAt(t, "3"), nullptr);
    // In the item table the count column stands at x = 550, and the first row sits at kTableH - 60
    // as in the score table.
    EXPECT_EQ(textAt(t, "3")->x, 550.0f);
    EXPECT_EQ(textAt(t, "3")->y, kTableH - 60.0f);
    // An empty item list still gives the two heading texts.
    EXPECT_TRUE(itemTable({}, kTableW, kTableH).texts.size() == 2u) << "headings alone";
}
