#pragma once

// The instructor's annotation file ("<InstructorID>.ann" in the per-user folder): lines of
// KEY=value. BOOKTITLE starts a book's section, SYLLABUS gives the syllabus link, and
// "REF=<page> <address>" gives the annotation link of a printed body page of that book.

#include <cstdint>
#include <string>
#include <vector>

namespace book {

struct AnnotationState {
    // Entry i: the link of internal page i; the table ends at the last page with a link.
    std::vector<std::string>& annotations;
    std::string& syllabus;
    bool syllabusItemVisible = false; // set when a SYLLABUS line gives a link
};

// Reads an annotation text into the state: false (nothing changed) when the text is not an
// annotation file (empty after trimming, or beginning with "<"). Otherwise the table is emptied
// and the lines are applied in order; a link for a page past lastPage is ignored.
bool applyAnnotationText(const std::string& text, const std::string& bookTitle,
                         std::int32_t fmPages, std::int32_t lastPage, AnnotationState& state);

// Pages.ReadAnnotationFile: without a ".tk3" tracking file the annotations and the syllabus link
// are cleared and Web Links item 1 (the syllabus) hidden. Otherwise it takes the instructor's ID
// from "QVR-savedinstructor.dat" (Base64) into ModGlobal.InstructorID and reads the instructor's
// annotation file into ModGlobal.Annotations and `syllabus`; a SYLLABUS line with a link shows
// item 1, and nothing hides it. When no valid annotation file is read (no instructor, no file,
// not an annotation text) the annotations, the syllabus link and item 1 stay as they were.
void readAnnotationFile(std::int32_t fmPages, std::int32_t lastPage, std::string& syllabus);

} // namespace book
