#pragma once
// Drives the real program for end-to-end tests: a private copy of the game
// folder, the program started in it on the X display from $DISPLAY, real
// key and mouse events through xdotool, screenshots through ImageMagick's
// import, and a clean stop through the window manager's close message.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct Screenshot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // rows top to bottom

    bool valid() const { return width > 0 && height > 0; }
    // Red, green and blue of pixel (x, y), origin top-left.
    const uint8_t* pixel(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
};

enum class AudioOutput {
    WaveFile,  // OpenAL Soft renders into audio.wav in the game folder
    NoDevice,  // no driver OpenAL Soft knows: the game finds no sound device
};

// The button centred at (x, y) shows the pointer over it: its caption in
// the hover colour, in its place.
bool buttonHighlighted(const Screenshot& shot, int x, int y);

class GameProcess {
public:
    explicit GameProcess(AudioOutput audio = AudioOutput::WaveFile);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    // Writes a file into the game folder before start (e.g. "cfg/cfg.txt").
    void writeFile(const std::string& relativePath, const std::string& contents);
    std::string readFile(const std::string& relativePath) const;
    bool fileExists(const std::string& relativePath) const;

    // Starts the program; false if it could not be started.
    bool start();
    bool running();
    // Waits until the top-level window titled "Valkor-1" is shown.
    bool waitForWindow(std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // Any viewable window with this title (a message box, say); 0 if none came.
    unsigned long waitForWindowNamed(const std::string& title,
                                     std::chrono::milliseconds timeout = std::chrono::seconds(60));
    unsigned long window() const { return window_; }
    WindowGeometry geometry() const;

    // Real input through the X server, to the game's window.
    void key(const std::string& keyName);  // xdotool names: Escape, Return, ctrl+k ...
    void keyTo(unsigned long window, const std::string& keyName);
    // A key held down until keyUp, as a player holds thrust or fire.
    void keyDown(const std::string& keyName);
    void keyUp(const std::string& keyName);
    // Text typed as keys into a window (a file dialog's path, say).
    void typeTo(unsigned long window, const std::string& text);
    void click(int x, int y, int button = 1);
    // Waits until a popup menu of the program holds the keyboard, so that
    // keys reach the menu and not the window under it.
    bool waitForKeyboardTaken(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // A button pressed or let go where the pointer is: a drag is a press,
    // moves and a release.
    void mouseButton(int button, bool down);
    void moveMouse(int x, int y);

    // Menu clicks as a player makes them: point at the widget whose centre
    // is (x, y), wait until the menu shows it under the pointer in its
    // place, then click. The menu lets a widget take the pointer only once
    // it has slid into place, so the click acts on it however slowly the
    // menu moves. False, without a click, when that never shows.
    // A button shows it by its highlight: a dark green caption.
    bool clickWhenHighlighted(int x, int y, std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // A text box has no highlight: it shows it by the outline of its value
    // box, right of (x, y), lying on the rows of its place.
    bool clickWhenBoxInPlace(int x, int y, std::chrono::milliseconds timeout = std::chrono::seconds(60));

    // Waits until `ready` holds, asking again and again.
    bool waitFor(const std::function<bool()>& ready, std::chrono::milliseconds timeout = std::chrono::seconds(60));

    Screenshot screenshot() const;
    // Waits until a screenshot satisfies `shows`.
    bool waitForScreen(const std::function<bool(const Screenshot&)>& shows,
                       std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // Waits until two screenshots in a row are the same (animations done).
    bool waitForStillFrame(std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Waits until the title screen's version line shows (loading is over).
    bool waitForTitle(std::chrono::milliseconds timeout = std::chrono::seconds(60));

    // Waits for a file to appear (and be non-empty).
    bool waitForFile(const std::string& relativePath, std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Waits until a file's contents satisfy `ready` (a rewrite landed, say).
    bool waitForFileContents(const std::string& relativePath, const std::function<bool(const std::string&)>& ready,
                             std::chrono::milliseconds timeout = std::chrono::seconds(20));

    // Asks the window to close as a window manager would, and waits; returns
    // the exit status, or -1 if the program had to be killed.
    int stop(std::chrono::milliseconds timeout = std::chrono::seconds(30));

    // Everything the program printed.
    std::string log() const;

private:
    void focus(unsigned long window) const;
    void raise() const;
    // Points at (x, y), waits until `shown` sees the widget there in place, then clicks.
    bool clickWhenShown(int x, int y, bool (*shown)(const Screenshot&, int, int), std::chrono::milliseconds timeout);

    std::filesystem::path folder_;
    pid_t pid_ = -1;
    unsigned long window_ = 0;
    int exitStatus_ = -1;
};
