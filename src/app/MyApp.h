/*
 * The toolkit's application object; its OnInit opens the main window.
 */
#pragma once
#include <wx/app.h>

class MyApp : public wxApp {
public:
    bool OnInit() override;
};
