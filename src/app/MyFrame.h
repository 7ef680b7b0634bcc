#pragma once
#include <string>
#include <vector>

#include <wx/frame.h>

#include "app/editor/PropertyPanel.h"

class GLCanvas;
class wxBoxSizer;
class wxToolBar;

class MyFrame : public wxFrame {
public:
    MyFrame(const wxString& title, const wxPoint& position, const wxSize& size);

    // Stores the window size, writes the settings and closes the program.
    void quitGame();

    // The editor's toolbars around the canvas, for the level being edited.
    void showEditor();
    // The canvas takes the whole client area again.
    void hideEditor();
    void refreshPropertyPanel();
    void applyPropertyPanel();
    // The selection-filter popup at the pointer.
    void openSelectionFilterPopup();

    GLCanvas* canvas = nullptr;

private:
    void onSetFocus(wxFocusEvent& event);
    void onKillFocus(wxFocusEvent& event);
    void onClose(wxCloseEvent& event);

    // --- the editor ---
    void buildObjectToolbar();
    void layOutCanvas();
    void onEditorCommand(wxCommandEvent& event);
    // One handler per command id.
    void saveLevel();
    void loadLevel();
    void addShip();
    void saveShip();
    void addBillboard();
    void addPlanet();
    void addNebula();
    void parentOrDockingStation();
    void addPlatformModel();
    void addPickUp();
    void addEnemy();
    void saveEnemy();
    void scaleLevel();
    void addPlatform(int id);

    bool quitting_ = false;
    wxBoxSizer* rows_ = nullptr;     // the command toolbar above the rest
    wxBoxSizer* columns_ = nullptr;  // the object toolbar left of the canvas
    wxToolBar* commandToolbar_ = nullptr;
    wxToolBar* objectToolbar_ = nullptr;
    PropertyPanel propertyPanel_;
    std::vector<std::string> platformNames_;

    wxDECLARE_EVENT_TABLE();
};
