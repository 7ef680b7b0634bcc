#pragma once
// A one-line box of the editor's panels. Enter applies every property box
// to the selected object and hands the keyboard back to the canvas.
#include <wx/textctrl.h>

class MyFrame;

class ToolTxt : public wxTextCtrl {
public:
    ToolTxt(wxWindow* parent, MyFrame* frame, const wxString& text, int width);

private:
    void onEnter(wxCommandEvent& event);

    MyFrame* frame_;
};
