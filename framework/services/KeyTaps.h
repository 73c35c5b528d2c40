#pragma once

// The quick taps of the key state (KeyState in Services.h), kept by one rule for the real key
// state and for the fake: a key pressed and released between two polls still reads as down at the
// next poll, so a quick tap is never lost; but only while the program polls. A key pressed and
// released while polling rests is never seen, as no poll of the keys' state would have seen it,
// and a tap not yet read when polling stops is dropped. A key still held down reads as down
// whatever the polling did.

#include <set>

namespace fw {

template <class Key> class KeyTaps {
public:
    // A key that was down has come up: kept for the next poll while polling runs.
    void released(const Key& key) {
        if (polling_)
            tapped_.insert(key);
    }

    // The key's state at a poll: down while `held`, or when tapped since it was last read (the
    // tap is used up).
    bool read(const Key& key, bool held) {
        const bool tapped = tapped_.erase(key) > 0;
        return held || tapped;
    }

    // The program starts (true) or stops (false) polling the keys. Either way the taps kept so
    // far are dropped: they were made before polling started, or polling stopped before they were
    // read.
    void setPolling(bool polling) {
        polling_ = polling;
        tapped_.clear();
    }

    // Forgets every tap (the keys' releases may have gone unseen).
    void clear() { tapped_.clear(); }

private:
    std::set<Key> tapped_;
    bool polling_ = true;
};

} // namespace fw
