#pragma once

// A small writer of uncompressed Flash movies (".swf", the public SWF file format, version 7,
// ActionScript 1): a background colour, filled rectangles, fonts carried in the movie (the
// outlines of the glyphs its texts use) and lines of text set in them, buttons, placements on
// the stage, frame scripts and frames. Enough for the sample book's activities; the writer knows
// nothing of the book.
//
//   SwfMovie movie(640, 480, 12);
//   movie.setBackground({255, 255, 255});
//   const int box = movie.defineRectangle({20, 20, 200, 100}, {200, 40, 40});
//   movie.place(box, 1);
//   const auto outlines = fw::fontOutlines(file, U"Hello", SwfMovie::kFontEmSquare);
//   const int font = movie.defineFont(*outlines);
//   movie.place(movie.defineText(font, 24, {0, 0, 0}, 30, 60, "Hello"), 2);
//   movie.showFrame();
//   std::string bytes = movie.bytes();

#include "framework/plugins/FontFiles.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace samplebook {

struct SwfColor {
    std::uint8_t red = 0, green = 0, blue = 0;
};

// A rectangle in stage pixels.
struct SwfRect {
    int left = 0, top = 0, width = 0, height = 0;
};

// Tag codes the writer uses.
enum class SwfTag : std::uint16_t {
    End = 0,
    ShowFrame = 1,
    DefineShape = 2,
    SetBackgroundColor = 9,
    DefineText = 11,
    DoAction = 12,
    PlaceObject2 = 26,
    RemoveObject2 = 28,
    DefineButton2 = 34,
    DefineFont2 = 48,
};

// Action codes the writer uses.
enum class SwfAction : std::uint8_t {
    Stop = 0x07,
    Pop = 0x17,
    GetVariable = 0x1C,
    SetVariable = 0x1D,
    NewObject = 0x40,
    Add2 = 0x47,
    CallMethod = 0x52,
    GotoFrame = 0x81,
    GetUrl = 0x83,
    Push = 0x96,
};

// A script: actions in the order they run. Stack-based, as the player runs them: a method call
// wants its arguments (last first), their count, the object and the method's name on the stack.
class SwfScript {
public:
    SwfScript& push(const std::string& text);
    SwfScript& push(int number);
    SwfScript& action(SwfAction code);

    // Statements built from the above.
    // `name` = new ClassName() (no arguments).
    SwfScript& newObjectInto(const std::string& name, const std::string& className);
    // Leaves object.method() (no arguments) on the stack; `object` is a variable's name.
    SwfScript& callMethod(const std::string& object, const std::string& method);
    // Calls `method` on the object on top of the stack, with the count and arguments beneath it.
    SwfScript& callMethodOnStack(const std::string& method);
    // System.setClipboard(<the value on top of the stack>).
    SwfScript& setClipboardFromStack();
    SwfScript& stop() { return action(SwfAction::Stop); }
    // gotoAndStop: shows the frame (counted from 0) and stays there.
    SwfScript& gotoAndStop(int frame);
    // getURL(url, target); "FSCommand:name" with the arguments as target is fscommand(name, ...).
    SwfScript& getUrl(const std::string& url, const std::string& target);

    // The action records, without the closing 0.
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

class SwfMovie {
public:
    SwfMovie(int width, int height, int framesPerSecond);

    // The size of the em square the movie's fonts are drawn in: outlines come at this pixel size.
    static constexpr int kFontEmSquare = 1024;

    void setBackground(SwfColor color);
    // A rectangle filled with one colour; returns its character id.
    int defineRectangle(SwfRect rect, SwfColor fill);
    // A font the movie carries: the glyphs of `outlines`, read at kFontEmSquare pixels; returns
    // its id (fonts are characters, numbered with the others). Texts in it may use those characters
    // only.
    int defineFont(const fw::FontOutlines& outlines);
    // One line of text (UTF-8) in a font the movie defined, `size` pixels to the em, its
    // baseline starting at (x, baseline); returns its character id. The glyphs are set at the
    // font's own advances.
    int defineText(int font, int size, SwfColor color, int x, int baseline,
                   const std::string& text);
    // How wide the line would be, in pixels.
    double textWidth(int font, int size, const std::string& text) const;
    // A button drawn by shapes (up, over, down; the up shape is also where it reacts) that runs
    // `onRelease` when it is clicked; returns its character id. A `label` (a text's character
    // id) shows above the shape in every state and takes no part in where the button reacts.
    int defineButton(int upShape, int overShape, int downShape, const SwfScript& onRelease,
                     int label = 0);
    // Puts a character on the stage at `depth` (1 is lowest).
    void place(int characterId, int depth);
    // Takes what stands at `depth` off the stage.
    void remove(int depth);
    // A script that runs when the current frame is shown.
    void doAction(const SwfScript& script);
    // Ends the current frame.
    void showFrame();

    // The whole file: header, the tags so far and the end tag.
    std::string bytes() const;

private:
    void tag(SwfTag code, const std::string& body);

    // What a text needs of a defined font: each character's glyph index and advance (em units).
    struct FontGlyphs {
        std::map<char32_t, int> index;
        std::vector<int> advances;
        int ascent = 0, descent = 0;
    };
    const FontGlyphs& fontGlyphs(int font) const;

    int width_, height_, framesPerSecond_;
    std::map<int, FontGlyphs> fonts_;
    int nextCharacter_ = 1;
    int frames_ = 0;
    std::string tags_;
};

} // namespace samplebook
