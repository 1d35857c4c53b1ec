#pragma once

#include <string>
#include <string_view>

namespace corvanta {

class Component;
class DesignEngine;

// Writes one component (without its children) as a saved-component file:
// a plain first line " <Datatype>  <Image>  <SelectedImage> <description>"
// for the catalogue, then every record line scrambled with the engine's
// FileLineKey. The file is written beside `path` and moved over it when
// complete; on failure nothing of it stays behind and Error is thrown with
// the cause. Texts saved with "?" are reported with AddWarning.
void SaveComponentFile(const Component& component, const std::string& path);

// Restores the saved properties of the file onto the existing component
// `key`: every property of the first record except the arrays and "Parent",
// "Key", "Location", "ParentDatatype" and "PrintOutput"; then sets its key and
// Parent and calls FinishComponentRestore(key). Any failure ends it silently,
// keeping what was set so far.
void LoadComponentFile(DesignEngine& engine, const std::string& path, const std::string& key,
                       const std::string& parentKey);
// The same from the bytes of a file.
void LoadComponentBytes(DesignEngine& engine, std::string_view bytes, const std::string& key,
                        const std::string& parentKey);

} // namespace corvanta
