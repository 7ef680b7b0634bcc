#pragma once
// Builds one of the editor's toolbars from its rows of tools, each with
// its label, short help, long help and a small built-in icon.
#include <vector>

#include "editor/EditorTools.h"

class wxToolBar;
class wxWindow;

// An empty toolbar window of parent (not the frame's own toolbar),
// horizontal or vertical; Realize is the caller's once it is filled.
wxToolBar* makeEditorToolbar(wxWindow* parent, int id, bool vertical);
void addEditorTools(wxToolBar* bar, const std::vector<EditorTool>& tools);
