/*
 * Builds the sample book's Flash movies as byte strings. The activity and wind movies first lay
 * out their text lines as data, then hand them together to a font helper that embeds the glyphs
 * they use, and then place shapes and texts at rising depths, frame by frame. Characters are
 * defined before they are placed, and what is placed or scripted before a showFrame() belongs to
 * that frame. The two activities share one script builder that assembles the results record on the
 * player's stack and copies it to the clipboard. The damaged movie is cut from the finished fronts
 * movie.
 */
#include "samples/generator/SampleMovies.h"

#include "samples/generator/BookSources.h"

#include "framework/text/Encodings.h"

#include <cmath>

namespace samplebook {

namespace {

constexpr SwfColor kWhite{255, 255, 255};
constexpr SwfColor kTitleBand{31, 95, 168};
constexpr SwfColor kTitleNote{214, 234, 248};
constexpr SwfColor kText = kActivityTextColor;

// The order matters: comparing with Bold gives 0 or 1, which indexes the character lists, the font
// files and the font ids.
enum class Face { Regular, Bold };
enum class Align { Left, Centre, Right };

// A line of a movie's text: `x` is where it starts, centres or ends, as `align` says.
struct TextLine {
    Face face;
    int size;
    SwfColor color;
    int x, baseline;
    std::string text;
    Align align = Align::Left;
};

// The two faces a movie's texts are set in, carried by the movie with the glyphs of its lines.
class MovieFonts {
public:
    // Takes the lines up front because a font is written whole, with just the glyphs asked for: a
    // line left out here can later fail in text() for want of a glyph.
    MovieFonts(SwfMovie& movie, const std::string& fontFolder, const std::vector<TextLine>& lines)
        : movie_(movie) {
        std::u32string characters[2];
        // nextCodePoint() moves `at` forward itself, so the loop has no step of its own. The
        // bullet in the fronts title is three UTF-8 bytes but one character here.
        for (const TextLine& line : lines)
            for (std::size_t at = 0; at < line.text.size();)
                characters[line.face == Face::Bold].push_back(fw::nextCodePoint(line.text, at));
        const char* files[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
        // A face no line uses is skipped, since defineFont() refuses a font without glyphs; the
        // wind movie, all bold, carries one font.
        for (int face = 0; face < 2; ++face) {
            if (characters[face].empty())
                continue;
            const std::string path = fontFolder + "/" + files[face];
            const auto outlines = fw::fontOutlines(path, characters[face], SwfMovie::kFontEmSquare);
            if (!outlines)
                throw SourceError("cannot read the glyphs of a movie text from " + path);
            ids_[face] = movie_.defineFont(*outlines);
        }
    }

    // Defines the line's text, which must lie inside `room`; its character id.
    int text(const TextLine& line, SwfRect room) {
        const int font = ids_[line.face == Face::Bold];
        // Measured from the same glyph advances defineText() uses, so alignment and the fit check
        // agree with what is drawn.
        const double width = movie_.textWidth(font, line.size, line.text);
        const double shift = line.align == Align::Centre  ? width / 2
                             : line.align == Align::Right ? width
                                                          : 0;
        const int left = line.x - static_cast<int>(std::lround(shift));
        // The vertical check counts the font size as the height above the baseline. "Finish" at
        // size 26 with baseline 515 reaches up to 489, inside a button spanning 470 to 540.
        if (left < room.left || left + width > room.left + room.width ||
            line.baseline - line.size < room.top || line.baseline > room.top + room.height)
            throw SourceError("the movie text \"" + line.text + "\" does not fit its room");
        return movie_.defineText(font, line.size, line.color, left, line.baseline, line.text);
    }

    // Places each line's text at the next depth.
    void place(const std::vector<TextLine>& lines, SwfRect room, int& depth) {
        // `depth` is the caller's own counter, left at the next free depth, so the next thing
        // placed lands in front of these lines.
        for (const TextLine& line : lines)
            movie_.place(text(line, room), depth++);
    }

private:
    // Held by reference: the movie must outlive this object, and every id below is valid in that
    // movie alone.
    SwfMovie& movie_;
    int ids_[2] = {0, 0};
};

// Gathers the groups a movie places separately into the single list MovieFonts needs, keeping
// their order.
std::vector<TextLine> joined(std::initializer_list<std::vector<TextLine>> lists) {
    std::vector<TextLine> all;
    for (const std::vector<TextLine>& list : lists)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

// "possible|correct|score|" of a results record, and the line that shows it once posted.
std::string countsOf(int possible, int correct) {
    // Multiplying before dividing keeps the integer percentage: 4 of 5 gives 400 / 5 = 80, where 4
    // / 5 would already be 0. Fractions are dropped, and `possible` must not be 0.
    return std::to_string(possible) + "|" + std::to_string(correct) + "|" +
           std::to_string(correct * 100 / possible) + "|";
}
std::string scoreText(int possible, int correct) {
    return "Score: " + std::to_string(correct) + " of " + std::to_string(possible) + " (" +
           std::to_string(correct * 100 / possible) + "%) posted";
}

// Leaves "QVR|<title>|<date>|<time>|<counts>" on the stack, the date and time read from the
// movie's clock when the script runs; `counts` is "possible|correct|score|".
void pushResultsRecord(SwfScript& script, const std::string& title, const std::string& counts) {
    const std::string now = "qvrNow";
    script.newObjectInto(now, "Date");
    // The record starts as a string at the bottom, so each later Add2 that joins a value to it
    // concatenates. The month is the exception: its first Add2 adds two numbers, 0 + 1 for
    // January, and the second appends the 1 to the record.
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
    // Lays out a method call above the record: the argument 1, the argument count 1, then the
    // string the method is called on. At 5 minutes past, 100 + 5 = 105, the empty string turns
    // that into "105", and substr(1) leaves "05".
    script.push(1).push(1).push("").push(100);
    script.callMethod(now, "getMinutes").action(SwfAction::Add2).action(SwfAction::Add2);
    // The call consumes all it was given and leaves just the two digits, which Add2 then joins to
    // the record beneath.
    script.callMethodOnStack("substr").action(SwfAction::Add2);
    script.push("|" + counts).action(SwfAction::Add2);
}

// The script is returned open-ended: callers append what the timeline does after posting, a jump
// to the score frame or a plain stop.
SwfScript postResults(const std::string& title, const std::string& counts) {
    SwfScript script;
    pushResultsRecord(script, title, counts);
    // Takes the record as the call's one argument and drops the call's result, so the stack ends
    // as it began.
    script.setClipboardFromStack();
    return script;
}

} // namespace

const std::string& movieFontFolder() {
    // A static, so the returned reference stays valid for default arguments and callers alike.
    static const std::string folder = SAMPLEBOOK_FONT_DIR;
    return folder;
}

std::string frontsActivityMovie(const std::string& fontFolder) {
    using L = FrontsMovieLayout;
    SwfMovie movie(L::width, L::height, 12);
    movie.setBackground(L::background);
    const int textLeft = L::question.left, bandLeft = L::coldFront.left + 20;
    const int bandNote = L::width / 2 + 20; // the band notes start right of the band's centre
    const std::vector<TextLine> title = {{Face::Bold, 30, kWhite, textLeft, 52, "Fronts quiz"},
                                         {Face::Regular, 16, kTitleNote, L::width - textLeft, 50,
                                          "Chapter 3  \u2022  Air Masses and Fronts",
                                          Align::Right}};
    const std::vector<TextLine> question = {
        {Face::Bold, 20, kText, textLeft, 116, "Which front does each sentence describe?"},
        {Face::Regular, 16, kText, textLeft, 142,
         "Answer A for the cold front or B for the warm front, then press Finish."}};
    const std::vector<TextLine> cold = {
        {Face::Bold, 22, kWhite, bandLeft, 198, "A   Cold front"},
        {Face::Regular, 16, kWhite, bandNote, 196, "cold air pushes under warm air"}};
    const std::vector<TextLine> warm = {
        {Face::Bold, 22, kWhite, bandLeft, 298, "B   Warm front"},
        {Face::Regular, 16, kWhite, bandNote, 296, "warm air slides up over cold air"}};
    std::vector<TextLine> sentences;
    const char* sentenceTexts[] = {"1.  A line of heavy showers and a sudden drop in temperature",
                                   "2.  Hours of light, steady rain ahead of the front",
                                   "3.  High thin clouds that thicken slowly into a grey layer",
                                   "4.  Cool, dry, clear air once it has passed",
                                   "5.  The gentlest slope of the two fronts"};
    // Baselines run from 352 to 448 in steps of 24, inside the sentences' room, which ends at 458.
    // A sixth sentence would fall outside it and make text() throw.
    for (int i = 0; i < 5; ++i)
        sentences.push_back(
            {Face::Regular, 16, kText, textLeft, L::sentences.top + 18 + i * 24, sentenceTexts[i]});
    const TextLine finishLabel{Face::Bold,
                               26,
                               kWhite,
                               L::finishButton.left + L::finishButton.width / 2,
                               L::finishButton.top + L::finishButton.height / 2 + 10,
                               "Finish",
                               Align::Centre};
    const TextLine score{Face::Bold,
                         22,
                         kText,
                         L::score.left + 16,
                         L::score.top + 35,
                         scoreText(L::possible, L::correct)};
    MovieFonts fonts(movie, fontFolder,
                     joined({title, question, cold, warm, sentences, {finishLabel, score}}));

    // Higher depths draw in front, so the bands go in first and the texts after them. The counter
    // runs on into the second frame.
    int depth = 1;
    movie.place(movie.defineRectangle(L::titleBand, kTitleBand), depth++);
    movie.place(movie.defineRectangle(L::coldFront, L::coldFrontColor), depth++);
    movie.place(movie.defineRectangle(L::warmFront, L::warmFrontColor), depth++);
    fonts.place(title, L::titleBand, depth);
    fonts.place(question, L::question, depth);
    fonts.place(cold, L::coldFront, depth);
    fonts.place(warm, L::warmFront, depth);
    fonts.place(sentences, L::sentences, depth);
    // The three button states share one rectangle and differ in colour alone, so the button does
    // not move under the pointer.
    const int up = movie.defineRectangle(L::finishButton, L::finishColor);
    const int over = movie.defineRectangle(L::finishButton, {46, 204, 113});
    const int down = movie.defineRectangle(L::finishButton, {30, 132, 73});
    // Finish posts the record, then shows the second frame, which adds the score.
    SwfScript finish = postResults("Fronts quiz", countsOf(L::possible, L::correct));
    // Frames count from 0 here, so 1 is the second frame. The jump comes after the clipboard call,
    // so the score shows once the record is posted.
    finish.gotoAndStop(1);
    movie.place(
        movie.defineButton(up, over, down, finish, fonts.text(finishLabel, L::finishButton)),
        depth++);
    // Holds the first frame until Finish is pressed; without it the movie would run on and show
    // the score with nothing posted.
    movie.doAction(SwfScript().stop());
    movie.showFrame();

    // What the first frame placed stays on the stage, so this frame adds just the score box and
    // its text.
    movie.place(movie.defineRectangle(L::score, kActivityScoreColor), depth++);
    movie.place(fonts.text(score, L::score), depth);
    movie.doAction(SwfScript().stop());
    movie.showFrame();
    return movie.bytes();
}

std::string quickCheckMovie(const std::string& fontFolder) {
    using L = QuickCheckMovieLayout;
    SwfMovie movie(L::width, L::height, 12);
    movie.setBackground(kWhite);
    const int left = L::questions.left + 4;
    const std::vector<TextLine> heading = {
        {Face::Bold, 18, kWhite, left, 76, "Quick check: true or false?"}};
    std::vector<TextLine> questionLines;
    const std::pair<const char*, const char*> questions[] = {
        {"1.  Cold air is heavier than warm air.", "Answer: True"},
        {"2.  Warm fronts bring heavy showers.", "Answer: False"},
        {"3.  A front is where two air masses meet.", "Answer: True"}};
    // Question baselines are 104, 148 and 192, each answer 18 lower. The last answer sits at 210,
    // inside a room that ends at 216.
    int baseline = L::questions.top + 14;
    for (const auto& [question, answer] : questions) {
        questionLines.push_back({Face::Regular, 13, kText, left, baseline, question});
        questionLines.push_back({Face::Bold, 13, kWhite, left + 20, baseline + 18, answer});
        baseline += 44;
    }
    const TextLine score{Face::Bold,
                         16,
                         kText,
                         L::score.left + L::score.width / 2,
                         L::score.top + 22,
                         scoreText(L::possible, L::correct),
                         Align::Centre};
    MovieFonts fonts(movie, fontFolder, joined({heading, questionLines, {score}}));

    int depth = 1;
    movie.place(movie.defineRectangle(L::panel, L::panelColor), depth++);
    fonts.place(heading, L::panel, depth);
    fonts.place(questionLines, L::questions, depth);
    // Closes frames 1 to 5 with the questions alone, so what follows falls in frame 6, the posting
    // frame.
    for (int frame = 1; frame < L::postingFrame; ++frame)
        movie.showFrame();
    movie.place(movie.defineRectangle(L::score, kActivityScoreColor), depth++);
    movie.place(fonts.text(score, L::score), depth);
    SwfScript last = postResults("Quick check", countsOf(L::possible, L::correct));
    // The stop keeps the movie from looping, which would post the record again on each pass.
    movie.doAction(last.stop());
    movie.showFrame();
    return movie.bytes();
}

std::string stopFlashMovie() {
    SwfMovie movie(100, 100, 12);
    movie.setBackground(kWhite);
    // Nothing is placed, but the movie still needs one shown frame, and the script has to come
    // before it.
    movie.doAction(SwfScript().stop());
    movie.showFrame();
    return movie.bytes();
}

std::string windMovie(const std::string& fontFolder) {
    using L = WindMovieLayout;
    SwfMovie movie(L::width, L::height, 8);
    movie.setBackground(L::background);
    const std::vector<TextLine> title = {{Face::Bold, 12, kText, L::width / 2, 18,
                                          "Wind: air moving from high to low pressure",
                                          Align::Centre}};
    const int labelsBaseline = L::bands.top + L::bands.height / 2 + 7;
    const std::vector<TextLine> labels = {
        {Face::Bold, 18, L::highColor, L::high.left + L::high.width / 2, labelsBaseline, "High",
         Align::Centre},
        {Face::Bold, 18, L::lowColor, L::low.left + L::low.width / 2, labelsBaseline, "Low",
         Align::Centre}};
    MovieFonts fonts(movie, fontFolder, joined({title, labels}));

    // The labels and the title stay; the bands above them change each frame.
    int depth = 1;
    fonts.place(title, {0, 0, L::width, L::bands.top}, depth);
    fonts.place({labels[0]}, L::high, depth);
    fonts.place({labels[1]}, L::low, depth);
    // The title and labels take depths 1 to 3, so the bands own 4 to 6 in every frame.
    const int firstBand = depth;
    // (184 - 72) / 7 = 16 pixels a frame: the last frame's bands start at 68 + 112 = 180 and end
    // at 252, exactly the right edge of their area.
    const int step = (L::bands.width - L::bandWidth) / (L::frames - 1);
    // Three bands leave two gaps: (72 - 36) / 2 = 18, so the bands start at 44, 74 and 104 and the
    // last ends at the area's bottom, 116.
    const int bandGap = (L::bands.height - 3 * L::bandHeight) / 2;
    for (int frame = 0; frame < L::frames; ++frame) {
        // Each frame shows its own bands, one step nearer the low: the previous frame's are
        // taken off first.
        if (frame > 0)
            for (int band = 0; band < 3; ++band)
                movie.remove(firstBand + band);
        // place() writes no position, so a band moves by being defined anew at its new coordinates
        // and put at the depth just freed.
        for (int band = 0; band < 3; ++band)
            movie.place(movie.defineRectangle({L::bands.left + frame * step,
                                               L::bands.top + band * (L::bandHeight + bandGap),
                                               L::bandWidth, L::bandHeight},
                                              L::bandColor),
                        firstBand + band);
        movie.showFrame();
    }
    // No stop is scripted, so a player runs the eight frames, one second at 8 a second, over and
    // over.
    return movie.bytes();
}

std::string brokenMovie(const std::string& fontFolder) {
    const std::string whole = frontsActivityMovie(fontFolder);
    // The header survives and still gives the full length, while the second half of the bytes,
    // with the closing End tag, is gone.
    return whole.substr(0, whole.size() / 2);
}

std::vector<SampleMovie> bookFolderMovies(const std::string& fontFolder) {
    // A SourceError from any one movie leaves no list at all. The fronts movie is built twice,
    // once whole and once to be cut.
    return {{"fronts.swf", frontsActivityMovie(fontFolder)},
            {"quickcheck.swf", quickCheckMovie(fontFolder)},
            {"qvr-stopflash.swf", stopFlashMovie()},
            {"wind.swf", windMovie(fontFolder)},
            {"broken.swf", brokenMovie(fontFolder)}};
}

} // namespace samplebook
