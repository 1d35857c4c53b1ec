/*
 * Gives errors their number and text. An Error built from a number alone takes its text from the
 * fixed table here, while one built with a description keeps the caller's words. Either way both
 * parts are stored at construction, ready for runCommand to put into its warning.
 */
#include "Error.h"

namespace corvanta {

std::string errorDescription(int number) {
    switch (number) {
    case err::InvalidCall:
        return "Invalid procedure call or argument";
    case err::Overflow:
        return "Overflow";
    case err::SubscriptOutOfRange:
        return "Subscript out of range";
    case err::TypeMismatch:
        return "Type mismatch";
    case err::FileNotFound:
        return "File not found";
    case err::DeviceIoError:
        return "Device I/O error";
    case err::PathFileAccessError:
        return "Path/File access error";
    case err::PathNotFound:
        return "Path not found";
    case err::ObjectNotSet:
        return "Object variable or With block variable not set";
    case err::ReadOnlyProperty:
        return "Property is read-only";
    case err::NotSupported:
        return "Object doesn't support this property or method";
    case err::WrongArguments:
        return "Wrong number of arguments or invalid property assignment";
    case err::KeyInUse:
        return "This key is already associated with an element of this collection";
    case err::NoKeyLeft:
        return "No free component key is left in this design";
    case err::FileDialogCancelled:
        return "Cancel was selected.";
    case err::TreeElementNotFound:
        return "Element not found";
    case err::TreeKeyNotUnique:
        return "Key is not unique in collection";
    // A number without a case of its own still gets a text, so the lookup does not fail on unknown
    // numbers.
    default:
        return "Application-defined or object-defined error";
    }
}

Error::Error(int number) : m_number(number), m_description(errorDescription(number)) {}

// The table is not consulted here: the given text stands even if it is empty or the number has a
// standard message.
Error::Error(int number, std::string description)
    : m_number(number), m_description(std::move(description)) {}

} // namespace corvanta
