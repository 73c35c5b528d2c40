// What the program's own scheme serves for Flash content and what it refuses, the checks a movie
// file passes before the player gets it, and the pages and messages of the player's prelude.
#include "framework/private/ContentScheme.h"
#include "framework/private/FlashPlayer.h"

#include "samples/generator/SampleMovies.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using fw::detail::answerRequest;
using fw::detail::MovieCheck;
using fw::detail::ServedReply;

// A book folder with a movie, a page and a sub-folder, beside a file that must stay private.
class ServedBook : public testing::Test {
protected:
    // Runs before each test, so every test has its own folders and its own host. The folder is
    // served last, when its files are in place.
    void SetUp() override {
        outside.put("secret.txt", "private");
        book.put("fronts.swf", samplebook::frontsActivityMovie());
        book.put("lab page.htm",
                 "<!DOCTYPE html><html><body><embed src='fronts.swf'></body></html>");
        // The content is just three letters, so the image/png expected later cannot come from the
        // bytes; it has to come from the file's name.
        book.put("media/clip.png", "png");
        // By its path the link lies inside the book folder, but it leads to the private file. A
        // check of the path's text alone would let it through.
        std::filesystem::create_symlink(outside.file("secret.txt"), book.file("link.txt"));
        served = fw::detail::serveFolder(QString::fromStdString(book.path()));
    }

    // Tolerant parsing lets the odd paths below, such as those with raw backslashes, reach
    // answerRequest instead of being rejected as invalid addresses. The host is read from served,
    // so this must not be called after served is reset.
    QUrl address(const QString& path) const {
        return QUrl("tessel://" + served->host() + path, QUrl::TolerantMode);
    }
    // Passes no initiator. Such a request is answered; the rule about who may ask is tested
    // separately.
    ServedReply get(const QString& path) const { return answerRequest(address(path)); }

    // Members are destroyed in reverse order, so served goes before the two folders and the host
    // is released while they still exist.
    ScratchFolder outside{"outside"};
    ScratchFolder book{"served"};
    std::shared_ptr<fw::detail::ServedFolder> served;
};

TEST_F(ServedBook, ServesTheFolderThePlayerAndItsPages) {
    const ServedReply movie = get("/fronts.swf");
    ASSERT_EQ(movie.kind, ServedReply::Kind::File);
    // Canonical paths are compared because the same file may be reached by different spellings,
    // for example through a linked temporary folder.
    EXPECT_EQ(QFileInfo(movie.file).canonicalFilePath(),
              QFileInfo(QString::fromStdString(book.file("fronts.swf"))).canonicalFilePath());
    EXPECT_EQ(movie.mimeType, "application/x-shockwave-flash");
    EXPECT_EQ(get("/media/clip.png").kind, ServedReply::Kind::File);
    EXPECT_EQ(get("/media/clip.png").mimeType, "image/png");

    // A page of the folder comes with the content policy, then the player's scripts, after its
    // doctype.
    const QByteArray policy =
        QByteArray("<meta http-equiv=\"Content-Security-Policy\" content=\"") +
        fw::detail::kContentPolicy + "\">";
    // The page comes as bytes and not as a file because text is inserted into it on the way out.
    // The policy has to stand before the scripts, since a policy in a meta element does not apply
    // to what precedes it.
    const ServedReply page = get("/lab%20page.htm");
    ASSERT_EQ(page.kind, ServedReply::Kind::Bytes);
    EXPECT_EQ(page.mimeType, "text/html");
    EXPECT_TRUE(
        page.bytes.startsWith("<!DOCTYPE html>" + policy + "<script src=\"/.tessel/prelude.js\">"));
    EXPECT_TRUE(page.bytes.contains("<script src=\"/.tessel/player/ruffle.js\">"));
    EXPECT_TRUE(page.bytes.endsWith("<embed src='fronts.swf'></body></html>"));

    const ServedReply prelude = get("/.tessel/prelude.js");
    ASSERT_EQ(prelude.kind, ServedReply::Kind::Bytes);
    EXPECT_EQ(prelude.mimeType, "text/javascript");
    EXPECT_EQ(prelude.bytes, fw::detail::playerPreludeScript());

    // The player's files, WebAssembly with its own type (the player refuses it otherwise).
    const QDir player(fw::detail::flashPlayerFolder());
    ASSERT_FALSE(player.path().isEmpty()) << "the Flash player is not installed";
    EXPECT_EQ(get("/.tessel/player/ruffle.js").kind, ServedReply::Kind::File);
    const QStringList modules = player.entryList({"*.wasm"});
    // Must stop the test on failure, because front() below needs a list that is not empty.
    ASSERT_EQ(modules.size(), 2);
    const ServedReply module = get("/.tessel/player/" + modules.front());
    EXPECT_EQ(module.kind, ServedReply::Kind::File);
    EXPECT_EQ(module.mimeType, "application/wasm");

    // A page added from memory lives on the same host as the folder. It gets the content policy
    // but not the player's scripts, so a page that needs them must bring them itself.
    const QUrl made = served->addPage("<p>made</p>");
    EXPECT_EQ(made.host(), served->host());
    const ServedReply madePage = answerRequest(made);
    EXPECT_EQ(madePage.kind, ServedReply::Kind::Bytes);
    EXPECT_EQ(madePage.bytes, policy + "<p>made</p>");
    // Only one page was added, so number 2 is not there. A number with a leading zero is not
    // accepted as another spelling of a page's address.
    EXPECT_EQ(get("/.tessel/pages/2.htm").kind, ServedReply::Kind::NotFound);
    EXPECT_EQ(get("/.tessel/pages/01.htm").kind, ServedReply::Kind::NotFound);
}

