// The real program opens the book window with all its controls in place, as a ui-script run
// shows them.
#include "support/ProgramProcess.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

TEST(ProgramDump, TheBookWindowOpensWithItsControlsInPlace) {
    const ScratchFolder folder("program-dump");
    const std::string dumpPath = folder.file("book_window.json");
    const std::string scriptPath =
        folder.put("book_window.script", "waitfor Pages 20000\ndump \"" + dumpPath + "\"\nquit\n");
    // The book window's start-up reads a book: the generated sample book's folder. The user's
    // folders are the test's own, so no bookmark another run left moves the opening page.
    std::map<std::string, std::string> userFolders;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
        userFolders[name] = folder.file(std::string("user-") + name);
        std::filesystem::create_directories(userFolders[name]);
    }
    const ProgramOutcome run =
        runProgramProcess({TESSEL_BINARY_DIR "/MacTesselReader", "--ui-script", scriptPath,
                           "--app-folder", TESSEL_BINARY_DIR "/samples/book"},
                          {.environment = userFolders});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const std::string dump = readFileBytes(dumpPath);
    const auto count = [&dump](const std::string& name) {
        const std::string key = "\"name\": \"" + name + "\"";
        std::size_t n = 0;
        for (std::size_t at = dump.find(key); at != std::string::npos;
             at = dump.find(key, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count("HotSpot"), 30u);
    EXPECT_EQ(count("txtAnswerC"), 20u);
    EXPECT_EQ(count("rbNotsure"), 10u);
    EXPECT_EQ(count("rbNotSure"), 0u);
    EXPECT_EQ(count("lstKeyTermsA"), 3u);
    EXPECT_NE(dump.find("\"name\": \"tmrRefreshPages\""), std::string::npos);
    EXPECT_NE(dump.find("\"Pages.CurPage\""), std::string::npos);

    // The window's own hidden lists hold what the start-up read: the title list and the video
    // information; the book description's rows were read into lbDat, which the opening page's
    // hot-link records (page 1 has none) then took over. (A control's "rows" follow its "name".)
    const auto rowsOf = [&dump](const std::string& name) {
        const std::size_t at = dump.find("\"name\": \"" + name + "\"");
        const std::size_t rows = dump.find("\"rows\":", at);
        const std::size_t end = dump.find("\"shown\":", rows);
        return at == std::string::npos ? std::string() : dump.substr(rows, end - rows);
    };
    EXPECT_NE(rowsOf("lbTitles").find("\"Weather and Climate: A Short Course\""),
              std::string::npos);
    EXPECT_NE(dump.find("\"ModGlobal.TitleID\": \"WXC101\""), std::string::npos);
    EXPECT_EQ(rowsOf("lbDat").find("\"TITLEID\""), std::string::npos);
    EXPECT_NE(dump.find("\"Pages.curPagename\": \"page1.dat\""), std::string::npos);
    EXPECT_NE(rowsOf("lbVidInfo").find("\"front-passage.avi\""), std::string::npos);
}
