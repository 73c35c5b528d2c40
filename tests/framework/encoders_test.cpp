/*
 * Checks the framework's encoders against fixed answers: Base64, MD5, URL escapes, the host of a
 * web address and form bodies. Several tests walk a table of inputs and expected outputs, and some
 * feed the result back through the decoder. No state is shared, so the tests can run in any order.
 */
#include "framework/plugins/Base64.h"
#include "framework/plugins/Md5.h"
#include "framework/plugins/UrlEncoding.h"

#include <gtest/gtest.h>

TEST(Base64, EncodesAndDecodes) {
    // The last case gives its length because the NUL would otherwise end the string at once. Its
    // bytes 00 FF 80 split into the six-bit values 0, 15, 62 and 0: A, P, + and A.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {std::string("\0\xff\x80", 3), "AP+A"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(fw::EncodeBase64(bytes), text);
        EXPECT_EQ(fw::DecodeBase64(text), bytes);
    }
}

TEST(Base64, WrapsAt76ColumnsWithCrLf) {
    const std::string bytes(100, 'x'); // 136 characters of Base64
    const std::string wrapped = fw::EncodeBase64(bytes, 76);
    // 76 characters, the two-byte break and the other 60. No break follows the last line.
    ASSERT_EQ(wrapped.size(), 136u + 2);
    EXPECT_EQ(wrapped.substr(76, 2), "\r\n");
    EXPECT_EQ(wrapped.find("\r\n", 78), std::string::npos);
    EXPECT_EQ(fw::EncodeBase64(std::string(57, 'x'), 76).size(), 76u); // exactly one line
    EXPECT_EQ(fw::EncodeBase64(bytes, 0).find('\r'), std::string::npos);
    EXPECT_EQ(fw::DecodeBase64(wrapped), bytes);
}

TEST(Base64, DecodingSkipsBreaksAndForeignCharacters) {
    EXPECT_EQ(fw::DecodeBase64("Zm9v\r\nYmFy\n"), "foobar");
    EXPECT_EQ(fw::DecodeBase64("Zm9v YmFy!"), "foobar");
    EXPECT_EQ(fw::DecodeBase64("!!!"), "");
    // One character carries six bits, less than a byte, so nothing comes out.
    EXPECT_EQ(fw::DecodeBase64("Z"), "");
}

TEST(Md5, KnownDigestsInUpperCaseHex) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"},
        {"caf\xc3\xa9", "07117FE4A1EBD544965DC19573183DA2"}, // UTF-8 bytes
    };
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(fw::MD5Hex(text), digest) << text;
    EXPECT_EQ(fw::MD5("abc").size(), 16u);
}

TEST(UrlEncoding, ComponentsKeepOnlyTheUnreservedSet) {
    EXPECT_EQ(fw::EncodeURLComponent("www.site.org-page_1~x"), "www.site.org-page_1~x");
    EXPECT_EQ(fw::EncodeURLComponent("a b/c?d=e&f"), "a%20b%2Fc%3Fd%3De%26f");
    EXPECT_EQ(fw::EncodeURLComponent("!*'()"), "%21%2A%27%28%29");
    EXPECT_EQ(fw::EncodeURLComponent("\xc3\xa9"), "%C3%A9");
    // A plus stays a plus here, unlike in form values, and malformed escapes pass through
    // unchanged.
    EXPECT_EQ(fw::DecodeURLComponent("a%20b%2Fc+d"), "a b/c+d");
    EXPECT_EQ(fw::DecodeURLComponent("%zz%4"), "%zz%4");
    const std::string text = "p12-www.x.org-a b?c=\xc3\xa9";
    EXPECT_EQ(fw::DecodeURLComponent(fw::EncodeURLComponent(text)), text);
}

TEST(UrlEncoding, APathSegmentKeepsTheAtSignAndNothingThatLeavesTheSegment) {
    EXPECT_EQ(fw::EncodeURLPathSegment("j.doe@school.edu"), "j.doe@school.edu");
    // The dots stay, but with the slash escaped they cannot climb out of the segment.
    EXPECT_EQ(fw::EncodeURLPathSegment("../a b/c?d#e%"), "..%2Fa%20b%2Fc%3Fd%23e%25");
    EXPECT_EQ(fw::EncodeURLPathSegment("M\xc3\xbcller"), "M%C3%BCller");
    EXPECT_EQ(fw::DecodeURLComponent(fw::EncodeURLPathSegment("x@y/z w")), "x@y/z w");
}

// User and port are dropped and the host is put in lower case. Other schemes and malformed
// addresses give an empty string, not an error.
TEST(UrlEncoding, TheHostOfAWebAddress) {
    const std::pair<const char*, const char*> cases[] = {
        {"Http://Results.Example.org:8080/a/b.asp?x=1", "results.example.org"},
        {"https://127.0.0.1/aspfiles/", "127.0.0.1"},
        {"http://user@host.example/", "host.example"},
        {"ftp://host.example/file", ""},
        {"file:///home/ann/a.htm", ""},
        {"host.example/page", ""},
        {"http://", ""},
        {"http://bad host/", ""},
        {"", ""},
    };
    for (const auto& [url, host] : cases)
        EXPECT_EQ(fw::WebAddressHost(url), host) << url;
}

TEST(UrlEncoding, FormBodies) {
    // Form rules differ from the component rules: a space becomes a plus, so a real plus must be
    // %2B; the star stays and the tilde is escaped.
    struct Case {
        fw::FormFields fields;
        std::string body;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"Instructor_Email", "a.b@c.org"}, {"Message", "Hi there!"}},
         "Instructor_Email=a.b%40c.org&Message=Hi+there%21"},
        {{{"b", "2"}, {"a", "1"}}, "b=2&a=1"}, // order kept
        {{{"x", "a+b=c&d"}}, "x=a%2Bb%3Dc%26d"},
        {{{"rec", "QVR|1\r\n"}}, "rec=QVR%7C1%0D%0A"},
        {{{"k", "*-._~'"}}, "k=*-._%7E%27"},
        {{{"n", "\xc3\xa9"}}, "n=%C3%A9"},
        {{{"empty", ""}}, "empty="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fw::EncodeFormBody(c.fields), c.body);
        EXPECT_EQ(fw::DecodeFormBody(c.body), c.fields);
    }
    EXPECT_EQ(fw::DecodeFormValue("a+b%2B"), "a b+");
}
