/*
 * Tests the shell's numeric, text, date and system helpers. RoundHalfUp writes a double with a
 * given number of significant digits, rounds to five extra decimals and then to the asked
 * decimals, half away from zero. It is checked on table cases and bit for bit against the same
 * steps done with the Decimal routines over many random and near-half values. ApplyDiscountText
 * works through a chain of percent and amount discounts and raises ConversionError on a piece that
 * is not a number. The rest covers padding, repeating and trimming, year and month of dates, and
 * the computer's name, logon and IPv4 address.
 */
#include "shell/Helpers.h"
#include "shell/SystemInfo.h"

#include "platform/format/Convert.h"
#include "platform/format/Decimal.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <bit>
#include <climits>
#include <cmath>
#include <iomanip>
#include <limits>
#include <random>
#include <vector>

using namespace zelt::shell;

TEST(RoundHalfUp, RoundsTheDecimalText) {
    const struct {
        // precision is the number of significant digits the value is written with, and decimals+5
        // guard decimals are rounded before the final cut.
        int precision;
        int decimals;
        double value;
        double expected;
    } cases[] = {
        {15, 2, 2.345, 2.35}, // binary 2.34499999999999997
        {15, 2, -2.345, -2.35},
        {15, 2, 2.3449999, 2.34},
        {15, 2, 2.34499999, 2.35}, // the five guard decimals round first
        {15, 2, 1.005, 1.01},
        {15, 2, 2.675, 2.68},
        {18, 2, 2.675, 2.68},
        {15, 2, 999.995, 1000},
        {15, 2, 1e20, 1e20},
        {15, 3, 1.1 * 3, 3.3}, // 3.3000000000000003
        {15, 6, 1.23456749, 1.234567},
        {15, 6, 1.2345675, 1.234568},
        {15, 6, -0.0000005, -0.000001},
        {18, 6, 35.1234565, 35.123457},
        // 17 significant digits: at 15 the guard text already ends in 5.
        {15, 2, 1000000000.0049999, 1000000000.01},
        {18, 2, 1000000000.0049999, 1000000000.0},
        // Whole numbers, as the program never asks but a caller might.
        {15, 0, 2.5, 3},
        {15, 0, -2.5, -3},
        {15, 0, 2.4999, 2},
        {15, -1, 2.5, 3},
    };
    for (const auto& c : cases) {
        // Exactly the double nearest the rounded text: 2.34 + 0.01 in binary
        // would be 2.3499999999999996, not 2.35.
        EXPECT_EQ(RoundHalfUp(c.precision, c.decimals, c.value), c.expected)
            << "precision " << c.precision << ", decimals " << c.decimals << ", value " << c.value;
    }
}

