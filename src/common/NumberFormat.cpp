/*
 * Turns numbers into text and text back into numbers, working on decimal digits rather than binary
 * fractions. A floating-point value goes through toDecimal, which has it rounded to 7 or 15
 * significant digits, and fromScientific splits the result into sign, digits and exponent. From
 * that Decimal, groupedDecimal lays out the fixed-decimals forms and generalDecimal the plain and
 * record forms, so NaN and infinities must be turned away before toDecimal. In the other
 * direction, leadingNumber cuts out a numeric prefix and leaves the conversion to parseNumber.
 */
#include "common/NumberFormat.h"
#include "common/Error.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace corvanta::fmt {

namespace {

constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 15;
constexpr int kMaxDecimals = 30;

// A finite value as significant decimal digits: |value| = d1.d2d3... * 10^exp.
// No trailing zeros; empty digits means zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    // Power of ten of the first digit: 1234.5 is "12345" with exp 3, and 0.05 is "5" with exp -2.
    int exp = 0;
};

// Reads the output of to_chars(..., scientific, p): "d[.ddd]e±xx".
Decimal fromScientific(std::string_view text) {
    Decimal d;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        d.negative = true;
        ++i;
    }
    // The point can be dropped because it always follows the first digit: "-1.2500e+01" gives
    // "12500" with exp 1, trimmed to "125" below.
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] != '.')
            d.digits += text[i];
    }
    if (i < text.size()) {
        ++i;
        // The exponent's sign is read by hand because from_chars refuses a leading "+".
        bool negExp = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negExp = text[i++] == '-';
        int e = 0;
        std::from_chars(text.data() + i, text.data() + text.size(), e);
        d.exp = negExp ? -e : e;
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    // Negative zero becomes plain zero here, so no form prints "-0".
    if (d.digits.empty())
        d.negative = false;
    return d;
}

// The precision of to_chars counts the digits after the point, hence one less than significant.
// 0.1f at 7 digits becomes "1.000000e-01", so its binary tail never reaches the text.
template <typename F> Decimal toDecimal(F value, int significant) {
    std::array<char, 64> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                             std::chars_format::scientific, significant - 1);
    return fromScientific(std::string_view(buf.data(), res.ptr - buf.data()));
}

// Keeps every digit instead of stopping at 15. The sign is taken off the text, because negating
// the smallest long long would overflow. 1200 becomes "12" with exp 3.
Decimal toDecimal(long long value) {
    std::array<char, 32> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    Decimal d;
    std::string_view text(buf.data(), res.ptr - buf.data());
    if (!text.empty() && text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    if (text == "0")
        return Decimal{};
    d.exp = static_cast<int>(text.size()) - 1;
    d.digits = std::string(text);
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Text for the values that have no digits.
template <typename F> std::string nonFinite(F value) {
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Inf" : "Inf";
}

// Expects bare digits without sign or point. A comma goes in where the digits left are a multiple
// of three: "1234567" gets one before the 2 and one before the 5.
std::string groupThousands(const std::string& whole) {
    std::string out;
    out.reserve(whole.size() + whole.size() / 3);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += ',';
        out += whole[i];
    }
    return out;
}

// Rounds by cutting the digit string and carrying by hand. For 1234.565 at 2 decimals, exp is 3
// and keep is 6; "123456" is kept, the next digit 5 makes it "123457", and the result is
// "1,234.57".
std::string groupedDecimal(const Decimal& d, int decimals) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    // n = round(|value| * 10^decimals), half away from zero, as a digit string.
    const long long keep = static_cast<long long>(d.exp) + 1 + decimals;
    std::string n;
    // A negative keep means that even the first digit lies too far right to round up: 0.004 at 1
    // decimal has keep -1 and shows as "0.0".
    if (!d.digits.empty() && keep >= 0) {
        const auto count = static_cast<std::size_t>(keep);
        n = d.digits.substr(0, std::min(count, d.digits.size()));
        if (count > n.size())
            n.append(count - n.size(), '0');
        if (count < d.digits.size() && d.digits[count] >= '5') {
            // Nines turn to zeros as the carry moves left, and a carry past the front adds a
            // digit: 999.995 at 2 decimals goes from "99999" to "100000", shown as "1,000.00".
            std::size_t i = n.size();
            while (i > 0 && n[i - 1] == '9')
                n[--i] = '0';
            if (i == 0)
                n.insert(n.begin(), '1');
            else
                ++n[i - 1];
        }
    }
    // Zero is tested after rounding, so that -0.001 at 2 decimals loses its sign.
    const auto firstNonZero = n.find_first_not_of('0');
    const bool zero = firstNonZero == std::string::npos;
    n = zero ? std::string() : n.substr(firstNonZero);
    const auto dec = static_cast<std::size_t>(decimals);
    // Leaves at least one whole digit to print: "5" at 2 decimals becomes "005" and then "0.05".
    if (n.size() <= dec)
        n.insert(n.begin(), dec + 1 - n.size(), '0');

    std::string out;
    if (d.negative && !zero)
        out += '-';
    out += groupThousands(n.substr(0, n.size() - dec));
    if (dec > 0) {
        out += '.';
        out += n.substr(n.size() - dec);
    }
    return out;
}

