/*
 * Hosts the game in a wxWidgets OpenGL window. A timer drives input ticks and repaint requests,
 * and each paint steps and draws the world. Mouse, key and focus events are copied into the
 * toolkit-free types that `input` consumes, and the many small methods pass requests from the
 * input side back to the window, the frame or the network. The GL context and GLEW are made
 * lazily, on the first paint or resize once the window is shown.
 */
#include "app/GLCanvas.h"

#include <GL/glu.h>

#include <chrono>

#include <wx/dcclient.h>
#include <wx/joystick.h>
#include <wx/utils.h>

#include "app/MyFrame.h"
#include "game/GameWorld.h"
#include "game/PlayTrace.h"
#include "render/RendererSetup.h"

// The routing tables use the toolkit's key codes under names of their own.
constexpr bool sameKey(int ours, int toolkits) { return ours == toolkits; }
// Checked at compile time: if any key constant named here differs from the toolkit's code, the
// build fails instead of keys being routed wrongly.
static_assert(sameKey(KeyShift, WXK_SHIFT) &&
              sameKey(KeyControl, WXK_CONTROL) &&
              sameKey(KeyLeft, WXK_LEFT) &&
              sameKey(KeyUp, WXK_UP) &&
              sameKey(KeyRight, WXK_RIGHT) &&
              sameKey(KeyDown, WXK_DOWN) &&
              sameKey(KeyInsert, WXK_INSERT) &&
              sameKey(KeyNumpad0, WXK_NUMPAD0) &&
              sameKey(KeyNumpad9, WXK_NUMPAD9) &&
              sameKey(KeyF1, WXK_F1) &&
              sameKey(KeyF2, WXK_F2) &&
              sameKey(KeyF10, WXK_F10) &&
              sameKey(KeyNumLock, WXK_NUMLOCK) &&
              sameKey(KeyNumpadEnter, WXK_NUMPAD_ENTER) &&
              sameKey(KeyNumpadDecimal, WXK_NUMPAD_DECIMAL) &&
              sameKey(KeyBackspace, WXK_BACK) &&
              sameKey(KeyTab, WXK_TAB) &&
              sameKey(KeyEnter, WXK_RETURN) &&
              sameKey(KeyEscape, WXK_ESCAPE) &&
              sameKey(KeySpace, WXK_SPACE) &&
              sameKey(KeyDelete, WXK_DELETE));

// The timer entry only matches events from kTickTimerId, the id tickTimer is created with.
wxBEGIN_EVENT_TABLE(GLCanvas, wxGLCanvas)
    EVT_SIZE(GLCanvas::onSize)
    EVT_PAINT(GLCanvas::onPaint)
    EVT_ERASE_BACKGROUND(GLCanvas::onEraseBackground)
    EVT_SET_FOCUS(GLCanvas::onSetFocus)
    EVT_KILL_FOCUS(GLCanvas::onKillFocus)
    EVT_MOUSE_EVENTS(GLCanvas::onMouse)
    EVT_KEY_DOWN(GLCanvas::onKeyDown)
    EVT_KEY_UP(GLCanvas::onKeyUp)
    EVT_TIMER(GLCanvas::kTickTimerId, GLCanvas::onTick)
wxEND_EVENT_TABLE()

namespace {

wxGLAttributes pixelFormat() {
    wxGLAttributes attributes;
    // This requests a double-buffered RGBA format with a 24-bit depth buffer; EndList closes the
    // attribute list.
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
    return attributes;
}

}  // namespace