// One request that must not be served. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores.
struct RefusedPath {
    const char* name;
    const char* path;
};

// Joins the served folders with a path as parameter, so each path is tried against a fresh host.
class ServedBookRefuses : public ServedBook, public testing::WithParamInterface<RefusedPath> {};

TEST_P(ServedBookRefuses, PathsOutsideTheFolderAndThePlayer) {
    QString path = QString::fromUtf8(GetParam().path);
    // The case table is built before any folder exists, so the real names are filled in here.
    // SECRET becomes the full path of the private file, and OUTSIDE just the last part of its
    // folder's name, for paths that climb to the parent first.
    path.replace("SECRET", QString::fromStdString(outside.file("secret.txt")));
    path.replace("OUTSIDE", QFileInfo(QString::fromStdString(outside.path())).fileName());
    const ServedReply reply = get(path);
    // Either refusal will do, Refused or NotFound; what matters is that no content comes back. A
    // new kind that carries content would need its own check here.
    EXPECT_NE(reply.kind, ServedReply::Kind::File) << path.toStdString();
    EXPECT_NE(reply.kind, ServedReply::Kind::Bytes) << path.toStdString();
}

// The cases climb with plain, percent-encoded and backslash forms, since a check made before
// decoding would miss some of them. The encoded NUL matters because a C-style file call would stop
// there and open fronts.swf. The same tricks are repeated under the player's own path, which is
// served from a different folder.
INSTANTIATE_TEST_SUITE_P(
    Paths, ServedBookRefuses,
    testing::Values(RefusedPath{"DotDot", "/../OUTSIDE/secret.txt"},
                    RefusedPath{"DotDotBelowASubFolder", "/media/../../OUTSIDE/secret.txt"},
                    RefusedPath{"EncodedDotDot", "/%2e%2e/OUTSIDE/secret.txt"},
                    RefusedPath{"EncodedDotDotUpperCase", "/%2E%2E/OUTSIDE/secret.txt"},
                    RefusedPath{"EncodedSlash", "/..%2FOUTSIDE%2Fsecret.txt"},
                    RefusedPath{"EncodedBackslash", "/..%5COUTSIDE%5Csecret.txt"},
                    RefusedPath{"Backslash", "/..\\OUTSIDE\\secret.txt"},
                    RefusedPath{"AbsolutePath", "SECRET"},
                    RefusedPath{"AbsolutePathAfterTheHost", "/SECRET"},
                    RefusedPath{"DoubleSlash", "//etc/passwd"},
                    RefusedPath{"EncodedAbsolutePath", "/%2Fetc%2Fpasswd"},
                    RefusedPath{"EncodedNul", "/fronts.swf%00.txt"},
                    RefusedPath{"DotSegment", "/./fronts.swf"}, RefusedPath{"TheFolderItself", "/"},
                    RefusedPath{"ASubFolder", "/media"},
                    RefusedPath{"ALinkOutOfTheFolder", "/link.txt"},
                    RefusedPath{"AMissingFile", "/nothing.swf"},
                    RefusedPath{"PlayerDotDot", "/.tessel/player/../../OUTSIDE/secret.txt"},
                    RefusedPath{"PlayerEncodedDotDot", "/.tessel/player/%2e%2e/ruffle.js"},
                    RefusedPath{"PlayerAbsolutePath", "/.tessel/player/SECRET"},
                    RefusedPath{"ReservedUnknown", "/.tessel/secret.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServedBook, OnlyTheHostsOwnPagesMayAskWhileItIsServed) {
    // The second argument is the origin of the page that asks. The host's own pages may load its
    // files; another served folder is refused just like a web site or a local file, although it
    // shares the scheme.
    EXPECT_EQ(answerRequest(address("/fronts.swf"), QUrl("tessel://" + served->host())).kind,
              ServedReply::Kind::File);
    const auto other = fw::detail::serveFolder(QString::fromStdString(outside.path()));
    EXPECT_NE(other->host(), served->host());
    for (const QString& initiator :
         {"tessel://" + other->host(), QString("https://example.org"), QString("file:///tmp")})
        EXPECT_EQ(answerRequest(address("/fronts.swf"), QUrl(initiator)).kind,
                  ServedReply::Kind::Refused)
            << initiator.toStdString();
    // The right host under another scheme is refused as well.
    EXPECT_EQ(answerRequest(QUrl("https://" + served->host() + "/fronts.swf")).kind,
              ServedReply::Kind::Refused);
    // The address is built before the reset because address() reads the host from served. Once the
    // last owner lets go, the host is unknown, hence NotFound and not Refused.
    const QUrl movie = address("/fronts.swf");
    served.reset();
    EXPECT_EQ(answerRequest(movie).kind, ServedReply::Kind::NotFound);
}

// The page made ahead of need leaves its host to the activity that takes its view over: the host
// then serves that activity's folder, and the made-ahead folder, which holds no file of the disk,
// goes without taking the host with it.
TEST_F(ServedBook, AHostTakenOverServesTheNewFolderOnly) {
    // An empty folder name gives a host with no files of the disk: a movie is refused, while the
    // prelude and added pages are served.
    auto warm = fw::detail::serveFolder(QString());
    const QString host = warm->host();
    const QUrl movie("tessel://" + host + "/fronts.swf");
    EXPECT_EQ(answerRequest(movie).kind, ServedReply::Kind::Refused);
    EXPECT_EQ(answerRequest(QUrl("tessel://" + host + "/.tessel/prelude.js")).kind,
              ServedReply::Kind::Bytes);
    const QUrl warmPage = warm->addPage(fw::detail::warmPage());
    EXPECT_EQ(answerRequest(warmPage).kind, ServedReply::Kind::Bytes);

    // The new folder takes the host while the old one is still held. Releasing the old one
    // afterwards must not remove the host's new entry, or the movie request below would find
    // nothing.
    auto taken = fw::detail::serveFolderOnHost(QString::fromStdString(book.path()), host);
    warm.reset();
    EXPECT_EQ(answerRequest(movie).kind, ServedReply::Kind::File);
    // Added pages belong to the folder object they were added to, so this one does not pass to the
    // new owner.
    EXPECT_EQ(answerRequest(warmPage).kind, ServedReply::Kind::NotFound);
    EXPECT_EQ(answerRequest(QUrl("tessel://" + host + "/link.txt")).kind,
              ServedReply::Kind::Refused);
    taken.reset();
    EXPECT_EQ(answerRequest(movie).kind, ServedReply::Kind::NotFound);
}

// A movie's bytes with its body packed by zlib ("CWS").
std::string zlibMovie(const std::string& plain) {
    // The first 8 bytes, signature, version and length, are never packed, so only the rest is
    // compressed. qCompress puts a 4-byte length before the zlib stream, which mid(4) removes
    // because the movie format has no place for it.
    const QByteArray packed = qCompress(QByteArray::fromStdString(plain.substr(8))).mid(4);
    // Version and length are copied as they are: the length field counts the unpacked movie, even
    // in a packed file.
    return "CWS" + plain.substr(3, 5) + packed.toStdString();
}

// A movie's bytes and the verdict expected for them, whether they are checked in memory or from a
// file.
struct MovieBytesCase {
    const char* name;
    std::string bytes;
    MovieCheck expected;
};

class MovieBytes : public testing::TestWithParam<MovieBytesCase> {};

TEST_P(MovieBytes, AreCheckedBeforeThePlayerGetsThem) {
    const MovieBytesCase& c = GetParam();
    // The same bytes go through both entry points, which must agree.
    EXPECT_EQ(fw::detail::checkMovieBytes(QByteArray::fromStdString(c.bytes)), c.expected);
    ScratchFolder folder{"movies"};
    const std::string path = folder.put("movie.swf", c.bytes);
    EXPECT_EQ(fw::detail::checkMovieFile(QString::fromStdString(path)), c.expected);
}

// A movie without texts: the cases are made before the application (and its fonts).
const std::string kMovie = samplebook::stopFlashMovie();

// Takes the bytes by value, so the shared movie stays intact for the other cases. The position
// must lie within the bytes.
std::string withByte(std::string bytes, std::size_t at, char value) {
    bytes[at] = value;
    return bytes;
}

std::string spoiled(std::string bytes) {
    // Starting at 20 leaves the 8-byte header and the start of the zlib stream whole, so the movie
    // is still recognised and the fault shows only on unpacking. XOR with a value other than zero
    // changes every byte it touches.
    for (std::size_t i = 20; i < bytes.size(); i += 5)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    return bytes;
}

// A known signature with a body that is short or broken is Damaged, while an impossible header is
// NotAMovie. The length is little-endian in bytes 4 to 7: 0x40 in byte 7 claims at least
// 1,073,741,824 bytes, and 4 in byte 4 with 0 in byte 5 claims 4 bytes for a small movie, less
// than the 8 of the header.
INSTANTIATE_TEST_SUITE_P(
    Movies, MovieBytes,
    testing::Values(
        MovieBytesCase{"Plain", kMovie, MovieCheck::Playable},
        MovieBytesCase{"ZlibPacked", zlibMovie(kMovie), MovieCheck::Playable},
        MovieBytesCase{"PlainCutShort", kMovie.substr(0, kMovie.size() - 1), MovieCheck::Damaged},
        MovieBytesCase{"ZlibCutShort", zlibMovie(kMovie).substr(0, 30), MovieCheck::Damaged},
        MovieBytesCase{"ZlibSpoiled", spoiled(zlibMovie(kMovie)), MovieCheck::Damaged},
        MovieBytesCase{"OnlyASignature", "FWS", MovieCheck::Damaged},
        MovieBytesCase{"LzmaWithoutItsBody",
                       std::string("ZWS\x0a\x40\x00\x00\x00\x50\x00\x00\x00", 12) +
                           std::string(10, '\x5d'),
                       MovieCheck::Damaged},
        MovieBytesCase{"TheEmptyMovieThePlayerStartsWith", fw::detail::emptyMovie().toStdString(),
                       MovieCheck::Playable},
        MovieBytesCase{"Empty", "", MovieCheck::NotAMovie},
        MovieBytesCase{"AWebPage", "<html><body>not a movie</body></html>", MovieCheck::NotAMovie},
        MovieBytesCase{"VersionZero", withByte(kMovie, 3, 0), MovieCheck::NotAMovie},
        MovieBytesCase{"ClaimsAGigabyte", withByte(kMovie, 7, 0x40), MovieCheck::NotAMovie},
        MovieBytesCase{"ClaimsLessThanItsHeader", withByte(withByte(kMovie, 4, 4), 5, 0),
                       MovieCheck::NotAMovie}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MovieFile, MissingOrAFolderIsMissing) {
    ScratchFolder folder{"movies"};
    EXPECT_EQ(fw::detail::checkMovieFile(QString::fromStdString(folder.file("none.swf"))),
              MovieCheck::Missing);
    // A folder exists but is no file to read, so it counts as missing and not as damaged.
    EXPECT_EQ(fw::detail::checkMovieFile(QString::fromStdString(folder.path())),
              MovieCheck::Missing);
}

TEST(PlayerPages, ScriptsGoAfterTheDoctypeAndNamesStayText) {
    using fw::detail::withPlayerScripts;
    const QByteArray scripts = "<script src=\"/.tessel/prelude.js\"></script>"
                               "<script src=\"/.tessel/player/ruffle.js\"></script>";
    EXPECT_EQ(withPlayerScripts("<html><body>x</body></html>"),
              scripts + "<html><body>x</body></html>");
    // The doctype is found in any case and after leading spaces. Anything placed before it would
    // put the page into quirks mode. The extra head text comes ahead of the scripts.
    EXPECT_EQ(withPlayerScripts("  <!doctype HTML>\n<html></html>", "<base href=\"x\">"),
              "  <!doctype HTML><base href=\"x\">" + scripts + "\n<html></html>");
    // The byte-order mark has to remain the very first bytes of the page to be recognised.
    EXPECT_EQ(withPlayerScripts("\xEF\xBB\xBF<p>"), "\xEF\xBB\xBF" + scripts + "<p>");

    // A name that looks like markup stays text in the title and cannot end the script.
    const QByteArray page =
        fw::detail::moviePage("a</title><script>x()</script>.swf", "tessel://f1/a%3C.swf");
    EXPECT_TRUE(
        page.contains("<title>a&lt;/title&gt;&lt;script&gt;x()&lt;/script&gt;.swf</title>"));
    // Two for the player's scripts and one for the page's own; a fourth would mean that the name
    // had closed a script early.
    EXPECT_EQ(page.count("</script>"), 3) << page.toStdString();
    EXPECT_TRUE(page.contains("tesselFlash.play(\"tessel://f1/a%3C.swf\")"));
    EXPECT_TRUE(page.contains("background:#ffffff}"));
    EXPECT_TRUE(fw::detail::moviePage("a.swf", "a.swf", QColor(0x33, 0x66, 0x99))
                    .contains("background:#336699}"));
    // The same names, when the page made ahead becomes the movie's page.
    const QByteArray show =
        fw::detail::showMovieScript("tessel://f1/a%3C.swf", QUrl("tessel://f1/.tessel/pages/2.htm"),
                                    "a</script><script>x()</script>.swf", QColor(0x33, 0x66, 0x99));
    EXPECT_FALSE(show.contains("</script>")) << show.toStdString();
    EXPECT_TRUE(show.startsWith("tesselFlash.show(\"tessel://f1/a%3C.swf\", "
                                "\"tessel://f1/.tessel/pages/2.htm\", \"a\\u003c/script"))
        << show.toStdString();
    EXPECT_TRUE(show.endsWith(", \"#336699\");")) << show.toStdString();
    EXPECT_TRUE(fw::detail::movieFailurePage("<b>.swf").contains(
        "<p>This activity could not be played: &lt;b&gt;.swf</p>"));

    EXPECT_TRUE(fw::detail::mentionsMovie("<EMBED SRC='LAB.SWF'>"));
    EXPECT_FALSE(fw::detail::mentionsMovie("<img src='lab.png'>"));
}

TEST(PlayerPages, PreludeMessagesAreReadByTheirTag) {
    using Kind = fw::detail::PageMessage::Kind;
    // A message is the prefix, a tag, a colon and the text. Only the colon after the tag divides,
    // so "score 4:5" and the time 9:05 keep theirs. An unknown tag, a missing one or a space
    // before the prefix gives None with empty text, so ordinary console output is ignored.
    const std::pair<QString, fw::detail::PageMessage> cases[] = {
        {"tessel:clipboard:QVR|Fronts quiz|3/7/2025|9:05|5|4|80|",
         {Kind::Clipboard, "QVR|Fronts quiz|3/7/2025|9:05|5|4|80|"}},
        {"tessel:clipboard:", {Kind::Clipboard, ""}},
        {"tessel:fscommand:score 4:5", {Kind::FsCommand, "score 4:5"}},
        {"tessel:external:report [1,\"a\"]", {Kind::ExternalCall, "report [1,\"a\"]"}},
        {"tessel:failed:lab.swf", {Kind::Failed, "lab.swf"}},
        {"tessel:warmed:ready", {Kind::Warmed, "ready"}},
        {"tessel:other:x", {Kind::None, ""}},
        {"tessel:", {Kind::None, ""}},
        {"Loading SWF file tessel://f1/lab.swf", {Kind::None, ""}},
        {" tessel:failed:x", {Kind::None, ""}},
    };
    for (const auto& [message, expected] : cases) {
        const fw::detail::PageMessage said = fw::detail::parsePageMessage(message);
        EXPECT_EQ(said.kind, expected.kind) << message.toStdString();
        EXPECT_EQ(said.text, expected.text) << message.toStdString();
    }
}

} // namespace
