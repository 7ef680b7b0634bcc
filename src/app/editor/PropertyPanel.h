#pragma once
// The property boxes: nine numbered value boxes, each under its caption,
// on the command toolbar, and over a solar system the two mission boxes on
// the object toolbar. The boxes only show the property table's rows and
// hand the typed texts back; the table converts, checks and stores them.
#include <array>
#include <string>

#include "editor/PropertyTable.h"

class MyFrame;
class ToolTxt;
class wxToolBar;

class PropertyPanel {
public:
    // Adds the nine captioned boxes at the end of bar.
    void addBoxes(wxToolBar* bar, MyFrame* frame);
    // Adds the "Interior File" and "Mission Name" boxes at the end of bar.
    void addMissionBoxes(wxToolBar* bar, MyFrame* frame);
    // The toolbars that held the boxes are going: all of them, or only the
    // object toolbar with the mission boxes.
    void forget();
    void forgetMissionBoxes();

    // Captions and values from the selected object's rows; nothing changes
    // without a selection.
    void refresh(const PropertyTable& table);
    // The typed texts back into the selected object, through its rows.
    void apply(const PropertyTable& table) const;

private:
    std::array<ToolTxt*, PropertyTable::kBoxes> captions_{};
    std::array<ToolTxt*, PropertyTable::kBoxes> values_{};
    std::array<ToolTxt*, PropertyTable::kMissionBoxes> missionCaptions_{};
    std::array<ToolTxt*, PropertyTable::kMissionBoxes> missionValues_{};
};
