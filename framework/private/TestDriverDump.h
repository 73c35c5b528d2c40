#pragma once

// What the test driver's script steps share with its dump (TestDriverDump.cpp).

#include "framework/graphics/Value.h"

#include <string>

namespace fw {
class Window;
}

namespace fw::detail {

// The window is open and on screen.
bool isShowing(const Window* w);

// A value as the dump writes it, strings without their quotes.
std::string stateText(const Value& v);

} // namespace fw::detail
