#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

// The one place where numbers become text. Four forms, never mixed:
//  - the display formats: the named format "standard" (#,##0.00) and the five
//    FormatCodes "#,##0", "#,##0.0", "standard", "#,##0.000", "#,##0.0000";
//  - the plain form: no grouping, leading zero, at most 7 significant digits
//    for a Single and 15 for a Double, exponent form ("1.234568E+07") beyond;
//  - the record number text used in design files (" 5", " .5", "-.25");
//  - whole-number percentages for progress texts (halves to even).
// Text always uses "." as the decimal point, whatever the user's locale.
//
// A Single is first taken at 7 significant decimal digits and a Double at 15;
// all rounding after that is done on those decimal digits, never in binary.
// A value that rounds to zero never shows a "-". Display and plain forms show
// NaN and infinities as "NaN", "Inf", "-Inf"; the record text writes them as
// " 0" so that a design file always reads back.
namespace corvanta::fmt {

// The FormatCode values, in order of their number of decimals (0 to 4).
inline constexpr std::string_view kFormatCodes[] = {"#,##0", "#,##0.0", "standard", "#,##0.000",
                                                    "#,##0.0000"};

// Decimals of a FormatCode ("standard" in any letter case); -1 when the code is
// none of the five.
int formatCodeDecimals(std::string_view code);
// The FormatCode of a number of decimals 0..4; "" for any other number.
std::string_view formatCodeForDecimals(int decimals);

// Thousands separators and a fixed number of decimals (clamped to 0..30),
// halves away from zero. Large values show all their digits, never an exponent.
std::string grouped(double value, int decimals);
std::string grouped(float value, int decimals);
std::string grouped(long long value, int decimals);
// The named format "standard": grouped(value, 2).
std::string standard(double value);
std::string standard(float value);
std::string standard(long long value);
// A value in one of the five FormatCodes; an unknown code formats as "standard".
std::string withFormatCode(double value, std::string_view code);
std::string withFormatCode(float value, std::string_view code);
std::string withFormatCode(long long value, std::string_view code);

// The plain form of a Single, a Double and a whole number.
std::string plain(float value);
std::string plain(double value);
std::string plain(long long value);

// Record number text: a blank before zero and positive values, no "0" before
// the point (" .5", "-.25"), 7 / 15 significant digits, True/False for Booleans.
std::string recordNumber(float value);
std::string recordNumber(double value);
std::string recordNumber(long long value);
std::string recordBoolean(bool value);

// Integer, Long and other whole-number arguments go to the long long forms
// (without these, plain(5) would be ambiguous). bool is left out on purpose,
// and so is unsigned 64-bit, which long long cannot hold.
template <typename T>
concept WholeNumber = std::integral<T> && !std::same_as<T, bool> &&
                      (std::is_signed_v<T> || sizeof(T) < sizeof(long long));

template <WholeNumber T> std::string grouped(T value, int decimals) {
    return grouped(static_cast<long long>(value), decimals);
}
template <WholeNumber T> std::string standard(T value) {
    return standard(static_cast<long long>(value));
}
template <WholeNumber T> std::string withFormatCode(T value, std::string_view code) {
    return withFormatCode(static_cast<long long>(value), code);
}
template <WholeNumber T> std::string plain(T value) {
    return plain(static_cast<long long>(value));
}
template <WholeNumber T> std::string recordNumber(T value) {
    return recordNumber(static_cast<long long>(value));
}

// 100 * part / whole rounded to a whole number, halves to even (progress texts).
// Nothing to do (whole <= 0) counts as done: 100. Exact for any arguments; the
// result is clamped to the range of int.
int percent(long long part, long long whole);

// Parses a number the way a late-bound conversion of text does: optional
// blanks (space, tab), sign, digits with "." as decimal point (".5" and "5."
// too), optional exponent (E or e, optional sign, digits), blanks.
// Returns false for anything else (an empty text included) and for a value too
// large for a Double; a value too small for one reads as 0. "-0" reads as 0.
bool parseNumber(std::string_view text, double& out);

// The leading part of a text that forms a number, "." as the decimal point
// ("12.5 lbs" gives 12.5; "2E" reads as 2); a text without one gives 0.
double leadingNumber(std::string_view text);

} // namespace corvanta::fmt
