/*
 * Implements the editor's modal dialogs: file choosers for opening and saving, a text prompt for
 * the level's scale factor, and a four-field form for a new nebula. Each returns std::nullopt
 * unless the player closes it with OK. Typed numbers go through the C conversions, which read a
 * leading number and stop at the first character that does not fit, so text that does not start
 * with a number becomes 0.
 */
#include "app/editor/EditorDialogs.h"

#include <cstdlib>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

namespace {

// The dialog starts in the working folder, or in a subfolder of it when folder is given; for
// example "Enemies" gives the working folder, then the separator, then Enemies. The returned path
// is UTF-8.
std::optional<std::string> chooseFile(wxWindow* parent, const char* title, const char* wildcard, long style,
                                      const std::string& folder) {
    wxString where = wxGetCwd();
    if (!folder.empty()) where += wxFileName::GetPathSeparator() + wxString::FromUTF8(folder);
    wxFileDialog dialog(parent, title, where, "", wildcard, style);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.GetPath().utf8_string();
}

// The "Nebulae Paramters" dialog: four captioned fields, "OK" and "Cancel".
class BasicDialog : public wxDialog {
public:
    static constexpr int kFields = 4;

    explicit BasicDialog(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Nebulae Paramters") {
        static constexpr const char* kCaptions[kFields] = {"num particles", "particle size", "radius", "height"};
        // These start texts equal NebulaValues' defaults, so pressing OK without any edits gives
        // the default nebula.
        static constexpr const char* kStartTexts[kFields] = {"10000", "75", "300", "100"};
        auto* column = new wxBoxSizer(wxVERTICAL);
        for (int i = 0; i < kFields; ++i) {
            column->Add(new wxStaticText(this, wxID_ANY, kCaptions[i]), 0, wxLEFT | wxRIGHT | wxTOP, 6);
            fields[i] = new wxTextCtrl(this, wxID_ANY, kStartTexts[i]);
            column->Add(fields[i], 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
        }
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        // Because the buttons use the stock ids wxID_OK and wxID_CANCEL, the dialog closes itself
        // and ShowModal returns that id without any handler.
        buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 6);
        buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 6);
        column->Add(buttons, 0, wxALIGN_RIGHT);
        SetSizerAndFit(column);
    }

    std::string text(int i) const { return fields[i]->GetValue().utf8_string(); }

    // The fields are null until the constructor fills them; the dialog owns the controls.
    wxTextCtrl* fields[kFields]{};
};

}  // namespace

std::optional<std::string> chooseFileToOpen(wxWindow* parent, const char* title, const char* wildcard) {
    return chooseFile(parent, title, wildcard, wxFD_OPEN, "");
}

std::optional<std::string> chooseFileToSave(wxWindow* parent, const char* title, const char* wildcard,
                                            const std::string& folder) {
    return chooseFile(parent, title, wildcard, wxFD_SAVE, folder);
}

std::optional<float> askLevelScale(wxWindow* parent) {
    wxTextEntryDialog dialog(parent, "Enter value to scale level by\n", "Level Scale", "");
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    // OK on an empty box gives 0, "2.5x" gives 2.5, and "abc" gives 0.
    return std::strtof(dialog.GetValue().utf8_string().c_str(), nullptr);
}

std::optional<NebulaValues> askNebula(wxWindow* parent) {
    BasicDialog dialog(parent);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    NebulaValues v;
    // atoi reads only the leading digits, so "1e4" gives 1 particle and "10000.9" gives 10000.
    v.count = std::atoi(dialog.text(0).c_str());
    v.puffSize = std::strtof(dialog.text(1).c_str(), nullptr);
    v.radiusXZ = std::strtof(dialog.text(2).c_str(), nullptr);
    v.radiusY = std::strtof(dialog.text(3).c_str(), nullptr);
    return v;
}