// Most values are rounded without their text being written; the result must
// be the text way's to the bit, above all near a half, where binary noise,
// the guard decimals and the cut at the precision's digits decide.
TEST(RoundHalfUp, AgreesWithRoundingTheTextEverywhere) {
    using namespace zelt::format;
    // Reference result: the shortest decimal text of the value, rounded to precision digits and
    // decimals+5 places, then rounded to decimals with no digit limit and converted to the nearest
    // double.
    const auto byText = [](int precision, int decimals, double value) {
        const Decimal written = roundDecimal(shortestDecimal(value), precision, decimals + 5);
        return toDouble(roundDecimal(written, INT_MAX, decimals));
    };
    // A fixed seed makes every run test the same values, so a failure can be reproduced.
    std::mt19937_64 random(12);
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {
        // Quantities times prices, as a line's gross is worked out.
        const double quantity = double(random() % 100000) / 100;
        const double price = double(random() % 10000000) / 1000;
        values.push_back(quantity * price);
        values.push_back(-quantity * price / 107 * 7);
    }
    for (int places = 0; places <= 7; ++places) {
        for (int i = 0; i < 3000; ++i) {
            // Halves of the last decimal, and next to them by a few binary
            // steps and by small decimal amounts, up to where the fast way
            // stops (a million) and beyond.
            const double scale = std::pow(10.0, places);
            const double magnitude = std::pow(10.0, double(random() % 9));
            // A random multiple of one unit in the last place below magnitude (at most 10^8), plus
            // half a unit. For 2 places and a floor of 123456 this gives 1234.565.
            const double half =
                (std::floor(double(random() % 1000000) / 1000000 * magnitude * scale) + 0.5) / scale;
            values.push_back(half);
            // One binary step toward zero and two steps away from zero probe both sides of the
            // half.
            values.push_back(std::nextafter(half, 0.0));
            values.push_back(std::nextafter(std::nextafter(half, 1e300), 1e300));
            for (const double off : {1e-9, 4e-6, 6e-6, 1e-5, 4e-4, 6e-4, 1e-3, 2e-3})
                values.push_back(half + (random() % 2 ? off : -off) / scale);
        }
    }
    // Every value is tried at both precisions, 0 to 7 places and both signs.
    for (const double v : values)
        for (const int precision : {15, 18})
            for (int places = 0; places <= 7; ++places)
                for (const double sign : {1.0, -1.0}) {
                    const double expected = byText(precision, places, sign * v);
                    const double got = RoundHalfUp(precision, places, sign * v);
                    // Comparing bits also tells -0.0 from 0.0 and catches a last-bit difference
                    // that EXPECT_EQ on doubles would also catch, but with the sign of zero
                    // included.
                    ASSERT_EQ(std::bit_cast<quint64>(got), std::bit_cast<quint64>(expected))
                        << std::setprecision(17) << "precision " << precision << ", decimals " << places
                        << ", value " << sign * v;
                }
}

TEST(RoundHalfUp, NegativeValuesRoundingToZeroGiveZeroAndNotMinusZero) {
    const double result = RoundHalfUp(15, 2, -0.001);
    EXPECT_EQ(result, 0.0);
    // EXPECT_EQ treats -0.0 as equal to 0.0, so the sign bit is checked separately.
    EXPECT_FALSE(std::signbit(result));
}

TEST(RoundHalfUp, InfinityAndNanComeBackUnchanged) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(RoundHalfUp(15, 2, inf), inf);
    EXPECT_TRUE(std::isnan(RoundHalfUp(15, 2, std::numeric_limits<double>::quiet_NaN())));
}

TEST(ApplyDiscountText, DiscountsOnAnAmountOf1000) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"10%", 900}, {"10%5%", 855},  {"10/5/", 855},   {"50", 950},      {"10%50", 850}, {"", 1000},
        {"%", 1000},  {"/", 1000},     {"  10%  ", 900}, {"10% 5%", 855},  {"2.5%", 975},  {"100%", 0},
        {"5/", 950},  {"12.5", 987.5}, {"-10%", 1100},   {"10%5%50", 805}, {" % ", 1000},
    };
    // A number followed by "%" or "/" takes that percent off the running amount: 1000 becomes 900
    // and then 855 for "10%5%". A bare number subtracts itself, so "10%5%50" gives 805. Empty or
    // blank text leaves the amount unchanged, and "-10%" raises it.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ApplyDiscountText(QString::fromUtf8(c.text), 1000), c.expected) << c.text;
}

TEST(ApplyDiscountText, ANumberTextThatIsNoNumberRaisesTheConversionError) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"1O%", "'1O' is not a valid floating point value"},
        {"abc", "'abc' is not a valid floating point value"},
        {"10%1,000", "'1,000' is not a valid floating point value"},
        {"10%-", "'-' is not a valid floating point value"},
        {"10%%", "'' is not a valid floating point value"},
        {"10%/", "'' is not a valid floating point value"},
        {"%5", "'' is not a valid floating point value"},
        {"10% %", "' ' is not a valid floating point value"},
    };
    // An empty piece between two markers, as in "10%%" or "%5", is reported as '' even though a
    // lone "%" is accepted. The space in "10% %" is kept in the reported text.
    for (const auto& c : cases) {
        try {
            ApplyDiscountText(QString::fromUtf8(c.text), 1000);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const zelt::format::ConversionError& error) {
            // Only ConversionError is caught, so any other exception type fails the test.
            EXPECT_EQ(error.message().toStdString(), c.message);
        }
    }
}

