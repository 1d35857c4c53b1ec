#pragma once

#include <string>
#include <string_view>

namespace corvanta {

// Text as HTML and XML show it: "&", "<", ">" and '"' as entities.
std::string MarkupEscaped(std::string_view text);

} // namespace corvanta
