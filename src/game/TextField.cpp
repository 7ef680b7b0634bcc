/*
 * Maps a key code to its typed character: numpad keys first, then printable codes 31..125, with UK
 * shifted symbols or lower-cased letters.
 */
#include "game/TextField.h"

#include "game/KeyCodes.h"

char characterForKey(int keyCode, bool shift) {
    if (keyCode >= KeyNumpad0 && keyCode <= KeyNumpad9) return static_cast<char>('0' + (keyCode - KeyNumpad0));
    if (keyCode == KeyNumpadDecimal) return '.';
    if (keyCode < 31 || keyCode > 125) return 0;
    const char c = static_cast<char>(keyCode);
    if (shift) {
        switch (c) {
            case '\'': return '@';
            case '/': return '?';
            case '0': return ')';
            case '1': return '!';
            case '2': return '"';
            case '4': return '$';
            case '6': return '^';
            case '7': return '&';
            case '9': return '(';
            case ';': return ':';
            // Unlisted shifted keys keep their code, so Shift with the A code types 'A'.
            default: return c;
        }
    }
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    return c;
}
