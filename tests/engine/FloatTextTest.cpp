/*
 * Pins down how numbers, booleans and vectors turn into text and how format patterns with numbered
 * placeholders are filled in. Expected strings are compared exactly, so digit counts, exponent
 * form, rounding and letter case are all part of the contract. The tables feed floatText,
 * doubleText, formatArgs and format one row at a time, and a new rule is best added as a row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/FloatText.h"

namespace engine::text {
namespace {

constexpr float kInfF = std::numeric_limits<float>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(FloatTextTest, FloatIsShortestRoundTrip) {
    struct Case {
        float in;
        const char* out;
    } cases[] = {
        {5.0f, "5"},
        {1.66f, "1.66"},
        {0.05f, "0.05"},
        {8.8f, "8.8"},
        {-2.5f, "-2.5"},
        {0.1f + 0.2f, "0.3"},
        {0.0f, "0"},
        {16777216.0f, "16777216"},
        {0.0001f, "0.0001"},
        {1e14f, "100000000000000"},
        {1e-5f, "1E-05"},
        {1e15f, "1E+15"},
        {1.5e20f, "1.5E+20"},
        {3.4028235e38f, "3.4028235E+38"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {kInfF, "Infinity"},
        {-kInfF, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(floatText(c.in), c.out);
}

TEST(FloatTextTest, DoubleIsShortestRoundTrip) {
    EXPECT_EQ(doubleText(0.1), "0.1");
    // Doubles show the rounding error of this sum, while the float sum in the table above prints
    // as plain 0.3.
    EXPECT_EQ(doubleText(0.1 + 0.2), "0.30000000000000004");
    // Fifteen integer digits still print plainly; the sixteen of the next value switch to an
    // exponent.
    EXPECT_EQ(doubleText(123456789012345.0), "123456789012345");
    EXPECT_EQ(doubleText(1234567890123456.0), "1.234567890123456E+15");
    EXPECT_EQ(doubleText(1e100), "1E+100");
    EXPECT_EQ(doubleText(5e-324), "5E-324");
    // The sign of a NaN is dropped.
    EXPECT_EQ(doubleText(-kNaN), "NaN");
}

TEST(FloatTextTest, BoolAndVec3) {
    EXPECT_EQ(boolText(true), "True");
    EXPECT_EQ(boolText(false), "False");
    EXPECT_EQ(vec3Text({1, 2, 3}), "(1.00, 2.00, 3.00)");
    // 0.125 is an exact tie and rounds away; 2.675f is just below 2.675.
    EXPECT_EQ(vec3Text({-0.004f, 0.125f, 2.675f}), "(0.00, 0.13, 2.67)");
}

// In custom patterns "0" forces a digit and "#" shows one only if it is not zero, so 1.04 with
// "0.#" gives "1". Rounding looks at the stored value: 0.125 is an exact tie and gives 0.13, but
// 2.675 is stored slightly lower and gives 2.67. A result that rounds to zero loses its minus
// sign. D4 pads the digits without counting the sign, so -42 becomes -0042. Text and NaN ignore
// the number pattern.
TEST(FloatTextTest, FormatDirectives) {
    struct Case {
        const char* pattern;
        std::vector<Arg> args;
        const char* out;
    } cases[] = {
        {"{0}", {5}, "5"},
        {"{0}", {1.66f}, "1.66"},
        {"{0}", {0.1}, "0.1"},
        {"{0}", {true}, "True"},
        {"{0}", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
        {"{1} of {0}", {"ten", 3}, "3 of ten"},
        {"{0}{0}", {"ab"}, "abab"},
        // Half away from zero, decided on the exact binary value.
        {"{0:0.}", {2.5f}, "3"},
        {"{0:0.}", {-2.5}, "-3"},
        {"{0:0.}", {9.5}, "10"},
        {"{0:0.}", {2.4999f}, "2"},
        {"{0:0.#}", {1.25}, "1.3"},
        {"{0:0.#}", {1.04}, "1"},
        {"{0:0.#}", {7}, "7"},
        {"{0:0.00}", {0.125}, "0.13"},
        {"{0:0.00}", {2.675}, "2.67"},
        {"{0:0.00}", {1.005}, "1.00"},
        {"{0:0.00}", {0.999}, "1.00"},
        {"{0:0.00}", {5}, "5.00"},
        {"{0:0.00}", {-0.001}, "0.00"},
        {"{0:0.00}", {kNaN}, "NaN"},
        {"{0:0.00}", {"text"}, "text"},
        {"{0:n2}", {1234567.891}, "1,234,567.89"},
        {"{0:n2}", {-1234.5f}, "-1,234.50"},
        {"{0:n2}", {999.995}, "1,000.00"},
        {"{0:n2}", {12}, "12.00"},
        {"{0:n0}", {1234567}, "1,234,567"},
        {"{0:D4}", {42}, "0042"},
        {"{0:D4}", {-42}, "-0042"},
        {"{0:D4}", {123456}, "123456"},
        {"{0:0000}", {42}, "0042"},
        {"{0:0000}", {3.5f}, "0004"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatArgs(c.pattern, c.args), c.out) << c.pattern;
}

// Doubled braces stand for one brace, so "{{{0}}}" with argument 1 gives "{1}". A placeholder that
// is malformed, out of range or has an unknown directive is copied as it stands, which keeps the
// mistake visible in the output.
TEST(FloatTextTest, FormatBracesAndBadPlaceholders) {
    struct Case {
        const char* pattern;
        const char* out;
    } cases[] = {
        {"{{0}}", "{0}"}, {"{{{0}}}", "{1}"}, {"a}b", "a}b"}, {"{1}", "{1}"}, {"{x}", "{x}"},   {"{}", "{}"},
        {"{-1}", "{-1}"}, {"{0:Q}", "{0:Q}"}, {"{0:D}", "1"}, {"{0", "{0"},   {"{ {0}", "{ 1"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(format(c.pattern, 1), c.out) << c.pattern;
    // D applies to integers, so a float leaves the placeholder untouched.
    EXPECT_EQ(format("{0:D4}", 1.5f), "{0:D4}");
    EXPECT_EQ(format("{0}"), "{0}");
}

TEST(FloatTextTest, FormatTakesMixedArguments) {
    // Too large for 32 bits, so a narrowed argument would print a different number.
    std::int64_t big = 5'000'000'000;
    EXPECT_EQ(format("{0} {1} {2} {3} {4} {5}", 1, big, 1.5f, 2.25, std::string("s"), false),
              "1 5000000000 1.5 2.25 s False");
}

}  // namespace
}  // namespace engine::text
