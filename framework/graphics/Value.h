#pragma once

// A value as the test driver's dump shows it: nothing, a truth value, a number or a text.

#include <cstdint>
#include <string>
#include <variant>

namespace fw {

using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

} // namespace fw
