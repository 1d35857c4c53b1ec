#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace corvanta {

// The value types of component members. Integer is 16-bit, Long 32-bit,
// Single float, Double double; the same figure prints differently as Single
// and as Double, so members carry their real type.
enum class ValueType { Empty, Integer, Long, Single, Double, Boolean, String, StringArray };

const char* valueTypeName(ValueType type);

// A list of texts numbered from 1: element 1 is items[0]. An empty key list
// is held as one element "" (that is how the body reports "no keys").
using StringArray = std::vector<std::string>;

// A typed value as a late-bound member returns or accepts it.
class Value {
public:
    Value() = default;
    Value(int16_t v) : m_v(v) {}
    Value(int32_t v) : m_v(v) {}
    Value(float v) : m_v(v) {}
    Value(double v) : m_v(v) {}
    Value(bool v) : m_v(v) {}
    Value(std::string v) : m_v(std::move(v)) {}
    Value(const char* v) : m_v(std::string(v)) {}
    Value(StringArray v) : m_v(std::move(v)) {}

    static Value integer(long v); // checked: Overflow outside 16 bits
    static Value longValue(long long v);

    ValueType type() const { return static_cast<ValueType>(m_v.index()); }
    bool isEmpty() const { return type() == ValueType::Empty; }
    bool isNumber() const; // Integer, Long, Single or Double
    bool isArray() const { return type() == ValueType::StringArray; }

    // Conversions as a late-bound assignment makes them. A text that is no
    // number fails with Type mismatch (13); a number out of range with
    // Overflow (6); Booleans are -1 and 0 as numbers.
    int16_t toInteger() const;
    int32_t toLong() const;
    float toSingle() const;
    double toDouble() const;
    bool toBool() const;
    // The plain text form: numbers without grouping, "True"/"False".
    std::string toString() const;
    const StringArray& toArray() const; // Type mismatch unless an array
    StringArray& mutableArray();        // the array itself, to change in place

    Value convertTo(ValueType target) const;

    // Raw access for callers that switch on type().
    int16_t asInteger() const { return std::get<int16_t>(m_v); }
    int32_t asLong() const { return std::get<int32_t>(m_v); }
    float asSingle() const { return std::get<float>(m_v); }
    double asDouble() const { return std::get<double>(m_v); }
    bool asBool() const { return std::get<bool>(m_v); }
    const std::string& asString() const { return std::get<std::string>(m_v); }

    // Same type and same value.
    friend bool operator==(const Value& a, const Value& b) { return a.m_v == b.m_v; }

private:
    std::variant<std::monostate, int16_t, int32_t, float, double, bool, std::string, StringArray>
        m_v;
};

} // namespace corvanta
