#pragma once
#include <wx/frame.h>

class GLCanvas;

class MyFrame : public wxFrame {
public:
    MyFrame(const wxString& title, const wxPoint& position, const wxSize& size);

    // Stores the window size, writes the settings and closes the program.
    void quitGame();

    void showEditor();
    void hideEditor();
    void refreshPropertyPanel();

    GLCanvas* canvas = nullptr;

private:
    void onSetFocus(wxFocusEvent& event);
    void onKillFocus(wxFocusEvent& event);
    void onClose(wxCloseEvent& event);

    bool quitting_ = false;

    wxDECLARE_EVENT_TABLE();
};
