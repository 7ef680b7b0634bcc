/*
 * Runs the built game as a child process in a private copy of its folder and drives it through the
 * X display. It finds the game's window by title and owning process, sends keys and clicks by
 * running xdotool, and reads the window back as PPM screenshots taken with import. Every wait
 * polls a condition every 100 ms until a deadline. start must come before the window waits, and
 * waitForWindow must find the window before keys, clicks, screenshots, geometry or stop can reach
 * it.
 */
#include "support/GameProcess.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/Command.h"
#include "support/TempFolder.h"
#include "support/BuildPaths.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename Predicate>
bool waitUntil(Predicate ready, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        if (ready()) return true;
        // Polling every 100 ms means a wait can overrun its timeout by one sleep plus the last
        // check.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // One more check after the deadline, so a condition that turned true during the last sleep
    // still counts; a zero timeout checks just once.
    return ready();
}

// The process that made a window, as its toolkit tells it; 0 when untold.
pid_t windowProcess(Display* display, Window window) {
    // True asks only for an atom that already exists; None means no client has set this property,
    // so no pid can be read.
    const Atom property = XInternAtom(display, "_NET_WM_PID", True);
    if (property == None) return 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    // Xlib returns format-32 data as an array of long, hence the unsigned long read of the single
    // item.
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && format == 32 && count == 1)
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    // Freed whenever Xlib returned data, even when the checks above rejected it.
    if (data) XFree(data);
    return pid;
}

// Depth-first search of the window tree for a viewable window with this
// name; with several games on one display, the one `owner` made.
Window findNamedWindow(Display* display, Window parent, const char* name, pid_t owner) {
    Window root = 0, parentOut = 0, *children = nullptr;
    unsigned int count = 0;
    // A failed tree query counts as not found.
    if (!XQueryTree(display, parent, &root, &parentOut, &children, &count)) return 0;
    Window found = 0;
    // Depth-first and pre-order: each child is tested, then its own subtree searched, before the
    // next child; the first match stops the search.
    for (unsigned int i = 0; i < count && !found; ++i) {
        char* windowName = nullptr;
        if (XFetchName(display, children[i], &windowName) && windowName) {
            XWindowAttributes attributes;
            if (std::string(windowName) == name && XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable) {
                const pid_t made = windowProcess(display, children[i]);
                // A window that gives no pid, or a search with no owner, takes the first viewable
                // match; otherwise the pid must be the owner's.
                if (made == 0 || owner <= 0 || made == owner) found = children[i];
            }
            XFree(windowName);
        }
        if (!found) found = findNamedWindow(display, children[i], name, owner);
    }
    if (children) XFree(children);
    return found;
}

// Holds one display connection for a scope; display stays null when the X server cannot be opened,
// and each caller checks that.
struct DisplayConnection {
    Display* display = XOpenDisplay(nullptr);
    ~DisplayConnection() {
        if (display) XCloseDisplay(display);
    }
};

// Accepts only binary P6 with 8-bit samples; get() skips the single whitespace byte that ends the
// header before the pixel bytes.
bool readPpm(const std::string& path, Screenshot& shot) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> shot.width >> shot.height >> maxValue;
    in.get();
    if (!in || magic != "P6" || maxValue != 255 || shot.width <= 0 || shot.height <= 0) return false;
    shot.rgb.resize(size_t(shot.width) * shot.height * 3);
    in.read(reinterpret_cast<char*>(shot.rgb.data()), std::streamsize(shot.rgb.size()));
    // False when the file holds fewer than width × height × 3 pixel bytes.
    return bool(in);
}

// A hovered button's caption is (0.2, 0.5, 0.2), drawn opaque.
bool isHoverCaption(const uint8_t* p) {
    // 51 and 128 are 0.2 and 0.5 of 255, rounded; each channel may stray by 8.
    return std::abs(p[0] - 51) <= 8 && std::abs(p[1] - 128) <= 8 && std::abs(p[2] - 51) <= 8;
}

// A text box's value box is outlined in (0.5, 1, 0.5) at 0.8 opacity: bright
// green over whatever lies behind it.
bool isOutlineGreen(const uint8_t* p) { return p[1] >= 150 && p[1] >= p[0] + 50 && p[1] >= p[2] + 50; }

// Only the column range is clamped to the shot; callers keep y inside the image.
template <typename Pixel>
int countRow(const Screenshot& shot, int y, int x0, int x1, Pixel matches) {
    int count = 0;
    for (int x = std::max(0, x0); x < std::min(shot.width, x1); ++x)
        if (matches(shot.pixel(x, y))) ++count;
    return count;
}

