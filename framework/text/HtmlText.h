#pragma once

// Text that goes into pages the program generates (reports, study guides, forms): an inserted
// value is escaped so that it shows as the text it is and never becomes markup.

#include <string>
#include <string_view>

namespace fw {

// The text with "&", "<", ">", double and single quotes written as character references; every
// other byte as it is.
std::string HTMLEscape(std::string_view text);

} // namespace fw