// wxWANTS_CHARS delivers keys such as Tab and Enter to the canvas instead of using them for dialog
// navigation.
GLCanvas::GLCanvas(MyFrame* owner)
    : wxGLCanvas(owner, pixelFormat(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxSUNKEN_BORDER | wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS, "GLCanvas"),
      tickTimer(this, kTickTimerId),
      frame(owner),
      input(gameWorld, *this) {
    // The timer runs from construction on. A trace file is opened only for a non-empty path, and
    // if it fails to open, trace_ stays null and tracing is off.
    tickTimer.Start(kTickMilliseconds);
    const std::string tracePath = playTracePath();
    if (!tracePath.empty()) trace_.reset(std::fopen(tracePath.c_str(), "w"));
}

GLCanvas::~GLCanvas() { tickTimer.Stop(); }

void GLCanvas::shutdown() { tickTimer.Stop(); }

// --- pointer ---

void GLCanvas::showPointer() {
    if (pointer_.show()) SetCursor(wxNullCursor);
}

void GLCanvas::hidePointer() {
    if (!pointer_.hide()) SetCursor(wxCursor(wxCURSOR_BLANK));
}

void GLCanvas::warpPointer(int x, int y) { WarpPointer(x, y); }

bool GLCanvas::canvasHasFocus() const { return HasFocus(); }

bool GLCanvas::leftButtonDown() const { return wxGetMouseState().LeftIsDown(); }

// --- timers and window ---

void GLCanvas::stopTickTimer() { tickTimer.Stop(); }

// Start(-1) restarts the timer with its last interval, kTickMilliseconds.
void GLCanvas::restartTickTimer() { tickTimer.Start(-1); }

bool GLCanvas::makeGlCurrent() {
    // This fails until the window is shown. The context is then created once and kept.
    if (!IsShownOnScreen()) return false;
    if (!context_) context_ = std::make_unique<wxGLContext>(this);
    if (!context_->IsOK() || !SetCurrent(*context_)) return false;
    if (!glewReady_) {
        // The function returns true once the context is current, whether or not GLEW initialised.
        // glewReady_ keeps the result, so a failed init is not tried again.
        glewExperimental = GL_TRUE;
        glewReady_ = glewInit() == GLEW_OK;
    }
    return true;
}

void GLCanvas::setUpRenderer() { setUpRendererState(); }

void GLCanvas::resizeView() {
    const wxSize size = GetClientSize();
    input.resize(size.GetWidth(), size.GetHeight());
    // Input learns the new size even before any context exists. The projection is set only after a
    // paint has created one.
    if (!context_ || !makeGlCurrent()) return;
    applyDefaultProjection(size.GetWidth(), size.GetHeight());
}

void GLCanvas::showFullScreen(bool on) { frame->ShowFullScreen(on, wxFULLSCREEN_ALL); }

void GLCanvas::createGamepads() {
    // Both devices are made unchecked. readGamepad reads only the first and treats one that is not
    // IsOk as absent.
    gamepad = std::make_unique<wxJoystick>(wxJOYSTICK1);
    secondGamepad = std::make_unique<wxJoystick>(wxJOYSTICK2);
}

void GLCanvas::repaint() { Refresh(false); }

void GLCanvas::showEditor() { frame->showEditor(); }
void GLCanvas::hideEditor() { frame->hideEditor(); }
void GLCanvas::refreshPropertyPanel() { frame->refreshPropertyPanel(); }
void GLCanvas::openSelectionFilterPopup() { frame->openSelectionFilterPopup(); }

void GLCanvas::quitGame() { frame->quitGame(); }

bool GLCanvas::connected() const { return gameWorld.net.connected(); }
void GLCanvas::sendText(const char* text, int type) { gameWorld.net.sendText(text, type); }

// --- events ---

GamepadState GLCanvas::readGamepad() const {
    GamepadState pad;
    // It returns before present is set, so a missing pad reads as the default state.
    if (!gamepad || !gamepad->IsOk()) return pad;
    pad.present = true;
    pad.buttons = static_cast<uint32_t>(gamepad->GetButtonState());
    const wxPoint position = gamepad->GetPosition();
    pad.x = {position.x, gamepad->GetXMin(), gamepad->GetXMax()};
    pad.y = {position.y, gamepad->GetYMin(), gamepad->GetYMax()};
    pad.z = {gamepad->GetZPosition(), gamepad->GetZMin(), gamepad->GetZMax()};
    pad.r = {gamepad->GetRudderPosition(), gamepad->GetRudderMin(), gamepad->GetRudderMax()};
    pad.u = {gamepad->GetUPosition(), gamepad->GetUMin(), gamepad->GetUMax()};
    // A pad without a hat reads as centred.
    pad.pov = gamepad->HasPOV() ? gamepad->GetPOVPosition() : kHatCentred;
    return pad;
}

// Each tick advances input with the first pad's state and writes one trace line, flushed at once.
// It then asks for a repaint, and the world itself moves in onPaint.
void GLCanvas::onTick(wxTimerEvent& /*event*/) {
    input.tick(readGamepad());
    if (trace_) {
        std::fputs(playTraceLine(gameWorld).c_str(), trace_.get());
        std::fflush(trace_.get());
    }
    Refresh(true);
}

void GLCanvas::onPaint(wxPaintEvent& /*event*/) {
    wxPaintDC dc(this);
    if (!context_ || !makeGlCurrent()) return;
    // The timing covers the step, the drawing, the flush and the buffer swap. recordPaintTime gets
    // the duration in milliseconds and the end time in steady-clock seconds.
    const auto start = std::chrono::steady_clock::now();
    // What moves once per drawn frame moves first; then the frame is drawn.
    gameWorld.frameStep();
    gameWorld.drawFrame();
    glFlush();
    SwapBuffers();
    const auto end = std::chrono::steady_clock::now();
    gameWorld.recordPaintTime(std::chrono::duration<double, std::milli>(end - start).count(),
                              std::chrono::duration<double>(end.time_since_epoch()).count());
}

void GLCanvas::onSize(wxSizeEvent& event) {
    resizeView();
    event.Skip();
}

// With an empty erase handler, the toolkit does not clear the window before each GL paint.
void GLCanvas::onEraseBackground(wxEraseEvent& /*event*/) {}
void GLCanvas::onSetFocus(wxFocusEvent& /*event*/) {}
// Only losing focus is passed to input.
void GLCanvas::onKillFocus(wxFocusEvent& /*event*/) { input.focusLost(); }

void GLCanvas::onMouse(wxMouseEvent& event) {
    MouseEvent m;
    m.x = event.GetX();
    m.y = event.GetY();
    m.leftHeld = event.LeftIsDown();
    m.middleHeld = event.MiddleIsDown();
    m.rightHeld = event.RightIsDown();
    m.ctrl = event.ControlDown();
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) m.type = MouseEventType::LeftDown;
    else if (type == wxEVT_LEFT_UP) m.type = MouseEventType::LeftUp;
    else if (type == wxEVT_LEFT_DCLICK) m.type = MouseEventType::LeftDoubleClick;
    else if (type == wxEVT_MIDDLE_DOWN) m.type = MouseEventType::MiddleDown;
    else if (type == wxEVT_MIDDLE_UP) m.type = MouseEventType::MiddleUp;
    else if (type == wxEVT_MIDDLE_DCLICK) m.type = MouseEventType::MiddleDoubleClick;
    else if (type == wxEVT_RIGHT_DOWN) m.type = MouseEventType::RightDown;
    else if (type == wxEVT_RIGHT_UP) m.type = MouseEventType::RightUp;
    else if (type == wxEVT_RIGHT_DCLICK) m.type = MouseEventType::RightDoubleClick;
    else if (type == wxEVT_ENTER_WINDOW) m.type = MouseEventType::Enter;
    else if (type == wxEVT_LEAVE_WINDOW) m.type = MouseEventType::Leave;
    else if (type == wxEVT_MOUSEWHEEL) {
        m.type = MouseEventType::Wheel;
        // The wheel rotation becomes notches: with a delta of 120, a rotation of -240 gives -2
        // turns. A reported delta of 0 falls back to 120, which avoids a division by zero.
        const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
        m.wheelTurns = static_cast<float>(event.GetWheelRotation()) / static_cast<float>(delta);
    } else {
        // Any other mouse event type, plain movement included, is reported as Motion.
        m.type = MouseEventType::Motion;
    }
    input.mouse(m);
    event.Skip();
}

void GLCanvas::onKeyDown(wxKeyEvent& event) {
    // Key events are not skipped, so they stop here. Key down carries ctrl and shift, while key up
    // carries only the code.
    input.keyDown(event.GetKeyCode(), KeyModifiers{event.ControlDown(), event.ShiftDown()});
}

void GLCanvas::onKeyUp(wxKeyEvent& event) { input.keyUp(event.GetKeyCode()); }