// The button centred at (x, y) is highlighted, in its place. A greyed-out
// button looks the same, so the caption must sit exactly where the hovered
// one does: a greyed-out button sliding past is never there in any frame
// (the slide takes the same steps at any speed), and neither is the hovered
// one before it has come to rest.
bool highlightedAt(const Screenshot& shot, int x, int y) {
    // The caption's glyphs start this far above the centre of its box
    // (0.02 of the height, less the font's own margin).
    const int captionTop = y - static_cast<int>(std::lround(0.02 * shot.height)) + 2;
    // The caption is sought within 30 rows of the centre and 100 columns either side; its top is
    // the first row with at least 3 caption pixels, and at least 40 pixels in all make a caption.
    constexpr int kReach = 30, kHalfWidth = 100, kRowMinimum = 3, kCaptionMinimum = 40;
    int top = -1, total = 0;
    for (int row = std::max(0, y - kReach); row < std::min(shot.height, y + kReach); ++row) {
        const int n = countRow(shot, row, x - kHalfWidth, x + kHalfWidth, isHoverCaption);
        if (n >= kRowMinimum && top < 0) top = row;
        total += n;
    }
    // For a 650-row shot, lround(0.02 × 650) = 13, so captionTop is y − 11 and the found top must
    // lie between y − 13 and y − 9.
    return top >= 0 && std::abs(top - captionTop) <= 2 && total >= kCaptionMinimum;
}

// The text box centred at (x, y) is in its place: the nearest outline rows
// above and below the centre, right of it, are its value box's top and
// bottom, and they lie evenly about the centre.
bool textBoxInPlaceAt(const Screenshot& shot, int x, int y) {
    // Rows are counted from x to the right edge; 150 green pixels make an outline row, and the
    // search starts 3 rows off the centre and reaches 60.
    constexpr int kReach = 60, kGap = 3, kLineMinimum = 150;
    const auto outlined = [&](int row) {
        return row >= 0 && row < shot.height && countRow(shot, row, x, shot.width, isOutlineGreen) >= kLineMinimum;
    };
    int above = -1, below = -1;
    for (int row = y - kGap; row >= y - kReach && above < 0; --row)
        if (outlined(row)) above = row;
    for (int row = y + kGap; row <= y + kReach && below < 0; ++row)
        if (outlined(row)) below = row;
    // above + below − 2y measures how far the two rows sit off-balance about y; for example, y −
    // 20 and y + 21 give 1, within the allowed 2.
    return above >= 0 && below >= 0 && std::abs(above + below - 2 * y) <= 2;
}

}  // namespace

