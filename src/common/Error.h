#pragma once

#include <exception>
#include <string>

namespace corvanta {

// Failure numbers the program reports. They follow the numbering of the
// late-bound object runtime the design files and messages were built around,
// so that "Error 13: Type mismatch" reads the way users know it.
namespace err {
constexpr int InvalidCall = 5;           // also: a collection has no such key
constexpr int Overflow = 6;
constexpr int SubscriptOutOfRange = 9;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int DeviceIoError = 57;        // a write did not reach the disk
constexpr int PathFileAccessError = 75;
constexpr int PathNotFound = 76;
constexpr int ObjectNotSet = 91;
constexpr int ReadOnlyProperty = 383;
constexpr int NotSupported = 438;        // the object lacks the member
constexpr int WrongArguments = 450;
constexpr int KeyInUse = 457;            // a collection already holds the key
constexpr int NoKeyLeft = 1001;          // no free component key can be issued
constexpr int FileDialogCancelled = 32755;
constexpr int TreeElementNotFound = 35601;
constexpr int TreeKeyNotUnique = 35602;
} // namespace err

// The standard description of an error number ("Type mismatch" for 13...).
std::string errorDescription(int number);

// An error that carries a number and a description, so callers can report it
// as "Error in X:  13 Type mismatch" or with the description alone.
class Error : public std::exception {
public:
    explicit Error(int number);
    Error(int number, std::string description);

    int number() const noexcept { return m_number; }
    const std::string& description() const noexcept { return m_description; }
    const char* what() const noexcept override { return m_description.c_str(); }

private:
    int m_number;
    std::string m_description;
};

} // namespace corvanta
