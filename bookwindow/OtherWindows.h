#pragma once

// The windows that the book window opens but does not own: quiz, test, glossary, search,
// options, About, the tracking dialog, the message window, the activity window and the
// hot-link list. Each entry point is set by the window's own part when it is built; until then
// it does nothing (a modal window "closes" at once, a query answers "not open").

#include <functional>

namespace bookwindow::windows {

// Modal windows: shown, and the call returns after they have closed.
inline std::function<void()> showQuiz;
inline std::function<void()> showTest;
inline std::function<void()> showGlossary;
inline std::function<void()> showSearch;
inline std::function<void()> showOptions;
inline std::function<void()> showAbout;
inline std::function<void()> showSelectTrackingFile;

// The modeless message window.
inline std::function<void()> showSendMessage;
inline std::function<void()> closeSendMessage;

// The activity window (closed when the book window minimises or closes).
inline std::function<void()> closeFlashVidrel;

// The hot-link list window of authoring mode.
struct HotListWindow {
    std::function<bool()> visible;
    std::function<void(int left, int top)> moveTo;
    std::function<int()> left;
    std::function<int()> top;
    std::function<void()> show;
    std::function<void()> close;
    std::function<void()> SaveHotListData;
    std::function<void()> ShowAnswersInTextBoxes;
    std::function<void()> StopRedrawHotSpot;
};
inline HotListWindow hotList;

// Calls an entry point when it is set.
template <class F, class... Args> auto callIfSet(const F& f, Args&&... args) {
    using R = decltype(f(std::forward<Args>(args)...));
    if (f)
        return f(std::forward<Args>(args)...);
    return R();
}

} // namespace bookwindow::windows
