#pragma once
#include <wx/frame.h>
#include <wx/timer.h>

class GLCanvas;
class wxSocketClient;

class MyFrame : public wxFrame {
public:
    static constexpr int kNetworkTimerId = 2;
    static constexpr int kSocketId = 101;

    MyFrame(const wxString& title, const wxPoint& position, const wxSize& size);
    ~MyFrame() override;

    // Stores the window size, writes the settings and closes the program.
    void quitGame();

    void showEditor();
    void hideEditor();
    void refreshPropertyPanel();
    void sendText(const char* text, int type);

    wxTimer networkTimer;
    GLCanvas* canvas = nullptr;
    wxSocketClient* socket = nullptr;
    bool connected = false;
    int savedPlayerId = -1;

private:
    void onSetFocus(wxFocusEvent& event);
    void onKillFocus(wxFocusEvent& event);
    void onNetworkTimer(wxTimerEvent& event);
    void onClose(wxCloseEvent& event);

    bool quitting_ = false;

    wxDECLARE_EVENT_TABLE();
};
