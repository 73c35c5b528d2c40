#pragma once

// Reading the JSON dumps a road test's script writes, as text: a value or number after its key, a
// control of a window by name and index, its place, and the rows of a list as one line.

#include <optional>
#include <string>

namespace roaddump {

inline std::optional<int> numberIn(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (...) {
        return std::nullopt;
    }
}

// The number after `"key": ` from `from` on, as the dump writes it.
inline std::optional<int> numberAfter(const std::string& dump, const std::string& key,
                                      std::size_t from = 0) {
    const std::string marker = "\"" + key + "\": ";
    const std::size_t at = dump.find(marker, from);
    if (at == std::string::npos)
        return std::nullopt;
    return numberIn(dump.substr(at + marker.size(), 12));
}

// The JSON value after `"key": ` from `from` on, as the dump writes it on its line, without a
// comma; "(missing)" when there is none.
inline std::string valueAfter(const std::string& dump, const std::string& key,
                              std::size_t from = 0) {
    const std::string marker = "\"" + key + "\": ";
    const std::size_t at = dump.find(marker, from);
    if (at == std::string::npos)
        return "(missing)";
    const std::size_t start = at + marker.size();
    std::string value = dump.substr(start, dump.find('\n', start) - start);
    if (!value.empty() && value.back() == ',')
        value.pop_back();
    return value;
}

// The list under `"key": ` is empty.
inline bool emptyList(const std::string& dump, const std::string& key) {
    const std::string marker = "\"" + key + "\": [";
    const std::size_t at = dump.find(marker);
    if (at == std::string::npos)
        return false;
    const std::size_t next = dump.find_first_not_of(" \r\n", at + marker.size());
    return next != std::string::npos && dump[next] == ']';
}

// The JSON object of a control of the dump, by name and index: the text from the "{" before its
// name to the "}" after it (the sample book's cells hold no braces).
inline std::string controlIn(const std::string& dump, const std::string& name, int index = -1) {
    const std::string key = "\"name\": \"" + name + "\"";
    for (std::size_t at = dump.find(key); at != std::string::npos; at = dump.find(key, at + 1)) {
        const std::size_t open = dump.rfind('{', at);
        const std::size_t close = dump.find('}', at);
        const std::string object = dump.substr(open, close - open + 1);
        if (object.find("\"index\": " + std::to_string(index) + ",") != std::string::npos)
            return object;
    }
    return {};
}

// Where the JSON object or array that opens at `open` ends (just past its closing brace or
// bracket), strings and their escapes passed over; the text's end when it does not close.
inline std::size_t closingEnd(const std::string& text, std::size_t open) {
    bool inString = false;
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return i + 1;
        }
    }
    return text.size();
}

// The JSON object of the open window of that class (its controls and its own keys, which the dump
// writes after its controls); "" when it is not open.
inline std::string windowIn(const std::string& dump, const std::string& className) {
    const std::size_t at = dump.find("\"class\": \"" + className + "\"");
    if (at == std::string::npos)
        return {};
    const std::size_t open = dump.rfind('{', at);
    return dump.substr(open, closingEnd(dump, open) - open);
}

// The height of the open window of class `className` in a dump: its own "height", which
// follows its controls, just before its "modal".
inline std::optional<int> windowHeight(const std::string& dump, const std::string& className) {
    const std::size_t at = dump.find("\"class\": \"" + className + "\"");
    const std::size_t modal = at == std::string::npos ? at : dump.find("\"modal\": ", at);
    if (modal == std::string::npos)
        return std::nullopt;
    return numberAfter(dump, "height", dump.rfind("\"height\": ", modal));
}

struct Shown {
    int left, top, width, height;
    bool visible;
};
inline Shown shownOf(const std::string& control) {
    return {numberAfter(control, "left").value_or(-1), numberAfter(control, "top").value_or(-1),
            numberAfter(control, "width").value_or(-1), numberAfter(control, "height").value_or(-1),
            control.find("\"visible\": true") != std::string::npos};
}

// The dump's text without its line breaks and indentation: a row reads ["a","b"].
inline std::string compact(const std::string& json) {
    std::string out;
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (json[i] != '\n') {
            out += json[i];
            continue;
        }
        while (i + 1 < json.size() && json[i + 1] == ' ')
            ++i;
    }
    return out;
}

inline bool hasTag(const std::string& control, const std::string& tag) {
    return control.find("\"tag\": \"" + tag + "\"") != std::string::npos;
}

} // namespace roaddump
