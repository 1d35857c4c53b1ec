#include "Value.h"

#include "common/Error.h"
#include "common/NumberFormat.h"

#include <cmath>
#include <limits>

namespace corvanta {

const char* valueTypeName(ValueType type) {
    switch (type) {
    case ValueType::Empty:
        return "Empty";
    case ValueType::Integer:
        return "Integer";
    case ValueType::Long:
        return "Long";
    case ValueType::Single:
        return "Single";
    case ValueType::Double:
        return "Double";
    case ValueType::Boolean:
        return "Boolean";
    case ValueType::String:
        return "String";
    case ValueType::StringArray:
        return "String()";
    }
    return "?";
}

namespace {

// Only a is folded, and only its ASCII letters, so b must be given in lower case: "TRUE" matches
// "true", but nothing matches a b of "True".
bool equalsNoCase(const std::string& a, const char* b) {
    size_t n = std::char_traits<char>::length(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        char x = a[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (x != b[i])
            return false;
    }
    return true;
}

// Whole-number conversions round halves to even, as the runtime's CInt does.
long long roundToWhole(double d, double lo, double hi) {
    // NaN is caught first because it compares false with both bounds and would reach the cast,
    // whose result would be undefined.
    if (std::isnan(d))
        throw Error(err::Overflow);
    double r = std::nearbyint(d); // default rounding mode: halves to even
    // The range is tested after rounding: with the Integer bounds, 32767.4 becomes 32767 and fits,
    // while 32767.5 goes to the even 32768 and overflows. Infinities fail here too.
    if (r < lo || r > hi)
        throw Error(err::Overflow);
    return static_cast<long long>(r);
}

} // namespace

Value Value::integer(long v) {
    // Tested while v is still wide, since the cast below would silently change a figure such as
    // 40000.
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        throw Error(err::Overflow);
    return Value(static_cast<int16_t>(v));
}

Value Value::longValue(long long v) {
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw Error(err::Overflow);
    return Value(static_cast<int32_t>(v));
}

bool Value::isNumber() const {
    switch (type()) {
    case ValueType::Integer:
    case ValueType::Long:
    case ValueType::Single:
    case ValueType::Double:
        return true;
    default:
        return false;
    }
}

double Value::toDouble() const {
    switch (type()) {
    case ValueType::Empty:
        return 0.0;
    case ValueType::Integer:
        return asInteger();
    case ValueType::Long:
        return asLong();
    case ValueType::Single:
        return asSingle();
    case ValueType::Double:
        return asDouble();
    case ValueType::Boolean:
        // True is -1 here, so toInteger, toLong and toSingle give -1 for it as well.
        return asBool() ? -1.0 : 0.0;
    case ValueType::String: {
        double d = 0;
        if (!fmt::parseNumber(asString(), d))
            throw Error(err::TypeMismatch);
        return d;
    }
    case ValueType::StringArray:
        break;
    }
    throw Error(err::TypeMismatch);
}

int16_t Value::toInteger() const {
    if (type() == ValueType::Integer)
        return asInteger();
    return static_cast<int16_t>(roundToWhole(toDouble(), -32768.0, 32767.0));
}

int32_t Value::toLong() const {
    if (type() == ValueType::Long)
        return asLong();
    return static_cast<int32_t>(roundToWhole(toDouble(), -2147483648.0, 2147483647.0));
}

float Value::toSingle() const {
    if (type() == ValueType::Single)
        return asSingle();
    double d = toDouble();
    // Only finite figures can overflow; infinities and NaN have a float form and pass through.
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
        throw Error(err::Overflow);
    return static_cast<float>(d);
}

bool Value::toBool() const {
    switch (type()) {
    case ValueType::Boolean:
        return asBool();
    case ValueType::String:
        // The two words are tried before the text is read as a number. Any other text must be a
        // number, and it is not rounded, so "0.5" is true.
        if (equalsNoCase(asString(), "true"))
            return true;
        if (equalsNoCase(asString(), "false"))
            return false;
        return toDouble() != 0.0;
    default:
        return toDouble() != 0.0;
    }
}

std::string Value::toString() const {
    switch (type()) {
    case ValueType::Empty:
        return {};
    case ValueType::Integer:
        return fmt::plain(static_cast<long long>(asInteger()));
    case ValueType::Long:
        return fmt::plain(static_cast<long long>(asLong()));
    case ValueType::Single:
        return fmt::plain(asSingle());
    case ValueType::Double:
        return fmt::plain(asDouble());
    case ValueType::Boolean:
        return asBool() ? "True" : "False";
    case ValueType::String:
        return asString();
    case ValueType::StringArray:
        break;
    }
    throw Error(err::TypeMismatch);
}

const StringArray& Value::toArray() const {
    if (type() != ValueType::StringArray)
        throw Error(err::TypeMismatch);
    return std::get<StringArray>(m_v);
}

StringArray& Value::mutableArray() {
    if (type() != ValueType::StringArray)
        throw Error(err::TypeMismatch);
    return std::get<StringArray>(m_v);
}

// The same type gives a plain copy, arrays included, and Empty as the target drops the value
// without failing. An array converts to nothing else: each other target ends in Type mismatch.
Value Value::convertTo(ValueType target) const {
    if (target == type())
        return *this;
    switch (target) {
    case ValueType::Empty:
        return Value();
    case ValueType::Integer:
        return Value(toInteger());
    case ValueType::Long:
        return Value(toLong());
    case ValueType::Single:
        return Value(toSingle());
    case ValueType::Double:
        return Value(toDouble());
    case ValueType::Boolean:
        return Value(toBool());
    case ValueType::String:
        return Value(toString());
    case ValueType::StringArray:
        return Value(toArray());
    }
    throw Error(err::TypeMismatch);
}

} // namespace corvanta
