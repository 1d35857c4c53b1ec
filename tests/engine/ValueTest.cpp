#include "common/Error.h"
#include "engine/Value.h"

#include <gtest/gtest.h>

#include <optional>

using namespace corvanta;

namespace {

// The outcome of converting a value: the converted value, or an error number.
struct Conversion {
    Value from;
    ValueType to;
    std::optional<Value> expected; // nullopt: fails with `error`
    int error = 0;
};

} // namespace

TEST(Value, ConvertsAsALateBoundAssignment) {
    const Conversion cases[] = {
        {Value("12"), ValueType::Integer, Value(int16_t(12))},
        {Value(" 12 "), ValueType::Integer, Value(int16_t(12))},
        {Value("12.5"), ValueType::Integer, Value(int16_t(12))}, // halves to even
        {Value("13.5"), ValueType::Integer, Value(int16_t(14))},
        {Value(2.5f), ValueType::Long, Value(int32_t(2))},
        {Value(true), ValueType::Integer, Value(int16_t(-1))},
        {Value("abc"), ValueType::Integer, std::nullopt, err::TypeMismatch},
        {Value(""), ValueType::Single, std::nullopt, err::TypeMismatch},
        {Value("1,5"), ValueType::Double, std::nullopt, err::TypeMismatch},
        {Value(int32_t(40000)), ValueType::Integer, std::nullopt, err::Overflow},
        {Value("1E39"), ValueType::Single, std::nullopt, err::Overflow},
        {Value(".5"), ValueType::Single, Value(0.5f)},
        {Value("True"), ValueType::Boolean, Value(true)},
        {Value("false"), ValueType::Boolean, Value(false)},
        {Value("0"), ValueType::Boolean, Value(false)},
        {Value("yes"), ValueType::Boolean, std::nullopt, err::TypeMismatch},
        {Value(int16_t(3)), ValueType::Boolean, Value(true)},
        {Value(0.5f), ValueType::String, Value("0.5")},
        {Value(12345678.0f), ValueType::String, Value("1.234568E+07")},
        {Value(true), ValueType::String, Value("True")},
        {Value(StringArray{"a"}), ValueType::String, std::nullopt, err::TypeMismatch},
        {Value("a"), ValueType::StringArray, std::nullopt, err::TypeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(valueTypeName(c.from.type())) + " -> " + valueTypeName(c.to));
        if (c.expected) {
            EXPECT_EQ(c.from.convertTo(c.to), *c.expected);
        } else {
            try {
                c.from.convertTo(c.to);
                ADD_FAILURE() << "conversion should fail";
            } catch (const Error& e) {
                EXPECT_EQ(e.number(), c.error);
            }
        }
    }
}

TEST(Value, ComparesTypeAndValue) {
    EXPECT_EQ(Value(int16_t(1)), Value(int16_t(1)));
    EXPECT_NE(Value(int16_t(1)), Value(int32_t(1)));
    EXPECT_NE(Value(1.0f), Value(1.0));
}
