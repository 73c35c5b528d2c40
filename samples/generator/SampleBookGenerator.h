#pragma once

// Builds the sample book's application folder from its text sources:
//
//   source folder                        application folder
//   app/titles.dat, app/F.dat, ...       the same bytes (every file without ".plain")
//   app/F.dat                            F.inx, the enciphered description
//   pages/pageNN.txt, pages/cover.txt    F/pageN.<PAGEFILEEXTENSION>, F/cover.png
//   toolbar.txt                          F/buttonbar.png and the F/btn*.png buttons
//   pages (body pages)                   search.ndx, the enciphered search index
//   app/F/midterm.qz2.plain, final...    enciphered question banks (question-bank password)
//   app/F/<other>.plain                  scrambled question banks (chapter quizzes, tests)
//   app/F/pageN.dat                      F/F.dtx, the bulk hot-link file: a section a page
//                                        (its file's name, its records, an empty line)
//   app/<name>.tk3.plain                 <name>.tk3, a scrambled sample tracking file
//   (SampleMovies.cpp)                   F/fronts.swf, F/quickcheck.swf, F/ and
//                                        ./qvr-stopflash.swf, the Flash movies
//
// and, when a project folder is given, the same book in its project form there: every file of
// the application folder but the title list, the description (F.dat, F.inx) and the bulk
// hot-link file, then
//
//   app/F/pageN.dat                      the same bytes: the pages' hot-link files, which the
//                                        author edits
//   app/F/<quiz bank>.plain              scrambled in the project layout (the title line, then
//                                        the first question line at once); test banks (chaptN,
//                                        midterm, final) as in the book
//   project/titles.dat                   the same bytes (its first field names F.tpf)
//   project/F.tpf.plain                  F.tpf, the enciphered project file (project password)
//   project/toolbar.txt                  F/btnProcess.png, F/btnProcess2.png
//
// F is the book folder that titles.dat names. The same sources always give the same bytes.
// Every fault in the sources (a missing page, text running past its limit, an unknown
// directive) is a SourceError; files are written whole or not at all.

#include "samples/generator/BookSources.h"

#include <string>
#include <vector>

namespace samplebook {

struct GeneratorOptions {
    std::string sourceFolder;    // absolute: the book's text sources
    std::string outputFolder;    // absolute: the application folder to write (made when missing)
    std::string fontFolder;      // absolute: the folder with the DejaVu font files
    std::string projectFolder{}; // absolute: the project form to write (made when missing);
                                 // empty: none
};

// Writes the application folder (and the project form); returns the paths written in the
// application folder, relative to it, in writing order.
std::vector<std::string> generateSampleBook(const GeneratorOptions& options);

// The plain text of the search index: a title line, then per body page (internal page past
// FMPAGES) a marker line "%----------------------- Page N -----------------------" and the
// page's text, one line a block (figures as "Figure: " + caption, link labels last), CR LF.
std::string buildSearchIndex(const std::vector<DescriptionRow>& description,
                             const std::vector<PageSource>& pages);

} // namespace samplebook
