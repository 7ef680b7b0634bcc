/*
 * Checks how text entry turns key codes into characters and how a text field caps its length.
 * Letters fold to lower case unless shifted. Shifted digits and punctuation give the symbols the
 * table lists. Numpad keys give plain digits. Keys with no printable character, and codes far
 * outside any key range, give 0.
 */
#include <gtest/gtest.h>

#include "game/KeyCodes.h"
#include "game/TextField.h"

TEST(TextEntryTest, KeyCodesBecomeCharacters) {
    struct Case {
        int key;
        bool shift;
        char expected;
    };
    // Shifted '3' and '-' keep their own character, and shift does not change numpad digits. Codes
    // 30 and 126, non-character keys, and values like -5 or 100000 all map to 0.
    const Case cases[] = {
        {'A', false, 'a'}, {'Z', false, 'z'}, {'A', true, 'A'},
        {'5', false, '5'}, {' ', false, ' '}, {'.', false, '.'},
        {'\'', true, '@'}, {'/', true, '?'}, {'0', true, ')'}, {'1', true, '!'},
        {'2', true, '"'},  // a printable quote, not a control character
        {'4', true, '$'}, {'6', true, '^'}, {'7', true, '&'}, {'9', true, '('}, {';', true, ':'},
        {'3', true, '3'}, {'-', true, '-'},
        {KeyNumpad0, false, '0'}, {KeyNumpad9, false, '9'}, {KeyNumpad0 + 4, true, '4'},
        {KeyNumpadDecimal, false, '.'},
        {30, false, 0}, {126, false, 0}, {KeyBackspace, false, 0}, {KeyEnter, false, 0},
        {KeyEscape, false, 0}, {KeyShift, false, 0}, {KeyF1, false, 0}, {-5, false, 0}, {100000, false, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(characterForKey(c.key, c.shift), c.expected) << "key " << c.key;
}

TEST(TextEntryTest, TextFieldIsBounded) {
    // With capacity 3 a fourth append returns false and changes nothing. Extra erases on an empty
    // field are ignored. assign truncates to the first three characters instead of refusing the
    // text.
    TextField field(3);
    EXPECT_TRUE(field.append('a'));
    EXPECT_TRUE(field.append('b'));
    EXPECT_TRUE(field.append('c'));
    EXPECT_FALSE(field.append('d'));
    EXPECT_EQ(field.text(), "abc");
    field.erase();
    field.erase();
    field.erase();
    field.erase();  // erasing an empty field is harmless
    EXPECT_EQ(field.text(), "");
    field.assign("toolongtext");
    EXPECT_EQ(field.text(), "too");
}
