#pragma once

// Text files: line-by-line input that ends lines at CR, LF or CR LF, and output that replaces a
// file atomically. POSIX reads (input); output replaces the file through AtomicFile.h.

#include "framework/text/Encodings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace fw {

// The platform's line ending, used where a format does not ask for CR LF.
inline std::string EndOfLine() {
    return "\n";
}

// Reads a text file. The whole file is read when it is opened (files larger than
// kMaxTextFileBytes are refused), so later changes to the file are not seen.
//
// Lines end at CR, LF or CR LF; the line end is not part of the line. EOF is true once every
// byte has been read, so the usual loop "do { line = readLine(); ... } while (!eof())" reads an
// empty file as one empty line, and a line end at the very end of the file adds no empty line.
// readLine() at the end gives "".
class TextInputStream {
public:
    static constexpr int64_t kMaxTextFileBytes = 256ll * 1024 * 1024;

    // The stream of a file, or nullptr when it is missing, unreadable, too large or not a regular
    // file (a folder, a named pipe, a device: never waited on).
    static std::unique_ptr<TextInputStream> open(const std::string& path);
    // A stream over bytes already in memory (a virtual-volume entry, a download).
    static std::unique_ptr<TextInputStream> fromBytes(std::string bytes);

    ~TextInputStream();
    TextInputStream(const TextInputStream&) = delete;
    TextInputStream& operator=(const TextInputStream&) = delete;

    // How bytes become text; set before the first read. Encoding::None (the default) gives the
    // bytes unchanged.
    void setEncoding(Encoding encoding);
    Encoding encoding() const { return encoding_; }

    std::string readLine();
    // Everything not read yet, line ends included.
    std::string readAll();
    bool eof() const { return position_ >= bytes_.size(); }
    // Releases the data; later reads give "" and eof() is true.
    void close();

private:
    explicit TextInputStream(std::string bytes);
    std::string decode(std::string_view bytes) const;

    std::string bytes_;
    size_t position_ = 0;
    Encoding encoding_ = Encoding::None;
};

// Writes a text file as a whole: the text goes to a temporary file beside the target, and
// close() puts it in the target's place in one step (rename, then a sync of the folder; the
// sequence is AtomicFile's). Until then the old file is untouched; when anything fails the old
// file stays and close() reports false. A temporary file a killed writer left is removed by the
// next stream to the same file.
//
// Destroying an open stream closes it as close() would, except while an exception is
// unwinding, when the new text is discarded.
class TextOutputStream {
public:
    // A stream that replaces (or creates) the file; nullptr when the folder is missing or not
    // writeable, or the path is refused (not a regular file, a link out of its folder: see
    // AtomicFile.h). lastWriteError() then says why, as it does when close() fails.
    static std::unique_ptr<TextOutputStream> create(const std::string& path);
    // A stream that keeps the file's present bytes and writes after them (the whole file is
    // still replaced in one step on close); a missing file starts empty, and a file that cannot
    // be read whole gives nullptr.
    static std::unique_ptr<TextOutputStream> append(const std::string& path);
    // A stream whose bytes go, on close, to `commit` as a whole (a virtual-volume entry); the
    // stream reports what `commit` returns.
    static std::unique_ptr<TextOutputStream> toSink(std::function<bool(std::string bytes)> commit);

    ~TextOutputStream();
    TextOutputStream(const TextOutputStream&) = delete;
    TextOutputStream& operator=(const TextOutputStream&) = delete;

    // How text becomes bytes (default UTF-8); MacRoman writes "?" for what it cannot hold.
    void setEncoding(Encoding encoding) { encoding_ = encoding; }
    // The line end of writeLine (default "\n"; hot-link records use "\r\n").
    void setLineEnding(std::string lineEnding) { lineEnding_ = std::move(lineEnding); }

    void write(std::string_view text);
    void writeLine(std::string_view text);
    // Puts the file in place; false when any write or the replacement failed. Later calls
    // return the same result.
    bool close();
    // True once a write has failed (the file will not be replaced).
    bool writeFailed() const;

private:
    struct Impl;
    explicit TextOutputStream(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    Encoding encoding_ = Encoding::UTF8;
    std::string lineEnding_ = "\n";
};

// Convenience: the whole text of a file in an encoding; false (text empty) when unreadable.
bool readTextFile(const std::string& path, Encoding encoding, std::string& text);
// Convenience: replaces a file with the text in an encoding; false when anything failed.
bool writeTextFile(const std::string& path, std::string_view text, Encoding encoding);

} // namespace fw
