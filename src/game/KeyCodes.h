#pragma once
// Key codes as the window toolkit delivers them (letters and digits arrive as
// their upper-case ASCII codes). The shell checks these against the toolkit's
// own constants at compile time.

enum KeyCode : int {
    KeyBackspace = 8,
    KeyTab = 9,
    KeyEnter = 13,
    KeyEscape = 27,
    KeySpace = 32,
    KeyDelete = 127,
    KeyShift = 306,
    KeyControl = 308,
    KeyLeft = 314,
    KeyUp = 315,
    KeyRight = 316,
    KeyDown = 317,
    KeyInsert = 322,
    KeyNumpad0 = 324,
    KeyNumpad9 = 333,
    KeyF1 = 340,
    KeyF2 = 341,
    KeyF3 = 342,
    KeyF10 = 349,
    KeyNumLock = 364,
    KeyNumpadEnter = 370,
    KeyNumpadDecimal = 391,
};

struct KeyModifiers {
    bool ctrl = false;
    bool shift = false;
};
