/*
 * Turns a value into display text by sending it to the number formatter in a form that suits its
 * type; standardText is the same path with a fixed format code.
 */
#include "ValueFormat.h"

#include "common/NumberFormat.h"

namespace corvanta {

std::string formatCodeText(const Value& v, const std::string& code) {
    switch (v.type()) {
    case ValueType::Single:
        return fmt::withFormatCode(v.asSingle(), code);
    case ValueType::Double:
        return fmt::withFormatCode(v.asDouble(), code);
    case ValueType::Integer:
    case ValueType::Long:
    case ValueType::Boolean:
        // toLong makes a Boolean -1 or 0, so it is formatted as a number, not as "True" or
        // "False".
        return fmt::withFormatCode(static_cast<long long>(v.toLong()), code);
    case ValueType::String: {
        double d = 0;
        if (fmt::parseNumber(v.asString(), d))
            return fmt::withFormatCode(d, code);
        return v.asString();
    }
    case ValueType::Empty:
        return {};
    case ValueType::StringArray:
        break;
    }
    return v.toString(); // an array: Type mismatch
}

std::string standardText(const Value& v) {
    return formatCodeText(v, "standard");
}

} // namespace corvanta
