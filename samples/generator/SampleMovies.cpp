#include "samples/generator/SampleMovies.h"

namespace samplebook {

namespace {

constexpr SwfColor kWhite{255, 255, 255};
constexpr SwfColor kTitleBand{31, 95, 168};

// Leaves "QVR|<title>|<date>|<time>|<counts>" on the stack, the date and time read from the
// movie's clock when the script runs; `counts` is "possible|correct|score|".
void pushResultsRecord(SwfScript& script, const std::string& title, const std::string& counts) {
    const std::string now = "qvrNow";
    script.newObjectInto(now, "Date");
    script.push("QVR|" + title + "|");
    // month/day/year: getMonth() counts from 0.
    script.callMethod(now, "getMonth").push(1).action(SwfAction::Add2).action(SwfAction::Add2);
    script.push("/").action(SwfAction::Add2);
    script.callMethod(now, "getDate").action(SwfAction::Add2);
    script.push("/").action(SwfAction::Add2);
    script.callMethod(now, "getFullYear").action(SwfAction::Add2);
    script.push("|").action(SwfAction::Add2);
    // hours:minutes, the minutes with two digits: ("" + (100 + minutes)).substr(1).
    script.callMethod(now, "getHours").action(SwfAction::Add2);
    script.push(":").action(SwfAction::Add2);
    script.push(1).push(1).push("").push(100);
    script.callMethod(now, "getMinutes").action(SwfAction::Add2).action(SwfAction::Add2);
    script.callMethodOnStack("substr").action(SwfAction::Add2);
    script.push("|" + counts).action(SwfAction::Add2);
}

SwfScript postResults(const std::string& title, const std::string& counts) {
    SwfScript script;
    pushResultsRecord(script, title, counts);
    script.setClipboardFromStack();
    return script;
}

} // namespace

std::string frontsActivityMovie() {
    using L = FrontsMovieLayout;
    SwfMovie movie(L::width, L::height, 12);
    movie.setBackground(L::background);
    int depth = 1;
    movie.place(movie.defineRectangle({0, 0, L::width, 80}, kTitleBand), depth++);
    movie.place(movie.defineRectangle(L::coldFront, L::coldFrontColor), depth++);
    movie.place(movie.defineRectangle(L::warmFront, L::warmFrontColor), depth++);
    const int up = movie.defineRectangle(L::finishButton, L::finishColor);
    const int over = movie.defineRectangle(L::finishButton, {46, 204, 113});
    const int down = movie.defineRectangle(L::finishButton, {30, 132, 73});
    movie.place(movie.defineButton(up, over, down, postResults("Fronts quiz", "5|4|80|")), depth);
    movie.doAction(SwfScript().stop());
    movie.showFrame();
    return movie.bytes();
}

std::string quickCheckMovie() {
    using L = QuickCheckMovieLayout;
    SwfMovie movie(L::width, L::height, 12);
    movie.setBackground(kWhite);
    movie.place(movie.defineRectangle(L::panel, L::panelColor), 1);
    for (int frame = 1; frame < L::postingFrame; ++frame)
        movie.showFrame();
    SwfScript last = postResults("Quick check", "3|3|100|");
    movie.doAction(last.stop());
    movie.showFrame();
    return movie.bytes();
}

std::string stopFlashMovie() {
    SwfMovie movie(100, 100, 12);
    movie.setBackground(kWhite);
    movie.doAction(SwfScript().stop());
    movie.showFrame();
    return movie.bytes();
}

std::vector<SampleMovie> bookFolderMovies() {
    return {{"fronts.swf", frontsActivityMovie()},
            {"quickcheck.swf", quickCheckMovie()},
            {"qvr-stopflash.swf", stopFlashMovie()}};
}

} // namespace samplebook
