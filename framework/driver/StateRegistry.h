#pragma once

// Named values of the program ("Pages.CurPage") that the test driver's dump shows under "state"
// and that its `waitstate` step waits on. A part of the program publishes a value by giving a
// getter under a name; the registry reads it only when asked.

#include "framework/graphics/Value.h"

#include <functional>
#include <optional>
#include <string>

namespace fw {

// Publishes `getter` under `name`, in place of any getter of that name before.
void registerState(const std::string& name, std::function<Value()> getter);
void unregisterState(const std::string& name);

// The value now published under `name`; none when no getter has that name. What the getter
// throws reaches the caller.
std::optional<Value> stateValue(const std::string& name);

// Calls `visit` with each published name and its value now, in name order; a getter that throws
// gives an empty value.
void forEachState(const std::function<void(const std::string& name, const Value& value)>& visit);

} // namespace fw
