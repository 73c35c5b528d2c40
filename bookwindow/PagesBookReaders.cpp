// The book window's readers of the book description and the optional book files: each reading
// fills the window's own hidden lists (lbTitles, lbDat, lbVidInfo) and works on the window's
// reading state in place; book/ returns what the window must change besides.
#include "bookwindow/Pages.h"

#include "book/AltMenuFile.h"
#include "book/BookDescription.h"
#include "book/SearchIndexFile.h"
#include "book/TableCells.h"
#include "book/UserConfiguration.h"
#include "book/VideoInfo.h"
#include "book/WebFileList.h"
#include "framework/controls/ListBox.h"

namespace {

// The window's three hidden lists as the readers' tables.
struct WindowTables {
    explicit WindowTables(const Pages& p)
        : titles(p.control<fw::ListBox>("lbTitles")), dat(p.control<fw::ListBox>("lbDat")),
          vidInfo(p.control<fw::ListBox>("lbVidInfo")) {}
    book::TableCellsOf<fw::ListBox> titles;
    book::TableCellsOf<fw::ListBox> dat;
    book::TableCellsOf<fw::ListBox> vidInfo;
};

} // namespace

// Runs one reading over the window's lists and reading state, then applies its results.
template <class Read> void Pages::readBookFiles(Read read) {
    WindowTables tables(*this);
    book::BookReading reading{tables.titles, tables.dat, tables.vidInfo, *this};
    read(reading);
    if (reading.backColor)
        setBackColor(fw::Color::fromHex(*reading.backColor));
    if (reading.windowTitle)
        setTitle(*reading.windowTitle);
}

void Pages::LoadTitles() {
    readBookFiles([](book::BookReading& r) { book::LoadTitles(r); });
}

bool Pages::ReadBookAtStartUp(std::string& problem) {
    bool opened = false;
    readBookFiles([&](book::BookReading& r) { opened = book::ReadBookAtStartUp(r, &problem); });
    // A description that was read sets the key-term lists' text size.
    if (opened)
        SetButtonFontSize();
    return opened;
}

void Pages::LoadDAT() {
    bool read = false;
    readBookFiles([&read](book::BookReading& r) { read = book::LoadDAT(r); });
    bookFilesReadAgain();
    // A description that was read sets the key-term lists' text size.
    if (read)
        SetButtonFontSize();
}

void Pages::ReadOptionalConfigFile() {
    readBookFiles([](book::BookReading& r) { book::ReadOptionalConfigFile(r); });
}

void Pages::ReadOptionalLSTFile(const std::string& fileName) {
    readBookFiles([&fileName](book::BookReading& r) { book::ReadOptionalLSTFile(r, fileName); });
}

void Pages::Read_VidInfo() {
    readBookFiles([](book::BookReading& r) { book::Read_VidInfo(r); });
}

void Pages::Read_AltMenuFile() {
    book::Read_AltMenuFile();
}

void Pages::ReadSearchFile() {
    book::ReadSearchFile();
}