// The general conversion shared by the plain form and the record text.
std::string generalDecimal(const Decimal& d, int significant, bool record) {
    std::string out;
    if (d.negative)
        out += '-';
    else if (record)
        out += ' ';
    if (d.digits.empty())
        return out + '0';
    const std::string& g = d.digits;
    // 0.0001 has exp -4 and is still written out; 0.00001 becomes "1E-05", its exponent padded to
    // two digits.
    if (d.exp >= significant || d.exp < -4) {
        out += g[0];
        if (g.size() > 1) {
            out += '.';
            out.append(g, 1);
        }
        out += d.exp < 0 ? "E-" : "E+";
        const int e = std::abs(d.exp);
        if (e < 10)
            out += '0';
        out += std::to_string(e);
    } else if (d.exp >= 0) {
        // Puts back trimmed zeros of the whole part: 1200 is "12" with exp 3, so whole is 4 and
        // two zeros follow. For 12.5 whole is 2, and the "5" left over goes after the point.
        const auto whole = static_cast<std::size_t>(d.exp) + 1;
        out.append(g, 0, std::min(whole, g.size()));
        if (whole > g.size())
            out.append(whole - g.size(), '0');
        if (g.size() > whole) {
            out += '.';
            out.append(g, whole);
        }
    } else {
        if (!record)
            out += '0';
        out += '.';
        // Zeros between the point and the first digit: 0.05 has exp -2 and needs one.
        out.append(static_cast<std::size_t>(-d.exp - 1), '0');
        out += g;
    }
    return out;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

int formatCodeDecimals(std::string_view code) {
    // The index is itself the number of decimals, so reordering kFormatCodes would change results.
    for (int i = 0; i < 5; ++i) {
        const std::string_view known = kFormatCodes[i];
        if (code.size() == known.size() &&
            std::equal(code.begin(), code.end(), known.begin(), [](char a, char b) {
                const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
                return lower(a) == lower(b);
            }))
            return i;
    }
    return -1;
}

std::string_view formatCodeForDecimals(int decimals) {
    if (decimals < 0 || decimals > 4)
        return {};
    return kFormatCodes[decimals];
}

// The finite check must come first, since to_chars writes infinities and NaN as words that
// fromScientific cannot split into digits.
std::string grouped(double value, int decimals) {
    if (!std::isfinite(value))
        return nonFinite(value);
    return groupedDecimal(toDecimal(value, kDoubleDigits), decimals);
}

// Separate from the double form so that 0.1f is taken at 7 digits; widened and taken at 15 it
// would be 0.100000001490116.
std::string grouped(float value, int decimals) {
    if (!std::isfinite(value))
        return nonFinite(value);
    return groupedDecimal(toDecimal(value, kSingleDigits), decimals);
}

std::string grouped(long long value, int decimals) {
    return groupedDecimal(toDecimal(value), decimals);
}

std::string standard(double value) {
    return grouped(value, 2);
}
std::string standard(float value) {
    return grouped(value, 2);
}
std::string standard(long long value) {
    return grouped(value, 2);
}

namespace {
int decimalsOf(std::string_view code) {
    const int d = formatCodeDecimals(code);
    return d < 0 ? 2 : d;
}
} // namespace

std::string withFormatCode(double value, std::string_view code) {
    return grouped(value, decimalsOf(code));
}
std::string withFormatCode(float value, std::string_view code) {
    return grouped(value, decimalsOf(code));
}
std::string withFormatCode(long long value, std::string_view code) {
    return grouped(value, decimalsOf(code));
}

std::string plain(float value) {
    if (!std::isfinite(value))
        return nonFinite(value);
    return generalDecimal(toDecimal(value, kSingleDigits), kSingleDigits, false);
}

std::string plain(double value) {
    if (!std::isfinite(value))
        return nonFinite(value);
    return generalDecimal(toDecimal(value, kDoubleDigits), kDoubleDigits, false);
}

std::string plain(long long value) {
    return std::to_string(value);
}

std::string recordNumber(float value) {
    if (!std::isfinite(value))
        return " 0";
    return generalDecimal(toDecimal(value, kSingleDigits), kSingleDigits, true);
}

std::string recordNumber(double value) {
    if (!std::isfinite(value))
        return " 0";
    return generalDecimal(toDecimal(value, kDoubleDigits), kDoubleDigits, true);
}

std::string recordNumber(long long value) {
    return value < 0 ? std::to_string(value) : ' ' + std::to_string(value);
}

std::string recordBoolean(bool value) {
    return value ? "True" : "False";
}

// Rounds by comparing twice the remainder with the divisor, all in integers. 1 of 8 is 12.5 and
// stays 12, while 3 of 8 is 37.5 and becomes 38 because 37 is odd.
int percent(long long part, long long whole) {
    if (whole <= 0)
        return 100;
    // Progress texts ask for this once a line: the common sizes take the
    // 64-bit path.
    constexpr long long kSmall = 1LL << 40;
    // Below 2^40, part * 100 stays well inside 64 bits. A negative part takes the wide path,
    // because this one only rounds upwards.
    if (part >= 0 && part < kSmall && whole < kSmall) {
        const long long num = part * 100;
        long long q = num / whole;
        const long long twice = 2 * (num % whole);
        if (twice > whole || (twice == whole && q % 2 != 0))
            ++q;
        return static_cast<int>(q);
    }
    // Division truncates toward zero, so a negative part leaves a negative remainder and the
    // correction must step downwards: -3 of 8 is -37.5, truncated to -37 and moved to -38.
    const __int128 num = static_cast<__int128>(part) * 100;
    __int128 q = num / whole;
    const __int128 r = num % whole;
    const __int128 twice = 2 * (r < 0 ? -r : r);
    const int step = num < 0 ? -1 : 1;
    if (twice > whole || (twice == whole && q % 2 != 0))
        q += step;
    if (q > INT_MAX)
        return INT_MAX;
    if (q < INT_MIN)
        return INT_MIN;
    return static_cast<int>(q);
}

// Checks the whole text before converting; out is written only on success, so the caller's value
// survives a refusal.
bool parseNumber(std::string_view text, double& out) {
    std::size_t i = 0;
    const std::size_t end = text.size();
    while (i < end && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    const std::size_t intStart = i;
    while (i < end && isDigit(text[i]))
        ++i;
    const std::string_view intDigits = text.substr(intStart, i - intStart);
    std::string_view fracDigits;
    if (i < end && text[i] == '.') {
        const std::size_t fracStart = ++i;
        while (i < end && isDigit(text[i]))
            ++i;
        fracDigits = text.substr(fracStart, i - fracStart);
    }
    if (intDigits.empty() && fracDigits.empty())
        return false;

    bool negExp = false;
    std::string_view expDigits;
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            negExp = text[i++] == '-';
        const std::size_t expStart = i;
        while (i < end && isDigit(text[i]))
            ++i;
        expDigits = text.substr(expStart, i - expStart);
        if (expDigits.empty())
            return false;
    }
    while (i < end && isBlank(text[i]))
        ++i;
    if (i != end)
        return false;

    // A checked, sign-free body in the one spelling from_chars is sure to take.
    std::string body(intDigits.empty() ? std::string_view("0") : intDigits);
    // ".5" is converted as "0.5", and "5." loses its point and is converted as "5".
    if (!fracDigits.empty()) {
        body += '.';
        body += fracDigits;
    }
    if (!expDigits.empty()) {
        body += negExp ? "e-" : "e";
        body += expDigits;
    }
    double value = 0;
    const auto res =
        std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Tell underflow (reads as 0) from overflow (not a Double) by the
        // decimal exponent of the first significant digit.
        long long exp = 0;
        // The cap keeps a long run of exponent digits from overflowing.
        for (char c : expDigits)
            exp = std::min(exp * 10 + (c - '0'), 1'000'000'000LL);
        if (negExp)
            exp = -exp;
        // Finds the power of ten of the first nonzero digit. "123e400" gives 400 + 3 - 0 - 1 = 402
        // and is refused; "0.001e-400" gives -400 - 2 - 1 = -403 and reads as 0.
        const auto lead = intDigits.find_first_not_of('0');
        long long magnitude;
        if (lead != std::string_view::npos) {
            magnitude = exp + static_cast<long long>(intDigits.size() - lead) - 1;
        } else {
            const auto fracLead = fracDigits.find_first_not_of('0');
            magnitude = fracLead == std::string_view::npos
                            ? -1
                            : exp - static_cast<long long>(fracLead) - 1;
        }
        if (magnitude >= 0)
            return false;
        value = 0;
    } else if (res.ec != std::errc() || res.ptr != body.data() + body.size()) {
        return false;
    }
    out = value == 0 ? 0.0 : (negative ? -value : value);
    return true;
}

// The leading part of a text that forms a number ("12.5 lbs" gives 12.5), as
// the runtime's Val reads it; a text without one gives 0.
double leadingNumber(std::string_view text) {
    size_t i = 0;
    // Line breaks are skipped here because parseNumber takes only spaces and tabs as blanks.
    while (i < text.size() &&
           (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    // An exponent counts only when digits follow it ("2E" reads as 2).
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        // j looks ahead without moving i, so a dangling "E" or "E+" stays out of the slice.
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    double out = 0.0;
    // The slice already has a form parseNumber accepts, so a refusal means the value is too large
    // for a double.
    if (!parseNumber(text.substr(start, i - start), out))
        throw Error(err::Overflow);
    return out;
}

} // namespace corvanta::fmt
