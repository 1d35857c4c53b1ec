/*
 * Judges number text in two stages: validate refuses text that is too long or holds a character
 * its kind does not allow, and otherwise asks parse whether it is already a number. The same parse
 * turns a finished entry into a Value, so what counts as acceptable is what can be taken.
 */
#include "PlainNumberValidator.h"

#include "common/NumberFormat.h"

#include <QRegularExpression>
#include <limits>

namespace corvanta {

namespace {

// Long enough for every Long and every plain-form Double ("-1.23456789012345E+300").
constexpr int kMaxLength = 32;

bool allowedCharacter(PlainNumberValidator::Kind kind, QChar c) {
    // isDigit also accepts the digits of other scripts, hence the ASCII bound.
    if (c.isDigit() && c.unicode() < 128)
        return true;
    if (c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char(' '))
        return true;
    if (kind == PlainNumberValidator::Whole)
        return false;
    return c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('e') ||
           c == QLatin1Char('E');
}

} // namespace

PlainNumberValidator::PlainNumberValidator(Kind kind, QObject* parent)
    : QValidator(parent), m_kind(kind) {}

QValidator::State PlainNumberValidator::validate(QString& input, int& /*pos*/) const {
    if (input.size() > kMaxLength)
        return Invalid;
    for (QChar c : input) {
        if (!allowedCharacter(m_kind, c))
            return Invalid;
    }
    // Text such as "-" has only allowed characters but is no number yet, so it may stay while
    // typing goes on.
    return parse(m_kind, input) ? Acceptable : Intermediate;
}

std::optional<Value> PlainNumberValidator::parse(Kind kind, const QString& text) {
    const QString trimmed = text.trimmed();
    if (kind == Whole) {
        static const QRegularExpression wholeNumber(QStringLiteral("^[-+]?[0-9]{1,10}$"));
        if (!wholeNumber.match(trimmed).hasMatch())
            return std::nullopt;
        bool ok = false;
        const long long n = trimmed.toLongLong(&ok); // C locale: digits only
        // Ten digits can still pass 32 bits: 2147483648 matches the pattern and is refused here.
        if (!ok || n < std::numeric_limits<int32_t>::min() ||
            n > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        if (n >= std::numeric_limits<int16_t>::min() && n <= std::numeric_limits<int16_t>::max())
            return Value(static_cast<int16_t>(n));
        return Value(static_cast<int32_t>(n));
    }
    if (trimmed.contains(QLatin1Char(',')))
        return std::nullopt;
    double d = 0;
    if (!fmt::parseNumber(trimmed.toStdString(), d))
        return std::nullopt;
    return Value(d);
}

} // namespace corvanta
