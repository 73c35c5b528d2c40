#pragma once

// The text-fit roads' fixture: a script that opens the program's windows in their usual states
// and dumps each, and the check that follows the run: no control of the windows a dump is taken
// for shows a cut text ("cut_texts" of the dump), and no two tool-bar controls of the book window
// cover each other. A failure names the dump, the window, the control and its text.

#include "DumpText.h"
#include "SampleBookRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class TextFitRun : public SampleBookRun {
protected:
    // The script so far.
    std::string script;

    // A dump of the state now, whose cut texts are checked in these windows. With
    // TESSEL_TEXT_FIT_SHOTS naming a folder, each of the windows is also shot there
    // ("<dump>-<window>.png"), for a person to look at.
    void dumpFor(const std::string& name, std::set<std::string> windows) {
        script += dumpStep(name);
        if (const char* shots = std::getenv("TESSEL_TEXT_FIT_SHOTS"); shots && *shots)
            for (const std::string& window : windows)
                script += "screenshot " + window + " \"" +
                          (std::filesystem::path(shots) / (name + "-" + window + ".png")).string() +
                          "\"\n";
        checks_.push_back({name, std::move(windows)});
    }

    // Runs the script (which quits at its end) and checks every dump.
    void runAndCheck(const std::string& scriptName,
                     const std::map<std::string, std::string>& settings = {}) {
        const ProgramOutcome outcome = run(scriptName, script + "quit\n", settings);
        ASSERT_FALSE(outcome.timedOut) << outcome.errors;
        ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
        for (const Check& check : checks_) {
            const std::string text = dump(check.dump);
            ASSERT_FALSE(text.empty()) << "no dump " << check.dump;
            for (const std::string& window : check.windows)
                EXPECT_NE(text.find("\"class\": \"" + window + "\""), std::string::npos)
                    << check.dump << ": the window " << window << " is not open";
            const std::vector<std::string> cut = cutTexts(text, check.windows);
            EXPECT_TRUE(cut.empty()) << check.dump << ": texts cut\n" << lines(cut);
            const std::vector<std::string> crowded = crowdedLabels(text, check.windows);
            EXPECT_TRUE(crowded.empty()) << check.dump << ": labels crowd each other\n"
                                         << lines(crowded);
            if (check.windows.count("Pages")) {
                const std::vector<std::string> covered = coveredToolBarControls(text);
                EXPECT_TRUE(covered.empty()) << check.dump << ": the tool bar\n" << lines(covered);
            }
        }
    }

    // Each cut text of the dump in one of the windows: "Window.control(index) "text": its width x
    // height in the room's".
    static std::vector<std::string> cutTexts(const std::string& dump,
                                             const std::set<std::string>& windows) {
        using roaddump::numberAfter;
        std::vector<std::string> out;
        const std::string marker = "\"cut_texts\": [";
        std::size_t at = dump.find(marker);
        if (at == std::string::npos)
            return {"(the dump has no cut_texts)"};
        at += marker.size();
        for (;;) {
            at = dump.find_first_not_of(" \r\n,", at);
            if (at == std::string::npos || dump[at] != '{')
                break;
            const std::size_t end = closingEnd(dump, at);
            const std::string entry = dump.substr(at, end - at);
            at = end;
            const std::string window = unquoted(roaddump::valueAfter(entry, "window"));
            if (!windows.count(window))
                continue;
            out.push_back(window + "." + unquoted(roaddump::valueAfter(entry, "control")) + "(" +
                          roaddump::valueAfter(entry, "index") + ") " +
                          roaddump::valueAfter(entry, "text") + ": " +
                          roaddump::valueAfter(entry, "text_width") + " x " +
                          roaddump::valueAfter(entry, "text_height") + " in " +
                          roaddump::valueAfter(entry, "room_width") + " x " +
                          roaddump::valueAfter(entry, "room_height"));
        }
        return out;
    }

    // The labels of the windows whose texts run into one another: the lines that two shown
    // labels inside the window show (from their top left, as labels draw their text, at most
    // their box) must not overlap. "a crowds b".
    static std::vector<std::string> crowdedLabels(const std::string& dump,
                                                  const std::set<std::string>& windows) {
        struct Lines {
            std::string name;
            int left, top, right, bottom;
        };
        std::vector<std::string> out;
        for (const std::string& window : windows) {
            const int width = windowNumber(dump, window, "width").value_or(0);
            const int height = windowNumber(dump, window, "height").value_or(0);
            std::vector<Lines> labels;
            for (const std::string& control : controlsOf(dump, window)) {
                if (control.find("\"kind\": \"Label\"") == std::string::npos ||
                    control.find("\"shown\": true") == std::string::npos)
                    continue;
                const roaddump::Shown s = roaddump::shownOf(control);
                const int textWidth = roaddump::numberAfter(control, "text_width").value_or(0);
                const int textHeight = roaddump::numberAfter(control, "text_height").value_or(0);
                const bool inside = s.left < width && s.top < height && s.left + s.width > 0 &&
                                    s.top + s.height > 0;
                if (textWidth > 0 && textHeight > 0 && inside)
                    labels.push_back({unquoted(roaddump::valueAfter(control, "name")) + "(" +
                                          roaddump::valueAfter(control, "index") + ")",
                                      s.left, s.top, s.left + std::min(textWidth, s.width),
                                      s.top + std::min(textHeight, s.height)});
            }
            for (std::size_t i = 0; i < labels.size(); ++i)
                for (std::size_t j = i + 1; j < labels.size(); ++j) {
                    const Lines& a = labels[i];
                    const Lines& b = labels[j];
                    if (a.left < b.right && b.left < a.right && a.top < b.bottom &&
                        b.top < a.bottom)
                        out.push_back(window + "." + a.name + " crowds " + b.name);
                }
        }
        return out;
    }

    // The control objects of a window of the dump.
    static std::vector<std::string> controlsOf(const std::string& dump, const std::string& window) {
        std::vector<std::string> out;
        const std::size_t at = dump.find("\"class\": \"" + window + "\"");
        std::size_t controls = dump.find("\"controls\": [", at);
        if (at == std::string::npos || controls == std::string::npos)
            return out;
        const std::size_t end = closingEnd(dump, dump.find('[', controls));
        for (std::size_t open = dump.find('{', controls); open < end; open = dump.find('{', open)) {
            const std::size_t close = closingEnd(dump, open);
            out.push_back(dump.substr(open, close - open));
            open = close;
        }
        return out;
    }

    // The book window's tool-bar controls that show and cover one another: "a covers b".
    static std::vector<std::string> coveredToolBarControls(const std::string& dump) {
        static const char* const kToolBar[] = {
            "btnGlossary", "btnQuiz",     "btnTest",  "btnMidterm", "btnFinal",  "btnAnnotations",
            "btnSpeak",    "tfSearch",    "btnChirp", "btnProcess", "btnGoBack", "btnGoToPageText",
            "efPage",      "btnGoToPage", "btnPrev",  "btnNext"};
        struct Placed {
            std::string name;
            roaddump::Shown shown;
        };
        std::vector<Placed> shown;
        for (const char* name : kToolBar) {
            const roaddump::Shown s = roaddump::shownOf(roaddump::controlIn(dump, name));
            if (s.visible && s.width > 0)
                shown.push_back({name, s});
        }
        std::vector<std::string> out;
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const roaddump::Shown& a = shown[i].shown;
                const roaddump::Shown& b = shown[j].shown;
                if (a.left < b.left + b.width && b.left < a.left + a.width &&
                    a.top < b.top + b.height && b.top < a.top + a.height)
                    out.push_back(shown[i].name + " (" + std::to_string(a.left) + "-" +
                                  std::to_string(a.left + a.width) + ") covers " + shown[j].name +
                                  " (" + std::to_string(b.left) + "-" +
                                  std::to_string(b.left + b.width) + ")");
            }
        return out;
    }

    // A number of a window of the dump ("height"), written after the window's controls.
    static std::optional<int> windowNumber(const std::string& dump, const std::string& window,
                                           const std::string& key) {
        const std::size_t at = dump.find("\"class\": \"" + window + "\"");
        const std::size_t controls = dump.find("\"controls\": [", at);
        if (at == std::string::npos || controls == std::string::npos)
            return std::nullopt;
        return roaddump::numberAfter(dump, key, closingEnd(dump, dump.find('[', controls)));
    }

private:
    struct Check {
        std::string dump;
        std::set<std::string> windows;
    };
    std::vector<Check> checks_;

    // Past the "}" or "]" that closes the object or list opening at `open` (strings may hold
    // either).
    static std::size_t closingEnd(const std::string& text, std::size_t open) {
        return roaddump::closingEnd(text, open);
    }
    static std::string unquoted(const std::string& value) {
        return value.size() >= 2 && value.front() == '"' ? value.substr(1, value.size() - 2)
                                                         : value;
    }
    static std::string lines(const std::vector<std::string>& items) {
        std::string out;
        for (const std::string& item : items)
            out += "    " + item + "\n";
        return out;
    }
};
