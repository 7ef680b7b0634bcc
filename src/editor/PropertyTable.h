#pragma once
// The property panel's model: for the selected object, nine boxes (and in
// a solar system two more, the mission boxes), each with its caption, the
// kind of value, how to show it and how to apply typed text to it. Text
// that is not a number counts as 0, numbers are held to the field's range
// and texts are cut to the field's length. The wx panel only shows these
// rows and hands the typed texts back.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "editor/EditedObject.h"

class ShipInterior;
class SolarSystem;

enum class ValueKind {
    Float,             // "%f", the decimal conversion
    Integer,           // "%d", the integer conversion
    TruncatedDecimal,  // "%d", the decimal conversion cut to an integer
    Text,              // "%s", copied up to the field's length
    Nothing,           // shows nothing and is not applied
};

struct PropertyRow {
    std::string label;
    ValueKind kind = ValueKind::Nothing;
    bool keepsCaption = false;  // the caption box keeps what it showed before
    std::function<std::string()> get;             // null: the box shows nothing
    std::function<void(std::string_view)> set;    // null: shown, never applied
};

struct PropertyTable {
    static constexpr int kBoxes = 9;
    static constexpr int kMissionBoxes = 2;

    EditedKind kind = EditedKind::None;
    std::array<PropertyRow, kBoxes> boxes;
    bool hasMissionBoxes = false;
    std::array<PropertyRow, kMissionBoxes> missionBoxes;
    std::function<void()> afterApply;  // a platform's box and collision follow its values
};

// The table for the selected object; kind None (no rows) without one.
PropertyTable propertyTable(SolarSystem& level);
PropertyTable propertyTable(ShipInterior& level);

// The texts the boxes show ("" where a row shows nothing).
std::array<std::string, PropertyTable::kBoxes> shownValues(const PropertyTable& table);
// Writes the typed texts back through every row that applies.
void applyProperties(const PropertyTable& table, const std::array<std::string, PropertyTable::kBoxes>& texts,
                     const std::array<std::string, PropertyTable::kMissionBoxes>& missionTexts = {});

// The conversions the boxes use, held to lo..hi.
float boxFloat(std::string_view text, float lo, float hi);
int boxInteger(std::string_view text, int lo, int hi);
int boxTruncatedDecimal(std::string_view text, int lo, int hi);
