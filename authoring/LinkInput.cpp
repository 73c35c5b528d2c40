/*
 * Keeps the record separators out of link inputs, by refusing the typed key and by cleaning the
 * text on change.
 */
#include "authoring/LinkInput.h"

#include "authoring/HotList.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/TextField.h"

namespace authoring {

bool refusedInLink(const std::string& key) {
    return key == "|";
}

void keepLinkSafe(fw::Control& input) {
    auto clean = [&input] {
        const std::string text = input.Text();
        if (text.find_first_of("|\r\n") != std::string::npos)
            input.setText(linkCellText(text));
    };
    // A control of neither kind gets no handler, so its text stays as entered.
    if (auto* field = dynamic_cast<fw::TextField*>(&input))
        field->onTextChange = clean;
    else if (auto* list = dynamic_cast<fw::ComboBox*>(&input))
        list->onTextChange = clean;
}

} // namespace authoring
