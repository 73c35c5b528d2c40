/*
 * Keeps getters, not values, in one sorted map, so each read runs the getter and sees the present
 * state. The map has no lock, so calls must not overlap across threads.
 */
#include "framework/driver/StateRegistry.h"

#include <map>

namespace fw {

namespace {

// Built on first use, so it is ready even for registrations made during static initialisation.
std::map<std::string, std::function<Value()>>& stateGetters() {
    static std::map<std::string, std::function<Value()>> getters;
    return getters;
}

} // namespace

void registerState(const std::string& name, std::function<Value()> getter) {
    stateGetters()[name] = std::move(getter);
}

void unregisterState(const std::string& name) {
    stateGetters().erase(name);
}

std::optional<Value> stateValue(const std::string& name) {
    const auto getter = stateGetters().find(name);
    if (getter == stateGetters().end())
        return std::nullopt;
    return getter->second();
}

void forEachState(const std::function<void(const std::string& name, const Value& value)>& visit) {
    // A getter or visitor must not unregister the entry being visited, as that would invalidate
    // the loop's iterator.
    for (const auto& [name, getter] : stateGetters()) {
        Value value;
        // Covers the getter only; what visit throws ends the loop and reaches the caller.
        try {
            value = getter();
        } catch (...) {
            value = std::monostate{};
        }
        visit(name, value);
    }
}

} // namespace fw
