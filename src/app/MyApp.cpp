#include "app/MyApp.h"

#include <clocale>

#include <wx/msgdlg.h>

#include "app/MyFrame.h"
#include "config/ProcessSettings.h"
#include "game/GameWorld.h"
#include "platform/Folders.h"

wxIMPLEMENT_APP(MyApp);

bool MyApp::OnInit() {
    // Data files are found relative to the program, wherever it was started.
    enterExecutableFolder();
    // Every text format uses '.' decimals, whatever the desktop's language.
    std::setlocale(LC_NUMERIC, "C");

    // Without a sound device the game says so once and carries on silently.
    gameWorld.soundBank.setAudioProblemReporter([](const std::string& caption, const std::string& text) {
        wxMessageBox(wxString::FromUTF8(text), wxString::FromUTF8(caption), wxOK | wxICON_INFORMATION);
    });
    gameWorld.readSettings();
    auto* frame = new MyFrame("Valkor-1", wxPoint(50, 50),
                              wxSize(processSettings.windowWidth, processSettings.windowHeight));
    frame->Show(true);
    SetTopWindow(frame);
    frame->ShowFullScreen(gameWorld.fullscreen != 0, wxFULLSCREEN_ALL);
    return true;
}
