#pragma once

#include "engine/Value.h"

#include <QValidator>
#include <optional>

namespace corvanta {

// Checks a number typed into the property grid, always with "." as the
// decimal point, whatever the user's locale. A comma is let through as an
// unfinished entry (never dropped, never read as a point), so "12,5" stays
// visible and is not taken until corrected.
class PlainNumberValidator : public QValidator {
public:
    enum Kind { Whole, Real };

    explicit PlainNumberValidator(Kind kind, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

    // The number a finished entry stands for: a whole number as an Integer
    // when it fits 16 bits, else as a Long; a real number as a Double. None
    // for an unfinished entry and for a whole number beyond a Long.
    static std::optional<Value> parse(Kind kind, const QString& text);

private:
    Kind m_kind;
};

} // namespace corvanta
