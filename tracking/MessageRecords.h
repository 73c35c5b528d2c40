#pragma once

// What the message window sends to the message service, as functions of values. Each notice is
// one form post of two fields, "Instructor_Email" (the instructor's ID as typed) and "Message":
//
//   a question:       title ID, page, section, stamp, text     joined by ", "
//                     "WXC101, 2, 4A, 03/05/2009, 09:07, When is the test?"
//   a clicker answer: "|" section "|" question number "|" title ID "|" enciphered student ID
//                     "|" answer letter "|"
//
// The page is the printed body page (CurPage - FMPages) or "FM" before the body. The student ID
// of an answer is enciphered with the program's password cipher (password: the instructor's ID
// as typed, offset 0) and written in Base64 in lines of 76 characters joined by CR LF; the
// service deciphers it with the same ID. A reply holding "Message: Sent" (any letter case) is a
// delivered notice.

#include "framework/text/Dates.h"

#include <optional>
#include <string>
#include <string_view>

namespace tracking {

// The section a question sends when no tracking file gave one, and the one an answer sends
// (spelled so; the service's records carry it as it stands).
inline constexpr const char* kQuestionSectionFallback = "Unknown Section";
inline constexpr const char* kAnswerSectionFallback = "Uknown Section";
inline constexpr const char* kStudentIDFallback = "Unknown ID";

// "MM/DD/YYYY, HH:MM" (24-hour clock, two digits each but the year): "03/05/2009, 09:07".
std::string sendStamp(const fw::Date& moment);

// The printed body page of an internal page, or "FM" for the cover, front matter and
// orientation pages (0 or less).
std::string messagePage(int curPage, int fmPages);

// The question's "Message": every "|" in the text becomes "]".
std::string messageRecord(std::string_view titleID, std::string_view page, std::string_view section,
                          std::string_view stamp, std::string_view text);

// The student ID enciphered for an answer, in Base64; nothing when the cipher fails.
std::optional<std::string> encipheredStudentID(std::string_view studentID,
                                               std::string_view instructorID);

// The answer's "Message".
std::string answerRecord(std::string_view section, std::string_view questionNumber,
                         std::string_view titleID, std::string_view encipheredID,
                         std::string_view answer);

// A reply of the message service that says the notice was delivered.
bool messageDelivered(std::string_view reply);

} // namespace tracking
