/*
 * Implements the main window, which holds the GL canvas in a vertical sizer that wraps a
 * horizontal one so the editor's toolbars can later be inserted above and to the left of it. Focus
 * given to the frame is passed on to the canvas. Closing the window and a quit from the game both
 * go through quitGame, which saves the window size and the settings and then destroys the frame.
 */
#include "app/MyFrame.h"

#include <wx/sizer.h>

#include "app/GLCanvas.h"
#include "config/ProcessSettings.h"
#include "editor/EditorTools.h"
#include "game/GameWorld.h"

wxBEGIN_EVENT_TABLE(MyFrame, wxFrame)
    EVT_SET_FOCUS(MyFrame::onSetFocus)
    EVT_KILL_FOCUS(MyFrame::onKillFocus)
    EVT_CLOSE(MyFrame::onClose)
    // The editor's tools, the selection-filter popup and the platform buttons.
    EVT_MENU_RANGE(ToolSave, ToolLastPlatform, MyFrame::onEditorCommand)
wxEND_EVENT_TABLE()

MyFrame::MyFrame(const wxString& title, const wxPoint& position, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, position, size, wxDEFAULT_FRAME_STYLE, "frame") {
    canvas = new GLCanvas(this);
    // The editor's toolbars take their places around the canvas in these.
    rows_ = new wxBoxSizer(wxVERTICAL);
    columns_ = new wxBoxSizer(wxHORIZONTAL);
    columns_->Add(canvas, 1, wxEXPAND);
    rows_->Add(columns_, 1, wxEXPAND);
    SetSizer(rows_);
    canvas->SetFocus();
}

void MyFrame::quitGame() {
    // A close event and the game's quit can both arrive, and the flag makes every call after the
    // first one do nothing, so the settings are written once and Destroy runs once.
    if (quitting_) return;
    quitting_ = true;
    // This is the outer size, border included, which is the same kind of size the frame is created
    // with at start-up.
    const wxSize outer = GetSize();
    processSettings.windowWidth = outer.GetWidth();
    processSettings.windowHeight = outer.GetHeight();
    gameWorld.writeSettings();
    canvas->shutdown();
    Destroy();
}

void MyFrame::onClose(wxCloseEvent& /*event*/) { quitGame(); }

void MyFrame::onSetFocus(wxFocusEvent& /*event*/) {
    // A focus event can arrive before the constructor has set canvas, and the check covers that
    // case.
    if (canvas) canvas->SetFocus();
}

void MyFrame::onKillFocus(wxFocusEvent& /*event*/) {}

