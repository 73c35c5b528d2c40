/*
 * Holds the older link editor's choices as two constant tables, one row per link type and one per
 * in-place kind, and answers lookups by button index. A row's position is its index, so inserting
 * or reordering rows changes what existing numbers mean. The lookups accept any integer and fall
 * back to a fixed row, so a caller always gets a usable row. A separate rule turns the last type
 * chosen into the one to open with, and its fallback differs from that of the lookup.
 */
#include "authoring/GetLinkTypes.h"

#include <array>

namespace authoring::legacy {

namespace {

// Shared by the three rows at indexes 12 to 14, which differ in caption, place, tab and code.
constexpr std::string_view kAnswerPrompt =
    "Enter the correct answer(s), using ^ between possible correct answers.";
// This prompt and the two after it serve both tables: link types 4, 8 and 6 use the same wording
// as in-place kinds 0, 1 and 3.
constexpr std::string_view kVideoPrompt = "Enter the video filename below.";
constexpr std::string_view kKvsPrompt = "Enter the name of the KVS file below.";
constexpr std::string_view kSwfPrompt = "Enter the name of the SWF file below.";
// The record a survey item, its save button and a key-terms page keep as their link: these
// types have no target, and an empty link would add nothing.
constexpr std::string_view kNoTarget = "-";

using enum Input;

// By index. Columns: caption, place, tab index, code, prompt, input, efLink's text, the list's
// extensions, the glossary.
const std::array<LinkType, kLinkTypeCount> kLinkTypes{{
    {"Manual", {12, 45, 98, 16}, 0, "", "Enter the manual link below.", TextField, "", "", false},
    {"PAG Goto Page",
     {12, 73, 98, 16},
     1,
     ".pag",
     "Enter the page number to jump to below.",
     TextField,
     "",
     "",
     false},
    {"DEF Popup",
     {12, 101, 98, 16},
     2,
     ".def",
     "Type the term to link to below.",
     List,
     "",
     "",
     true},
    {"WEB Link", {12, 129, 98, 16}, 3, ".web", "Enter the URL below.", TextField, "", "", false},
    {"AVI/WMV Video", {122, 45, 110, 16}, 4, "VID", kVideoPrompt, List, "", "avi;wmv;mov", false},
    {"IPV Inplace video",
     {122, 73, 110, 16},
     5,
     "IPV",
     "Enter the name of the IPV file below.",
     List,
     "",
     "ipv;ips",
     false},
    {"SWF Flash", {122, 101, 110, 16}, 6, "SWF", kSwfPrompt, List, "", "swf", false},
    {"IPW Inplace Web",
     {122, 129, 110, 16},
     7,
     "IPW",
     "Enter the name of the IPW file below.",
     List,
     "",
     "ipw",
     false},
    {"KVS Anim", {241, 45, 102, 16}, 8, "KVS", kKvsPrompt, List, "", "kvs", false},
    {"IPS Inplace Anim",
     {241, 73, 102, 16},
     9,
     "IPS",
     "Enter the name of the IPS file below.",
     List,
     "",
     "ips",
     false},
    {"LAB Lab",
     {241, 101, 102, 16},
     10,
     "LAB",
     "Enter the LAB file below.",
     List,
     "",
     "lab",
     false},
    {"QIZ Quiz",
     {241, 129, 102, 16},
     11,
     "QIZ",
     "Enter the name of hte QIZ or QZ2 file below.",
     List,
     "",
     "qiz;qz2",
     false},
    {"VizazUdaviA", {355, 47, 89, 16}, 15, "TXT", kAnswerPrompt, TextField, "", "", false},
    {"VizazUdaviB", {355, 75, 89, 16}, 16, "TXTB", kAnswerPrompt, TextField, "", "", false},
    {"VizazUdaviC", {355, 103, 89, 16}, 17, "TXTC", kAnswerPrompt, TextField, "", "", false},
    {"CheckQCA",
     {456, 47, 84, 16},
     18,
     "CHK",
     "Enter the result title for VizazUdavi A questions.",
     TextField,
     "VizazUdavi A",
     "",
     false},
    {"CheckQCB",
     {456, 75, 84, 16},
     19,
     "CHKB",
     "Enter the result title for VizazUdavi B questions.",
     TextField,
     "VizazUdavi B",
     "",
     false},
    {"CheckQCC",
     {456, 103, 84, 16},
     20,
     "CHKC",
     "Enter the result title for VizazUdavi C questions.",
     TextField,
     "VizazUdavi C",
     "",
     false},
    {"IssueAnswer",
     {552, 47, 84, 16},
     21,
     "ISU",
     "An set of Issue response buttons will be placed in the specified location.",
     None,
     kNoTarget,
     "",
     false},
    {"IssueSave",
     {552, 75, 84, 16},
     22,
     "SAV",
     "This hotspot  will save Issue responses.",
     None,
     kNoTarget,
     "",
     false},
    {"KeyTermsPage",
     {552, 103, 98, 16},
     23,
     "KEY",
     "This page will be formatted as a key terms page.",
     None,
     kNoTarget,
     "",
     false},
    {"WAV Audio",
     {122, 157, 98, 16},
     24,
     "WAV",
     "Enter the name of the WAV file below.",
     List,
     "",
     "wav",
     false},
    {"MID MIDI Audio",
     {122, 185, 98, 16},
     25,
     "MID",
     "Enter the name of the MID file below.",
     List,
     "",
     "mid",
     false},
}};

// The buttons stand 31 apart, from 187 to 280, and the last starts hidden. The web kind has no
// prompt of its own, which is different from an empty one: the text already shown stays.
const std::array<InPlaceKind, kInPlaceKindCount> kInPlaceKinds{{
    {"InPlace Video", 187, true, kVideoPrompt, List, "avi;wmv;mov"},
    {"Inplace KVS", 218, true, kKvsPrompt, List, "kvs"},
    {"Inplace Web", 249, true, std::nullopt, TextField, ""},
    {"Inplace Flash", 280, false, kSwfPrompt, List, "swf"},
}};

// Indexes into the tables above, used as fallbacks; they must follow their rows if the order
// changes.
constexpr int kDefinitionType = 2;
constexpr int kWebKind = 2;

} // namespace

// The reference points into a table that lives as long as the program, so callers may keep it.
const LinkType& linkType(int index) {
    if (index < 0 || index >= kLinkTypeCount)
        return kLinkTypes[0];
    // The cast is sound only after the range check: -1 would otherwise turn into a huge unsigned
    // index.
    return kLinkTypes[static_cast<std::size_t>(index)];
}

// The fallback is the kind that takes free text, so an unknown index asks for no file list and
// leaves the prompt alone.
const InPlaceKind& inPlaceKind(int index) {
    if (index < 0 || index >= kInPlaceKindCount)
        return kInPlaceKinds[kWebKind];
    return kInPlaceKinds[static_cast<std::size_t>(index)];
}

// Type 0 is a valid row but is not reopened: 0 gives 2, 1 gives 1, 22 gives 22, and 23 gives 2
// again. Types 23 to 27, which only the other editor has, therefore end at the definition popup.
int openingLinkType(int lastChosen) {
    return lastChosen < 1 || lastChosen >= kLinkTypeCount ? kDefinitionType : lastChosen;
}

} // namespace authoring::legacy
