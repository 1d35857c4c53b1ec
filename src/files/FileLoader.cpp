#include "files/FileLoader.h"

#include <exception>

namespace corvanta {

// The engine's own listing already is the selection a file needs: methods
// (and so every member that needs an argument or cannot be read) are not
// members at all, members kept out of files are marked Unlisted, and a Value
// cannot hold an object reference.
PropertyList FileLoader::GetProperties(const Component& component) const {
    return component.listProperties();
}

void FileLoader::LetProperties(Component& component, const std::string& memberID,
                               const Value& value) const {
    try {
        component.set(memberID, value);
    } catch (const std::exception&) {
        // A property that cannot take the value keeps its own.
    }
}

} // namespace corvanta
