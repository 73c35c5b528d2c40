#pragma once

// Key state kept from key events: an application-wide event filter records non-repeating
// presses and releases of Qt keys, the quick taps by the rule of KeyTaps. Private to the layer.

#include <optional>
#include <string>

namespace fw::detail {

struct KeyId {
    int qtKey = 0;
    bool keypad = false;
    bool operator<(const KeyId& o) const {
        return qtKey != o.qtKey ? qtKey < o.qtKey : keypad < o.keypad;
    }
    bool operator==(const KeyId&) const = default;
};

// The Qt key of a key name of keyNames(); nothing for an unknown name. Case is ignored.
std::optional<KeyId> keyIdForName(const std::string& name);

void installKeyTracker();
// Forgets every held key (the program went to the background: releases would never be seen).
void clearKeyTracker();
// Down now, or pressed and released since the last question about that key while polling ran
// (the rule of KeyTaps).
bool keyTrackerIsDown(KeyId key);
// The program starts or stops polling the keys (KeyTaps::setPolling).
void setKeyTrackerPolling(bool polling);
void keyTrackerPress(KeyId key);
void keyTrackerRelease(KeyId key);

} // namespace fw::detail
