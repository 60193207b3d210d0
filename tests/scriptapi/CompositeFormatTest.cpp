// Numeric format parts under the invariant culture: standard letters, custom patterns and their
// ';' sections.
#include <gtest/gtest.h>

#include <stdexcept>

#include "shell/CompositeFormat.h"

namespace {

struct Case {
    FormatValue value;
    const char* spec;
    const char* text;
};

const Case kCases[] = {
    // Currency: the invariant sign, two decimals by default, negatives in parentheses.
    {1234.5, "C", "¤1,234.50"},
    {-1234.5, "C", "(¤1,234.50)"},
    {1234.567, "C0", "¤1,235"},
    {int64_t{7}, "C", "¤7.00"},
    {1.25, "c1", "¤1.3"},
    {-0.001, "C", "¤0.00"},
    // The general format prints whole-number floats without decimals.
    {2.0, "", "2"},
    {2.0, "G", "2"},
    {0.5, "G", "0.5"},
    // One section: the minus sign comes from the value.
    {-2.5, "0.0", "-2.5"},
    {0.256, "0.0%", "25.6%"},
    // Two sections: the second shapes negatives, without a minus sign of its own.
    {1.5, "0.0;(0.0)", "1.5"},
    {-1.5, "0.0;(0.0)", "(1.5)"},
    {-1234.5, "#,##0.00;(#,##0.00)", "(1,234.50)"},
    {-0.01, "0.0;(0.0)", "0.0"},
    {int64_t{-5}, "0;", "-5"},
    // Three sections: zero (and what rounds to zero) takes the third.
    {int64_t{5}, "+0;-0;0", "+5"},
    {int64_t{-5}, "+0;-0;0", "-5"},
    {int64_t{0}, "+0;-0;0", "0"},
    {0.0, "0.0;(0.0);zero", "zero"},
    {-0.01, "0.0;(0.0);zero", "zero"},
    {0.04, "0.0;(0.0);nil", "nil"},
    {int64_t{-5}, "#;;zero", "-5"},
    {int64_t{0}, "#;;zero", "zero"},
};

TEST(CompositeFormatTest, NumericFormatsFollowTheInvariantCulture) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.spec);
        EXPECT_EQ(CompositeFormat::FormatOne(c.value, c.spec), c.text);
    }
    EXPECT_EQ(CompositeFormat::Format("{0:C}|{1,8:0.0;(0.0)}", {100.0, -3.0}), "¤100.00|   (3.0)");
}

TEST(CompositeFormatTest, AnUnknownStandardLetterIsAnInvalidSpecifier) {
    for (const char* spec : {"M", "Z2", "k"}) {
        SCOPED_TRACE(spec);
        EXPECT_THROW(CompositeFormat::FormatOne(1.5, spec), std::invalid_argument);
    }
    EXPECT_EQ(CompositeFormat::FormatOne(1.5, "kg"), "kg") << "two letters are literal text";
}

} // namespace
