#include "app/MyFrame.h"

#include "app/GLCanvas.h"
#include "config/ProcessSettings.h"
#include "game/GameWorld.h"

wxBEGIN_EVENT_TABLE(MyFrame, wxFrame)
    EVT_SET_FOCUS(MyFrame::onSetFocus)
    EVT_KILL_FOCUS(MyFrame::onKillFocus)
    EVT_CLOSE(MyFrame::onClose)
wxEND_EVENT_TABLE()

MyFrame::MyFrame(const wxString& title, const wxPoint& position, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, position, size, wxDEFAULT_FRAME_STYLE, "frame") {
    canvas = new GLCanvas(this);
    canvas->SetFocus();
}

void MyFrame::quitGame() {
    if (quitting_) return;
    quitting_ = true;
    const wxSize outer = GetSize();
    processSettings.windowWidth = outer.GetWidth();
    processSettings.windowHeight = outer.GetHeight();
    gameWorld.writeSettings();
    canvas->shutdown();
    Destroy();
}

void MyFrame::onClose(wxCloseEvent& /*event*/) { quitGame(); }

void MyFrame::onSetFocus(wxFocusEvent& /*event*/) {
    if (canvas) canvas->SetFocus();
}

void MyFrame::onKillFocus(wxFocusEvent& /*event*/) {}


void MyFrame::showEditor() {}
void MyFrame::hideEditor() {}
void MyFrame::refreshPropertyPanel() {}