// Copying the whole built folder keeps everything the game writes inside folder_, which the
// destructor removes.
GameProcess::GameProcess(AudioOutput audio) : folder_(makeTempFolder("valkor-e2e-")) {
    std::filesystem::copy(builtGameDir(), folder_, std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(folder_ / "cfg");  // start like a fresh install
    // OpenAL Soft renders into a wave file instead of a sound card.
    if (audio == AudioOutput::WaveFile)
        writeFile("alsoft.conf", "[general]\ndrivers=wave\n[wave]\nfile=" + (folder_ / "audio.wav").string() + "\n");
    else
        writeFile("alsoft.conf", "[general]\ndrivers=nosuchdriver\n");
}

// Only a process still running is stopped, with five seconds to close; errors while removing the
// folder are ignored.
GameProcess::~GameProcess() {
    if (pid_ > 0 && running()) stop(std::chrono::seconds(5));
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
}

// Missing parent folders are created; the file is truncated and written in binary.
void GameProcess::writeFile(const std::string& relativePath, const std::string& contents) {
    const auto path = folder_ / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

// A missing or unreadable file reads as an empty string.
std::string GameProcess::readFile(const std::string& relativePath) const {
    std::ifstream in(folder_ / relativePath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool GameProcess::fileExists(const std::string& relativePath) const {
    return std::filesystem::exists(folder_ / relativePath);
}

// Returns true as soon as fork succeeds; a failed chdir or exec shows only later, as exit status
// 127 seen by running().
bool GameProcess::start() {
    const std::string logPath = (folder_ / "game.log").string();
    const std::string alConfig = (folder_ / "alsoft.conf").string();
    pid_ = ::fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
        // After a failure the child leaves with _exit, so the test's own exit handlers and stream
        // buffers do not run in it.
        if (::chdir(folder_.c_str()) != 0) ::_exit(127);
        // The log is truncated on every start; if it cannot be opened, the game writes to the
        // test's own output.
        const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) {
            ::dup2(log, 1);
            ::dup2(log, 2);
        }
        ::setenv("ALSOFT_CONF", alConfig.c_str(), 1);
        ::execl("./valkor", "valkor", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return true;
}

// Reaps an exited child, keeping its exit code (-1 when a signal ended it) and clearing pid_, so
// later calls return false; a waitpid error also returns false but keeps pid_.
bool GameProcess::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
        exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
        return false;
    }
    return r == 0;
}

// Returns 0 when the display cannot be opened, the process dies, or the timeout passes.
unsigned long GameProcess::waitForWindowNamed(const std::string& title, std::chrono::milliseconds timeout) {
    DisplayConnection x;
    if (!x.display) return 0;
    Window found = 0;
    waitUntil(
        [&] {
            if (!running()) return true;  // gave up: it died
            found = findNamedWindow(x.display, DefaultRootWindow(x.display), title.c_str(), pid_);
            return found != 0;
        },
        timeout);
    return found;
}

bool GameProcess::waitForWindow(std::chrono::milliseconds timeout) {
    // The window found here is the one every later key, click, screenshot and stop aims at.
    window_ = waitForWindowNamed("Valkor-1", timeout);
    return window_ != 0;
}

// x and y are the window's top-left corner in root coordinates; all fields stay default without a
// display or window.
WindowGeometry GameProcess::geometry() const {
    WindowGeometry g;
    DisplayConnection x;
    XWindowAttributes attributes;
    if (x.display && window_ && XGetWindowAttributes(x.display, window_, &attributes)) {
        Window child;
        XTranslateCoordinates(x.display, window_, DefaultRootWindow(x.display), 0, 0, &g.x, &g.y, &child);
        g.width = attributes.width;
        g.height = attributes.height;
    }
    return g;
}

// XSync waits until the server has raised and focused the window before xdotool sends anything.
void GameProcess::focus(unsigned long window) const {
    DisplayConnection x;
    if (!x.display || !window) return;
    XRaiseWindow(x.display, window);
    XSetInputFocus(x.display, window, RevertToParent, CurrentTime);
    XSync(x.display, False);
}

void GameProcess::raise() const {
    DisplayConnection x;
    if (!x.display || !window_) return;
    XRaiseWindow(x.display, window_);
    XSync(x.display, False);
}

// Focusing first sends the keys to the given window even if another one holds the focus; xdotool
// waits 60 ms between keystrokes.
void GameProcess::keyTo(unsigned long window, const std::string& keyName) {
    focus(window);
    runCommand({"xdotool", "key", "--delay", "60", keyName});
}

void GameProcess::key(const std::string& keyName) { keyTo(window_, keyName); }

// The key stays held until keyUp; both refocus the game window first.
void GameProcess::keyDown(const std::string& keyName) {
    focus(window_);
    runCommand({"xdotool", "keydown", keyName});
}

void GameProcess::keyUp(const std::string& keyName) {
    focus(window_);
    runCommand({"xdotool", "keyup", keyName});
}

void GameProcess::typeTo(unsigned long window, const std::string& text) {
    focus(window);
    runCommand({"xdotool", "type", "--delay", "40", text});
}

// True once a keyboard grab reports AlreadyGrabbed; a grab that succeeds is released at once, so
// the test never keeps the keyboard.
bool GameProcess::waitForKeyboardTaken(std::chrono::milliseconds timeout) {
    DisplayConnection x;
    if (!x.display) return false;
    return waitUntil(
        [&] {
            // A popup menu holds the keyboard: nobody else can take it then.
            const int result = XGrabKeyboard(x.display, DefaultRootWindow(x.display), False, GrabModeAsync,
                                             GrabModeAsync, CurrentTime);
            if (result == GrabSuccess) XUngrabKeyboard(x.display, CurrentTime);
            XSync(x.display, False);
            return result == AlreadyGrabbed;
        },
        timeout);
}

// Acts wherever the pointer already is, with no focus or move first.
void GameProcess::mouseButton(int button, bool down) {
    runCommand({"xdotool", down ? "mousedown" : "mouseup", std::to_string(button)});
}

// x and y are relative to the game window.
void GameProcess::moveMouse(int x, int y) {
    runCommand({"xdotool", "mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y)});
}

void GameProcess::click(int x, int y, int button) {
    focus(window_);
    moveMouse(x, y);
    runCommand({"xdotool", "click", std::to_string(button)});
}

// The pointer moves before the wait so hover effects can appear in the screenshots; false means
// the check never passed and no click was made.
bool GameProcess::clickWhenShown(int x, int y, bool (*shown)(const Screenshot&, int, int),
                                 std::chrono::milliseconds timeout) {
    focus(window_);
    moveMouse(x, y);
    if (!waitForScreen([&](const Screenshot& shot) { return shown(shot, x, y); }, timeout)) return false;
    runCommand({"xdotool", "click", "1"});
    return true;
}

bool buttonHighlighted(const Screenshot& shot, int x, int y) { return highlightedAt(shot, x, y); }

bool GameProcess::clickWhenHighlighted(int x, int y, std::chrono::milliseconds timeout) {
    return clickWhenShown(x, y, highlightedAt, timeout);
}

bool GameProcess::clickWhenBoxInPlace(int x, int y, std::chrono::milliseconds timeout) {
    return clickWhenShown(x, y, textBoxInPlaceAt, timeout);
}

bool GameProcess::waitFor(const std::function<bool()>& ready, std::chrono::milliseconds timeout) {
    return waitUntil(ready, timeout);
}

// An invalid screenshot counts as not shown.
bool GameProcess::waitForScreen(const std::function<bool(const Screenshot&)>& shows,
                                std::chrono::milliseconds timeout) {
    return waitUntil(
        [&] {
            const Screenshot shot = screenshot();
            return shot.valid() && shows(shot);
        },
        timeout);
}

// Each shot overwrites screenshot.ppm in the game folder.
Screenshot GameProcess::screenshot() const {
    Screenshot shot;
    const std::string path = (folder_ / "screenshot.ppm").string();
    // Another game's window on the same display may cover this one.
    raise();
    runCommand({"import", "-window", std::to_string(window_), "-depth", "8", "ppm:" + path});
    // Resetting drops any size or pixels a failed read left half set.
    if (!readPpm(path, shot)) shot = Screenshot();
    return shot;
}

// True needs two consecutive valid shots with identical pixels, taken about 100 ms plus capture
// time apart.
bool GameProcess::waitForStillFrame(std::chrono::milliseconds timeout) {
    Screenshot previous = screenshot();
    return waitUntil(
        [&] {
            Screenshot next = screenshot();
            const bool still = next.valid() && previous.valid() && next.rgb == previous.rgb;
            previous = std::move(next);
            return still;
        },
        timeout);
}

// Counts pixels with green above 200 and red and blue between 101 and 209 in the bottom 30 rows
// and right 330 columns; more than 40 counts as the title screen.
bool GameProcess::waitForTitle(std::chrono::milliseconds timeout) {
    return waitUntil(
        [&] {
            const Screenshot shot = screenshot();
            if (!shot.valid()) return false;
            int green = 0;
            for (int y = std::max(0, shot.height - 30); y < shot.height; ++y)
                for (int x = std::max(0, shot.width - 330); x < shot.width; ++x) {
                    const uint8_t* p = shot.pixel(x, y);
                    if (p[1] > 200 && p[0] > 100 && p[0] < 210 && p[2] > 100 && p[2] < 210) ++green;
                }
            return green > 40;
        },
        timeout);
}

// A file that exists but is still empty does not count, nor does one whose size cannot be read.
bool GameProcess::waitForFile(const std::string& relativePath, std::chrono::milliseconds timeout) {
    return waitUntil(
        [&] {
            std::error_code error;
            return std::filesystem::file_size(folder_ / relativePath, error) > 0 && !error;
        },
        timeout);
}

bool GameProcess::waitForFileContents(const std::string& relativePath,
                                      const std::function<bool(const std::string&)>& ready,
                                      std::chrono::milliseconds timeout) {
    // The whole file is read again at every poll.
    return waitUntil([&] { return fileExists(relativePath) && ready(readFile(relativePath)); }, timeout);
}

// Sends WM_DELETE_WINDOW, as a window manager would, so the game can close itself; returns its
// exit code, or -1 when it ended by a signal or had to be killed at the deadline.
int GameProcess::stop(std::chrono::milliseconds timeout) {
    if (pid_ > 0 && window_) {
        DisplayConnection x;
        if (x.display) {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window_;
            event.xclient.message_type = XInternAtom(x.display, "WM_PROTOCOLS", False);
            event.xclient.format = 32;
            event.xclient.data.l[0] = long(XInternAtom(x.display, "WM_DELETE_WINDOW", False));
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(x.display, window_, False, NoEventMask, &event);
            XSync(x.display, False);
        }
    }
    if (waitUntil([&] { return !running(); }, timeout)) return exitStatus_;
    // After SIGKILL the child is reaped so no zombie stays behind.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    return -1;
}

// Both of the game's output streams land here, as start redirected them.
std::string GameProcess::log() const { return readFile("game.log"); }
