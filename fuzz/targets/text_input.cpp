// Text files as every reader takes them: lines at CR, LF or CR LF in the four encodings.

#include "framework/files/TextStreams.h"
#include "framework/text/Encodings.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

namespace {

constexpr fw::Encoding kEncodings[] = {fw::Encoding::None, fw::Encoding::UTF8,
                                       fw::Encoding::MacRoman, fw::Encoding::UTF8OrMacRoman,
                                       fw::Encoding::Windows1252};

} // namespace

FUZZ_TARGET(text_input) {
    const fw::Encoding encoding = kEncodings[fuzz::firstByte(input) % std::size(kEncodings)];
    const std::string_view bytes = fuzz::afterFirstByte(input);
    fuzz::withBoundedAllocations(bytes.size(), [&] {
        auto stream = fw::TextInputStream::fromBytes(std::string(bytes));
        stream->setEncoding(encoding);
        size_t lines = 0;
        do {
            const std::string line = stream->readLine();
            FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
            ++lines;
        } while (!stream->eof());
        FUZZ_CHECK(lines <= bytes.size() + 1);
        FUZZ_CHECK(stream->readLine().empty() && stream->readAll().empty());
    });

    // The single-byte sets give every byte a character of its own: reading then writing gives
    // the bytes back.
    for (const fw::Encoding set : {fw::Encoding::MacRoman, fw::Encoding::Windows1252}) {
        const std::string text = fw::decodeText(bytes, set);
        FUZZ_CHECK(fw::isValidUtf8(text));
        int unmappable = 0;
        FUZZ_CHECK(fw::encodeText(text, set, &unmappable) == bytes);
        FUZZ_CHECK(unmappable == 0);
    }
    // UTF-8 reads valid bytes unchanged (but for a byte-order mark) and anything else as valid
    // text.
    const std::string utf8 = fw::decodeText(bytes, fw::Encoding::UTF8);
    FUZZ_CHECK(fw::isValidUtf8(utf8));
    if (fw::isValidUtf8(bytes)) {
        const std::string_view bom = "\xEF\xBB\xBF";
        const std::string_view body = bytes.starts_with(bom) ? bytes.substr(bom.size()) : bytes;
        FUZZ_CHECK(utf8 == body);
    }
}
