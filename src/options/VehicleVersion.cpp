/*
 * Raises a typed version by one hundredth, working on the decimal text itself where it can and
 * going through a double only for text that isn't plain digits with an optional point.
 */
#include "VehicleVersion.h"

#include "common/Error.h"
#include "common/NumberFormat.h"

#include <algorithm>
#include <limits>

namespace corvanta {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

double VersionNumber(std::string_view version) {
    try {
        return fmt::leadingNumber(version);
    } catch (const Error&) {
        return std::numeric_limits<double>::infinity();
    }
}

std::string RaisedVersion(std::string_view version) {
    const std::string_view text = trimmed(version);
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Empty parts pass too, so blank text counts as zero and gives "0.01"; a second point, as in
    // "1.2.3", fails here.
    const bool decimal = std::all_of(whole.begin(), whole.end(), isDigit) &&
                         std::all_of(fraction.begin(), fraction.end(), isDigit);
    if (!decimal) {
        const double number = VersionNumber(text);
        // Infinity is how VersionNumber reports an unreadable size; the caller's text goes back
        // untrimmed.
        if (number == std::numeric_limits<double>::infinity())
            return std::string(version);
        return fmt::plain(number + 0.01);
    }
    // Digit by digit, so that any length of text raises exactly.
    const size_t decimals = std::max<size_t>(2, fraction.size());
    // At least one whole digit keeps the index below in range.
    std::string digits = whole.empty() ? std::string("0") : std::string(whole);
    digits += fraction;
    digits.append(decimals - fraction.size(), '0');
    size_t at = digits.size() - decimals + 1; // the hundredths
    for (;;) {
        if (digits[at] != '9') {
            ++digits[at];
            break;
        }
        // A nine carries left, across the point if need be: "1.995" is held as "1995" and becomes
        // "2005", so "2.005".
        digits[at] = '0';
        if (at == 0) {
            digits.insert(digits.begin(), '1');
            break;
        }
        --at;
    }
    // Counted only now, since a carry out of "99.99" adds a digit.
    const size_t wholeDigits = digits.size() - decimals;
    size_t first = 0;
    // Leading zeros go, but the last whole digit stays, so "007" gives "7.01" and ".5" gives
    // "0.51".
    while (first + 1 < wholeDigits && digits[first] == '0')
        ++first;
    return digits.substr(first, wholeDigits - first) + "." + digits.substr(wholeDigits);
}

} // namespace corvanta
