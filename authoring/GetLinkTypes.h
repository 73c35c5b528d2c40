#pragma once

// The link types and in-place kinds of the older link editor (GetLink): where each button stands,
// the code its choice leaves for the drawing (ModGlobal.LinkFileExtension), the prompt over the
// input, which input the author fills in and what the list offers. Pure rules of values; the
// dialog applies them to its controls.

#include "framework/graphics/Geometry.h"

#include <optional>
#include <string_view>

namespace authoring::legacy {

// Link types 0 to 22, the indexes of the editor's link-type buttons; indexes 0 to 22 name the same
// types as in the link editor.
inline constexpr int kLinkTypeCount = 23;
// In-place kinds 0 to 3.
inline constexpr int kInPlaceKindCount = 4;

// What the author fills in for a type.
enum class Input {
    TextField, // efLink, with the type's text
    List,      // cbxSelect laid over efLink's place
    None,      // neither: OK hands over efLink's hidden text
};

struct LinkType {
    std::string_view caption;
    fw::Rect place; // in the dialog (the link-type panel stands at its top-left)
    int tab = 0;
    std::string_view code;
    std::string_view prompt;
    Input input = Input::TextField;
    // The text efLink takes (empty for a list type).
    std::string_view text;
    // A list's rows: the book folder's names by these ";"-separated extensions, in order, or the
    // glossary's terms.
    std::string_view extensions;
    bool glossary = false;
};

struct InPlaceKind {
    std::string_view caption;
    int top = 0;
    bool visible = true;
    // The prompt; none: the prompt stays as it was.
    std::optional<std::string_view> prompt;
    Input input = Input::List;
    std::string_view extensions;
};

// The type's row; type 0 ("Manual") for an index outside 0 to 22.
const LinkType& linkType(int index);
// The kind's row; kind 2 ("Inplace Web", the text field) for an index outside 0 to 3.
const InPlaceKind& inPlaceKind(int index);

// The type the editor chooses when it opens, from the last type chosen in either editor: "DEF
// Popup" (2) for one below 1 or beyond this editor's types.
int openingLinkType(int lastChosen);

} // namespace authoring::legacy
