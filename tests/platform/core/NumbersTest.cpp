// Numbers written to and read from the save and scene files: the same characters on every build.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/core/Numbers.hpp"

namespace {

// Pins the text of numbers in both directions. Tables fix the expected output of numberText and
// the input that readNumber accepts, and a long round trip in between checks that written values
// read back to the same bits. readNumber takes what it can from the front and reports where it
// stopped, while readWholeNumber succeeds only if the entire text is one number.
TEST(Numbers, valuesAreWrittenInTheirShortestForm) {
    const struct {
        float v;
        const char* text;
    } floats[] = {
        {1.0f, "1"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {100.0f, "100"},
        {1e10f, "1e+10"},
        {1e-5f, "1e-05"},
        {0.001f, "0.001"},
        {123456.78f, "123456.78"},
        {16777216.0f, "16777216"},
        {3.4028235e38f, "3.4028235e+38"},
        {1.17549435e-38f, "1.1754944e-38"},
        {1e-45f, "1e-45"},
        {0.3f, "0.3"},
        {-0.0f, "-0"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    // Comparing text lets NaN sit in the table, though it never equals itself, and keeps minus
    // zero apart from zero.
    for (const auto& c : floats) EXPECT_EQ(vt::numberText(c.v), c.text) << c.text;
    const struct {
        double v;
        const char* text;
    } doubles[] = {
        {0.1 + 0.2, "0.30000000000000004"},
        {1e23, "1e+23"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {double(0.1f), "0.10000000149011612"},
        {123456789012.0, "123456789012"},
        {1e21, "1e+21"},
        {-1234.5e-10, "-1.2345e-07"},
        {9007199254740993.0, "9007199254740992"},
    };
    // The shortest form depends on the type: 0.1f widened to a double needs all the digits shown.
    // The last row is 2^53 + 1, which no double can hold, so the even neighbour is written.
    for (const auto& c : doubles) EXPECT_EQ(vt::numberText(c.v), c.text) << c.text;
}

TEST(Numbers, aWholeNumberTooLongForItsDigitsIsWrittenExactly) {
    // The shortest digits and zeros would read back too ("123456790000"), but a whole number
    // written out plainly shows the value itself.
    EXPECT_EQ(vt::numberText(123456790000.0f), "123456790528");
    // Doubles of this size lie 16384 apart, so the value held is the nearest one, 3968 above the
    // number typed here.
    EXPECT_EQ(vt::numberText(123456789012345680000.0), "123456789012345683968");
}

// Bits must be an unsigned type of the same size as T, or bit_cast won't compile. Bits are
// compared because == can't tell -0 from 0. A failed ASSERT leaves only this function, so the
// caller's loop goes on to the next value.
template <class T, class Bits>
void expectSameAsStandard(T v) {
#if defined(__cpp_lib_to_chars)
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    ASSERT_EQ(vt::numberText(v), std::string(buf, r.ptr)) << "bits " << std::bit_cast<Bits>(v);
#endif
    // The text of a NaN doesn't hold all of its bits, so there is nothing exact to read back.
    if (std::isnan(v)) return;
    const std::string s = vt::numberText(v);
    T back{};
    ASSERT_TRUE(vt::readWholeNumber(s, back)) << s;
    ASSERT_EQ(std::bit_cast<Bits>(back), std::bit_cast<Bits>(v)) << s;
}

// The standard library's own conversion is the reference where it has one; everywhere the text
// must read back to the same bits.
TEST(Numbers, textMatchesTheStandardConversionAndReadsBackExactly) {
    // The seed is fixed and the standard defines this generator's sequence, so a failing value
    // comes up again on every run and platform.
    std::mt19937_64 rng(20261224);
    for (int i = 0; i < 40000; ++i) {
        // Random bits, unlike random values, spread the cases over the whole range of exponents
        // and bring in subnormals and NaNs. The float uses the low 32 bits of its draw.
        expectSameAsStandard<float, std::uint32_t>(std::bit_cast<float>(std::uint32_t(rng())));
        expectSameAsStandard<double, std::uint64_t>(std::bit_cast<double>(rng()));
    }
    // Powers of two and their neighbours, where the values reading back as one are lopsided.
    for (int e = -149; e <= 127; ++e) {
        // Runs from the smallest subnormal float, 2^-149, to the largest power of two that a float
        // holds.
        const float p = std::ldexp(1.0f, e);
        expectSameAsStandard<float, std::uint32_t>(p);
        expectSameAsStandard<float, std::uint32_t>(std::nextafter(p, 0.0f));
        expectSameAsStandard<float, std::uint32_t>(std::nextafter(p, 1e38f));
    }
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        expectSameAsStandard<double, std::uint64_t>(p);
        expectSameAsStandard<double, std::uint64_t>(std::nextafter(p, 0.0));
    }
    // Small whole numbers and short decimals, the bulk of what the files hold.
    for (int i = -2000; i <= 2000; ++i) {
        // Eighths are exact in binary and most hundredths are not, so both kinds of short decimal
        // are covered.
        expectSameAsStandard<float, std::uint32_t>(float(i) / 8.0f);
        expectSameAsStandard<float, std::uint32_t>(float(i) / 100.0f);
        expectSameAsStandard<double, std::uint64_t>(double(i) * 1e7);
    }
}

TEST(Numbers, readingTakesPlainDecimalNumbersOnly) {
    const struct {
        const char* text;
        std::errc ec;
        int used;  // characters read
        double value;
    } cases[] = {
        {"12.5", std::errc(), 4, 12.5},
        {"-0.25e2", std::errc(), 7, -25.0},
        {"7.", std::errc(), 2, 7.0},
        {".5", std::errc(), 2, 0.5},
        {"1e5x", std::errc(), 3, 1e5},
        {"3e", std::errc(), 1, 3.0},
        {"3e+", std::errc(), 1, 3.0},
        {"2E-3", std::errc(), 4, 0.002},
        {"0x10", std::errc(), 1, 0.0},
        {"1,5", std::errc(), 1, 1.0},
        {"inf", std::errc(), 3, std::numeric_limits<double>::infinity()},
        {"-Infinity", std::errc(), 9, -std::numeric_limits<double>::infinity()},
        {"infin", std::errc(), 3, std::numeric_limits<double>::infinity()},
        {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
        {"-", std::errc::invalid_argument, 0, 0},
        {".", std::errc::invalid_argument, 0, 0},
        {"e5", std::errc::invalid_argument, 0, 0},
        {"1e400", std::errc::result_out_of_range, 5, 0},
        {"-1e400", std::errc::result_out_of_range, 6, 0},
        {"1e-400", std::errc::result_out_of_range, 6, 0},
    };
    for (const auto& c : cases) {
        double v = 0;
        const char* end = c.text + std::strlen(c.text);
        const vt::NumberRead r = vt::readNumber(c.text, end, v);
        EXPECT_EQ(r.ec, c.ec) << c.text;
        // An exponent without digits is left unread, so "3e" stops after one character, and "0x10"
        // stops after its zero because hex isn't taken. A number out of range is still read to its
        // end, 5 characters for "1e400".
        EXPECT_EQ(r.ptr - c.text, c.used) << c.text;
        // Rows that fail expect the starting 0, so an overflow that stored infinity would show.
        EXPECT_EQ(v, c.value) << c.text;
    }
    double v = 0;
    const char* nan = "nan(123)";
    const vt::NumberRead r = vt::readNumber(nan, nan + 8, v);
    EXPECT_EQ(r.ptr, nan + 8);
    EXPECT_TRUE(std::isnan(v));
}

TEST(Numbers, aFloatIsRoundedOnceFromTheText) {
    // Halfway between two floats but not between the doubles next to it: read through a double
    // this rounds the wrong way.
    float f = 0;
    // The midpoint between 1 and the next float is 1.000000059604644775390625, and this text lies
    // just above it, so the upper float is right. The nearest double is the midpoint itself, which
    // would then round to even and give 1.
    ASSERT_TRUE(vt::readWholeNumber("1.00000005960464477550", f));
    EXPECT_EQ(f, std::nextafter(1.0f, 2.0f));
    EXPECT_FALSE(vt::readWholeNumber("1e39", f));
    EXPECT_EQ(f, std::nextafter(1.0f, 2.0f)) << "a number out of range leaves the value as it was";
}

TEST(Numbers, wholeNumbersAndIntegers) {
    int i = 0;
    EXPECT_TRUE(vt::readWholeNumber("-42", i));
    EXPECT_EQ(i, -42);
    EXPECT_FALSE(vt::readWholeNumber("99999999999", i));
    EXPECT_EQ(i, -42) << "a number out of range leaves the value as it was";
    EXPECT_FALSE(vt::readWholeNumber("42 ", i));
    EXPECT_FALSE(vt::readWholeNumber("4.5", i));
    unsigned u = 0;
    // A minus sign is refused for an unsigned target; it doesn't wrap round to a huge number.
    EXPECT_FALSE(vt::readWholeNumber("-1", u));
    double d = 0;
    EXPECT_TRUE(vt::readWholeNumber("0.5", d));
    EXPECT_FALSE(vt::readWholeNumber("0.5.", d));
}

}  // namespace
