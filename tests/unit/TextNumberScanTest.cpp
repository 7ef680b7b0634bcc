// The one number scanner of the text formats: the strict reading most keys
// use, and the field reading of the model formats, which tells a bad number
// from a missing one.
#include <gtest/gtest.h>

#include <string_view>

#include "config/LineScan.h"

TEST(TextNumberScanTest, FloatsStrictAndAsFields) {
    struct Case {
        std::string_view text;
        bool strict;            // scanFloat takes it
        FloatField field;       // what scanFloatField says
        float value;            // read by both where they take it
        std::string_view rest;  // after scanFloatField
    };
    // scanFloat refuses 1e-50, which underflows, while the field reader accepts it as a finite 0.
    // Hex is not parsed, so "0x10" reads 0 and stops at 'x'. NaN, infinities and 1e39, which is
    // beyond float range, are NotFinite and are still consumed. Text with no digits is Missing and
    // stays unread.
    const Case cases[] = {
        {"  12.5abc", true, FloatField::Finite, 12.5f, "abc"},
        {"+3 4", true, FloatField::Finite, 3.0f, " 4"},
        {"-.5", true, FloatField::Finite, -0.5f, ""},
        {"0x10", true, FloatField::Finite, 0.0f, "x10"},
        {"1e-50 2", false, FloatField::Finite, 0.0f, " 2"},
        {"nan 7", false, FloatField::NotFinite, 0.0f, " 7"},
        {"-inf", false, FloatField::NotFinite, 0.0f, ""},
        {"1e39 2", false, FloatField::NotFinite, 0.0f, " 2"},
        {"--5", false, FloatField::Missing, 0.0f, "--5"},
        {"- 5", false, FloatField::Missing, 0.0f, "- 5"},
        {".", false, FloatField::Missing, 0.0f, "."},
        {" \t\r\n", false, FloatField::Missing, 0.0f, " \t\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string_view strictText = c.text;
        float strictValue = -1.0f;
        EXPECT_EQ(scanFloat(strictText, strictValue), c.strict);
        if (c.strict) {
            EXPECT_EQ(strictValue, c.value);
            EXPECT_EQ(strictText, c.rest);
        } else {
            EXPECT_EQ(strictValue, -1.0f) << "a refused number leaves the target alone";
            EXPECT_EQ(strictText, c.text) << "and the text unread";
        }
        std::string_view fieldText = c.text;
        float fieldValue = -1.0f;
        EXPECT_EQ(scanFloatField(fieldText, fieldValue), c.field);
        // The field reader writes its target only for Finite. For NotFinite it still moves the
        // text past the number, as the expected rest shows.
        EXPECT_EQ(fieldValue, c.field == FloatField::Finite ? c.value : -1.0f);
        EXPECT_EQ(fieldText, c.rest);
    }
}

TEST(TextNumberScanTest, Integers) {
    struct Case {
        std::string_view text;
        bool read;
        int value;
        std::string_view rest;
    };
    // scanInt stops at the first non-digit, so "-7.9" reads -7 and leaves ".9". 2147483648 is one
    // past INT_MAX; it is refused and the text is left untouched. Any input without a digit after
    // at most one sign is refused the same way.
    const Case cases[] = {
        {" 42;", true, 42, ";"},
        {"-7.9", true, -7, ".9"},
        {"+0", true, 0, ""},
        {"2147483647", true, 2147483647, ""},
        {"2147483648", false, 0, "2147483648"},
        {"+-5", false, 0, "+-5"},
        {"x1", false, 0, "x1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string_view text = c.text;
        int value = -1;
        EXPECT_EQ(scanInt(text, value), c.read);
        EXPECT_EQ(value, c.read ? c.value : -1);
        EXPECT_EQ(text, c.rest);
    }
}
