/*
 * Implements the property boxes as pairs of a caption box over a value box, placed as controls on
 * the editor's toolbars, and keeps pointers to them. refresh writes the table's shown values and
 * labels into the boxes; apply reads every value box and passes the texts to applyProperties. A
 * null first pointer means the boxes are not built, so both methods do nothing until addBoxes has
 * run. forget or forgetMissionBoxes must be called before the toolbars holding the boxes are
 * destroyed.
 */
#include "app/editor/PropertyPanel.h"

#include <wx/control.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include "app/editor/ToolTxt.h"

namespace {

constexpr int kBoxWidth = 58;         // pixels: nine boxes and the tools fit the window's width
constexpr int kMissionBoxWidth = 110;

constexpr std::array<const char*, PropertyTable::kBoxes> kStartCaptions{
    "x Position", "y Position", "z Position", "x Scale", "y Scale", "z Scale", "x Rotation", "y Rotation", "z Rotation"};
constexpr std::array<const char*, PropertyTable::kMissionBoxes> kMissionCaptions{"Interior File", "Mission Name"};
constexpr std::array<const char*, PropertyTable::kMissionBoxes> kMissionStartTexts{"Levels/", "Mission"};

// A caption box over a value box, as one control of the toolbar.
void addPair(wxToolBar* bar, MyFrame* frame, const char* caption, const char* value, int width, ToolTxt*& captionBox,
             ToolTxt*& valueBox) {
    // A toolbar takes only controls: a bare one holds the two boxes.
    auto* pair = new wxControl(bar, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    // The sizer inside the bare control stacks the caption over the value, and SetSizerAndFit
    // sizes the control to hold both boxes before the toolbar measures it.
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Both boxes are ToolTxt, so pressing Enter in either one, caption box included, applies the
    // whole panel.
    captionBox = new ToolTxt(pair, frame, caption, width);
    valueBox = new ToolTxt(pair, frame, value, width);
    column->Add(captionBox);
    column->Add(valueBox);
    pair->SetSizerAndFit(column);
    bar->AddControl(pair);
}

wxString shown(const std::string& text) { return wxString::FromUTF8(text); }
std::string typed(const ToolTxt* box) { return box->GetValue().utf8_string(); }

}  // namespace

void PropertyPanel::addBoxes(wxToolBar* bar, MyFrame* frame) {
    // Every value box starts at "0", and box i takes caption i.
    for (size_t i = 0; i < values_.size(); ++i)
        addPair(bar, frame, kStartCaptions[i], "0", kBoxWidth, captions_[i], values_[i]);
}

void PropertyPanel::addMissionBoxes(wxToolBar* bar, MyFrame* frame) {
    for (size_t i = 0; i < missionValues_.size(); ++i)
        addPair(bar, frame, kMissionCaptions[i], kMissionStartTexts[i], kMissionBoxWidth, missionCaptions_[i],
                missionValues_[i]);
}

void PropertyPanel::forget() {
    // Only the pointers are cleared; the controls are destroyed together with their toolbars.
    captions_ = {};
    values_ = {};
    forgetMissionBoxes();
}

void PropertyPanel::forgetMissionBoxes() {
    missionCaptions_ = {};
    missionValues_ = {};
}

void PropertyPanel::refresh(const PropertyTable& table) {
    if (table.kind == EditedKind::None || values_[0] == nullptr) return;
    // All rows are converted at once, and texts[i] belongs to box i.
    const auto texts = shownValues(table);
    for (size_t i = 0; i < values_.size(); ++i) {
        const PropertyRow& row = table.boxes[i];
        // Rows marked keepsCaption leave the caption the box already shows.
        if (!row.keepsCaption) captions_[i]->ChangeValue(shown(row.label));
        // ChangeValue sets the text without sending a text-changed event.
        values_[i]->ChangeValue(shown(texts[i]));
    }
    // The mission boxes exist only on a toolbar built over a solar system; when they are missing
    // this loop is skipped even if the table has mission rows.
    if (!table.hasMissionBoxes || missionValues_[0] == nullptr) return;
    for (size_t i = 0; i < missionValues_.size(); ++i) {
        const PropertyRow& row = table.missionBoxes[i];
        if (!row.keepsCaption) missionCaptions_[i]->ChangeValue(shown(row.label));
        // A row without a getter empties its box.
        missionValues_[i]->ChangeValue(row.get ? shown(row.get()) : wxString());
    }
}

void PropertyPanel::apply(const PropertyTable& table) const {
    if (table.kind == EditedKind::None || values_[0] == nullptr) return;
    std::array<std::string, PropertyTable::kBoxes> texts;
    for (size_t i = 0; i < values_.size(); ++i) texts[i] = typed(values_[i]);
    std::array<std::string, PropertyTable::kMissionBoxes> missionTexts;
    if (missionValues_[0] != nullptr) {
        for (size_t i = 0; i < missionValues_.size(); ++i) missionTexts[i] = typed(missionValues_[i]);
        applyProperties(table, texts, missionTexts);
        return;
    }
    // Toolbars built for an interior have no mission boxes: those rows are
    // left alone rather than emptied.
    PropertyTable withoutMissionBoxes = table;
    // With this flag off, the mission rows of a copy of the table are skipped, and the original
    // table stays as it was.
    withoutMissionBoxes.hasMissionBoxes = false;
    applyProperties(withoutMissionBoxes, texts, missionTexts);
}
