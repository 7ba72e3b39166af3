/*
 * Checks the text FloatToText gives for a float, first over a table of plain, rounded, exponent
 * and non-finite values, then under a global locale that writes a comma as its decimal separator.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>

#include "ui/NumberText.h"

namespace sawfly::test {
namespace {

struct TextCase {
    float value;
    const char* text;
};

TEST(NumberText, GeneralFormatWithSevenSignificantDigits) {
    const float inf = std::numeric_limits<float>::infinity();
    // 12345678 needs eight digits, so it is rounded to seven and shown as 1.234568E+07, while
    // 1234567 still fits as it is.
    const TextCase cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {12.5f, "12.5"},
        {0.2f, "0.2"},
        {1.2f, "1.2"},
        {57.9f, "57.9"},
        {100.0f, "100"},
        {-3.5f, "-3.5"},
        {1.0f / 3.0f, "0.3333333"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {10000000.0f, "1E+07"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(FloatToText(c.value), c.text) << c.text;
    }
}

// A locale whose decimal separator is a comma, as on many phones.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(NumberText, TheDevicesLocaleDoesNotChangeTheSeparator) {
    // The locale owns the facet passed to it and deletes it. The old global locale returns before
    // the check, so later tests don't run with the comma.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::string shown = FloatToText(1234.5f);
    std::locale::global(previous);
    EXPECT_EQ(shown, "1234.5");
}

}  // namespace
}  // namespace sawfly::test