TEST(TextHelpers, PadRepeatTrim) {
    const struct {
        const char* text;
        int length;
        char16_t fill;
        const char* expected;
    } pads[] = {
        {"AB12", 6, u' ', "  AB12"}, {"ABCDEFGH", 6, u' ', "ABCDEF"}, {"  AB12  ", 6, u' ', "  AB12"},
        {"AB12", 6, u'0', "00AB12"}, {"AB12", 4, u' ', "AB12"},       {"", 3, u' ', "   "},
        {"AB12", 0, u' ', ""},       {"AB12", -1, u' ', ""},          {"เลขที่", 8, u' ', "  เลขที่"},
    };
    // Longer text keeps its first length characters, and shorter text is padded on the left with
    // the fill. A length of 0 or less gives an empty string. Length counts QChars, so the six-unit
    // Thai word gets two spaces to reach 8.
    for (const auto& p : pads) {
        EXPECT_EQ(PadLeftTo(QString::fromUtf8(p.text), p.length, QChar(p.fill)).toStdString(), p.expected)
            << p.text << " to " << p.length;
    }

    EXPECT_EQ(QStringLiteral("#,##0.") + RepeatText(QStringLiteral("0"), 3), QStringLiteral("#,##0.000"));
    EXPECT_EQ(RepeatText(QStringLiteral("ab"), 2), QStringLiteral("abab"));
    // A count of zero or less gives a null QString.
    EXPECT_EQ(RepeatText(QStringLiteral("0"), 0), QString());
    EXPECT_EQ(RepeatText(QStringLiteral("0"), -2), QString());

    // Tabs count as whitespace, and all-blank text trims to an empty string.
    EXPECT_EQ(TrimLeading(QStringLiteral("  AB ")), QStringLiteral("AB "));
    EXPECT_EQ(TrimLeading(QStringLiteral("\t AB")), QStringLiteral("AB"));
    EXPECT_EQ(TrimLeading(QStringLiteral("   ")), QString());
    EXPECT_EQ(TrimTrailing(QStringLiteral(" AB \t ")), QStringLiteral(" AB"));
    EXPECT_EQ(TrimTrailing(QStringLiteral("ก ข  ")), QStringLiteral("ก ข"));
    EXPECT_EQ(TrimTrailing(QStringLiteral("   ")), QString());
}

TEST(TextHelpers, YearAndMonth) {
    EXPECT_EQ(YearOf(QDate(2026, 3, 5)), 2026);
    EXPECT_EQ(MonthOf(QDate(2026, 3, 5)), 3);
    EXPECT_EQ(YearOf(QDateTime(QDate(2025, 12, 31), QTime(23, 59))), 2025);
    EXPECT_EQ(MonthOf(QDateTime(QDate(2025, 12, 31), QTime(23, 59))), 12);
    // An invalid date gives 0 for both year and month.
    EXPECT_EQ(YearOf(QDate()), 0);
    EXPECT_EQ(MonthOf(QDate()), 0);
}

TEST(SystemInfo, NamesAndAddressOfThisComputer) {
    EXPECT_FALSE(GetComputerNameText().isEmpty());

    const QString logon = GetLogonName();
    EXPECT_FALSE(logon.isEmpty());
    // The logon name comes back upper-cased.
    EXPECT_EQ(logon, logon.toUpper());

    // Empty only when the host name does not resolve; otherwise one dotted IPv4
    // address.
    const QString ip = GetLocalIP();
    if (!ip.isEmpty()) {
        const QRegularExpression dotted(
            QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
        const QRegularExpressionMatch match = dotted.match(ip);
        ASSERT_TRUE(match.hasMatch()) << ip.toStdString();
        // Each of the four parts must be at most 255, which the regular expression alone does not
        // ensure.
        for (int i = 1; i <= 4; ++i)
            EXPECT_LE(match.captured(i).toInt(), 255) << ip.toStdString();
    }
}
