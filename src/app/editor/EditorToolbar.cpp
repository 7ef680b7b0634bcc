/*
 * Implements the editor's toolbar windows and fills them from rows of EditorTool. Each tool's
 * ToolIcon is mapped to one of the toolkit's stock art ids, which is drawn at 16 by 16 pixels.
 * Tools are added in the order of the rows, and the caller realizes the toolbar once it is
 * complete.
 */
#include "app/editor/EditorToolbar.h"

#include <wx/artprov.h>
#include <wx/toolbar.h>

namespace {

constexpr int kIconSize = 16;  // pixels

wxArtID iconOf(ToolIcon icon) {
    switch (icon) {
        case ToolIcon::Save: return wxART_FILE_SAVE;
        case ToolIcon::Open: return wxART_FILE_OPEN;
        case ToolIcon::Add: return wxART_PLUS;
        case ToolIcon::SaveAs: return wxART_FILE_SAVE_AS;
        case ToolIcon::Tool: return wxART_GO_FORWARD;
        case ToolIcon::Light: return wxART_TIP;
        case ToolIcon::Marker: return wxART_ADD_BOOKMARK;
        case ToolIcon::Link: return wxART_GOTO_LAST;
        case ToolIcon::Scale: return wxART_FULL_SCREEN;
        case ToolIcon::Platform: return wxART_NEW;
    }
    // This is reached only for a value outside the listed enumerators, which then shows the stock
    // missing-image icon.
    return wxART_MISSING_IMAGE;
}

}  // namespace

wxToolBar* makeEditorToolbar(wxWindow* parent, int id, bool vertical) {
    // The object toolbar shows its labels: the platform buttons are told
    // apart by their names alone.
    const long style = vertical ? (wxTB_VERTICAL | wxTB_TEXT | wxTB_HORZ_LAYOUT) : wxTB_HORIZONTAL;
    auto* bar = new wxToolBar(parent, id, wxDefaultPosition, wxDefaultSize, style | wxTB_FLAT | wxTB_NODIVIDER);
    // The bitmap size is set before any tool is added, so every tool's icon takes 16 by 16 pixels.
    bar->SetToolBitmapSize(wxSize(kIconSize, kIconSize));
    return bar;
}

void addEditorTools(wxToolBar* bar, const std::vector<EditorTool>& tools) {
    for (const EditorTool& tool : tools) {
        const wxBitmap icon = wxArtProvider::GetBitmap(iconOf(tool.icon), wxART_TOOLBAR, wxSize(kIconSize, kIconSize));
        bar->AddTool(tool.id, wxString::FromUTF8(tool.label), icon, wxNullBitmap, wxITEM_NORMAL,
                     wxString::FromUTF8(tool.shortHelp), wxString::FromUTF8(tool.longHelp));
    }
}
