/*
 * Implements a one-line text box for the editor's panels. wxTE_PROCESS_ENTER makes Enter raise an
 * event, and its handler applies the frame's property panel and gives the keyboard back to the
 * canvas.
 */
#include "app/editor/ToolTxt.h"

#include "app/GLCanvas.h"
#include "app/MyFrame.h"

ToolTxt::ToolTxt(wxWindow* parent, MyFrame* frame, const wxString& text, int width)
    : wxTextCtrl(parent, wxID_ANY, text, wxDefaultPosition, wxSize(width, -1), wxTE_PROCESS_ENTER), frame_(frame) {
    Bind(wxEVT_TEXT_ENTER, &ToolTxt::onEnter, this);
}

void ToolTxt::onEnter(wxCommandEvent& /*event*/) {
    frame_->applyPropertyPanel();
    frame_->canvas->SetFocus();
}
