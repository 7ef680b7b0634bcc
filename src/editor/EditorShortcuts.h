#pragma once
// The editor's keys: one table from key (with or without Ctrl) to command,
// read by the key routing while the editor is on. T (four views) and F1
// are the routing's own. Letters come as their upper-case codes.
#include <array>

enum class EditorCommand {
    None,
    FitBerth,          // Ctrl+B
    Copy,              // Ctrl+C
    Attach,            // Ctrl+D
    SwapAxes,          // Ctrl+F
    ToggleVisible,     // Ctrl+H: the selected platform shows or hides
    CameraToPlayer,    // Ctrl+J
    NeutraliseUnarmed, // Ctrl+L over a solar system
    Paste,             // Ctrl+V
    MarkParent,        // M
    ParentModel,       // P: the interior's outside model shown or hidden
    Delete,            // Delete
};

inline constexpr int kEditorDeleteKey = 127;  // the toolkit's Delete key

struct EditorShortcut {
    int keyCode;
    bool ctrl;
    EditorCommand command;
};

inline constexpr std::array<EditorShortcut, 11> kEditorShortcuts{{
    {'B', true, EditorCommand::FitBerth},
    {'C', true, EditorCommand::Copy},
    {'D', true, EditorCommand::Attach},
    {'F', true, EditorCommand::SwapAxes},
    {'H', true, EditorCommand::ToggleVisible},
    {'J', true, EditorCommand::CameraToPlayer},
    {'L', true, EditorCommand::NeutraliseUnarmed},
    {'V', true, EditorCommand::Paste},
    {'M', false, EditorCommand::MarkParent},
    {'P', false, EditorCommand::ParentModel},
    {kEditorDeleteKey, false, EditorCommand::Delete},
}};

constexpr EditorCommand editorCommandFor(int keyCode, bool ctrl) {
    for (const EditorShortcut& s : kEditorShortcuts)
        if (s.keyCode == keyCode && s.ctrl == ctrl) return s.command;
    return EditorCommand::None;
}
