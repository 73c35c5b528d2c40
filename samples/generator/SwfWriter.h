#pragma once

// A small writer of uncompressed Flash movies (".swf", the public SWF file format, version 7,
// ActionScript 1): a background colour, filled rectangles, buttons, placements on the stage,
// frame scripts and frames. Enough for the sample book's activities; the writer knows nothing
// of the book.
//
//   SwfMovie movie(640, 480, 12);
//   movie.setBackground({255, 255, 255});
//   const int box = movie.defineRectangle({20, 20, 200, 100}, {200, 40, 40});
//   movie.place(box, 1);
//   movie.showFrame();
//   std::string bytes = movie.bytes();

#include <cstdint>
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
    DoAction = 12,
    PlaceObject2 = 26,
    DefineButton2 = 34,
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

    void setBackground(SwfColor color);
    // A rectangle filled with one colour; returns its character id.
    int defineRectangle(SwfRect rect, SwfColor fill);
    // A button drawn by shapes (up, over, down; the up shape is also where it reacts) that runs
    // `onRelease` when it is clicked; returns its character id.
    int defineButton(int upShape, int overShape, int downShape, const SwfScript& onRelease);
    // Puts a character on the stage at `depth` (1 is lowest).
    void place(int characterId, int depth);
    // A script that runs when the current frame is shown.
    void doAction(const SwfScript& script);
    // Ends the current frame.
    void showFrame();

    // The whole file: header, the tags so far and the end tag.
    std::string bytes() const;

private:
    void tag(SwfTag code, const std::string& body);

    int width_, height_, framesPerSecond_;
    int nextCharacter_ = 1;
    int frames_ = 0;
    std::string tags_;
};

} // namespace samplebook
