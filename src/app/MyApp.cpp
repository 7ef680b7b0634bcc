#include "app/MyApp.h"

#include <clocale>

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

    gameWorld.readSettings();
    auto* frame = new MyFrame("Valkor-1", wxPoint(50, 50),
                              wxSize(processSettings.windowWidth, processSettings.windowHeight));
    frame->Show(true);
    SetTopWindow(frame);
    frame->ShowFullScreen(gameWorld.fullscreen != 0, wxFULLSCREEN_ALL);
    return true;
}
