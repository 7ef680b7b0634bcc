#pragma once
// The editor's dialogs: each only asks the player for a path or numbers
// and returns them; nothing happens unless the player confirms.
#include <optional>
#include <string>

class wxWindow;

// A file dialog with an empty default file, opened in folder (the working
// folder when empty). The chosen path, or nothing when cancelled.
std::optional<std::string> chooseFileToOpen(wxWindow* parent, const char* title, const char* wildcard);
std::optional<std::string> chooseFileToSave(wxWindow* parent, const char* title, const char* wildcard,
                                            const std::string& folder = "");

// "Level Scale": the factor the interior is scaled by (text that is not a
// number gives 0, as the standard conversion does).
std::optional<float> askLevelScale(wxWindow* parent);

struct NebulaValues {
    int count = 10000;
    float puffSize = 75.0f;
    float radiusXZ = 300.0f;
    float radiusY = 100.0f;
};
// "Nebulae Paramters": the four fields of a new nebula.
std::optional<NebulaValues> askNebula(wxWindow* parent);
