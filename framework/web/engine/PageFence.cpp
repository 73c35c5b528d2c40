/*
 * Keeps, as one string constant, the script that takes peer connections, the battery and gamepads
 * out of a page's windows. The script first stores its own references to the built-ins, then walks
 * from its window down through the frames; in each window it can reach, it deletes the features,
 * sets listeners and wraps the calls that hand out windows. Those listeners and wrappers lead back
 * into the same walk, so frames added later are treated alike. A fixed mark on each window, under
 * a symbol that same-origin copies of the script share, keeps a second visit from wrapping
 * anything twice.
 */
#include "framework/web/engine/PageFence.h"

namespace fw::detail {

namespace {

// Every helper the script calls is taken before a script of the page runs, and its loops index
// its own arrays: a page that has changed the built-ins by the time one of its frames is fenced
// changes nothing the script does.
constexpr char kPageFence[] = R"JS((function () {
    "use strict";
    const apply = Reflect.apply;
    const define = Object.defineProperty;
    const describe = Object.getOwnPropertyDescriptor;
    const lowerCase = String.prototype.toLowerCase;
    const frameCount = describe(window, "length").get;
    const viewOf = describe(Document.prototype, "defaultView").get;
    const done = Symbol.for("tessel.fenced");
    const listen = EventTarget.prototype.addEventListener;
    const listeners = new WeakMap();
    const listenerOf = WeakMap.prototype.get;
    const keepListener = WeakMap.prototype.set;
    let fenceTree = null;

    // The window `value` is, or the window of the document it is; null for anything else.
    const windowOf = function (value) {
        if (value === null || typeof value !== "object")
            return null;
        try {
            apply(frameCount, value, []);
            return value;
        } catch (e) {}
        try {
            return apply(viewOf, value, []);
        } catch (e) {
            return null;
        }
    };

    // The frames of the window `w` are fenced as they come: one a script puts in, by the
    // mutation event that comes before the script goes on, and, should its empty first page load
    // while it is being put in (before that event), by that load as the document `page` sees it
    // first, ahead of the page's own load listeners (a load stops at the document, which heads
    // its way down); one the parser puts in, before its next script runs (the observer, which
    // fence() starts); one a script writes in, when the write returns. Opening a document takes
    // the listeners of it and of its window away: the write guard puts them back. One listener a
    // window, so putting them back again adds none.
    const listenForFrames = function (w, page) {
        let fenceFrames = apply(listenerOf, listeners, [w]);
        if (fenceFrames === undefined) {
            fenceFrames = function () { fenceTree(w); };
            apply(keepListener, listeners, [w, fenceFrames]);
        }
        apply(listen, w, ["DOMNodeInserted", fenceFrames, true]);
        apply(listen, page, ["load", fenceFrames, true]);
        return fenceFrames;
    };

    // Takes the features out of the window `w`, once; a window of another origin is left to its
    // own copy of this script.
    const fence = function (w) {
        let page = null;
        try {
            apply(frameCount, w, []);
            if (w[done])
                return;
            page = w.document;
            define(w, done, {value: true});
        } catch (e) {
            return;
        }
        delete w.RTCPeerConnection;
        delete w.webkitRTCPeerConnection;
        delete w.Navigator.prototype.getBattery;
        delete w.Navigator.prototype.getGamepads;

        // A listener for gamepad events starts the engine's gamepad reader as getGamepads does.
        const events = w.EventTarget.prototype;
        const listenHere = events.addEventListener;
        define(events, "addEventListener", {
            value: {addEventListener(type, listener) {
                const name = "" + type;
                const lowered = apply(lowerCase, name, []);
                if (lowered === "gamepadconnected" || lowered === "gamepaddisconnected")
                    return undefined;
                return apply(listenHere, this, [name, listener, arguments[2]]);
            }}.addEventListener,
            writable: true, enumerable: true, configurable: true
        });

        const fenceFrames = listenForFrames(w, page);
        new w.MutationObserver(fenceFrames).observe(page, {childList: true, subtree: true});

        // What hands out a window (window.open and document.open with three arguments, which
        // hand out the window they open or name), or a frame's window or document (a frame in a
        // shadow tree is reached no other way), fences that window first.
        const guard = function (owner, name, kind) {
            const old = owner && describe(owner, name);
            const call = old && (kind === "get" ? old.get : old.value);
            if (typeof call !== "function")
                return;
            const guarded = {[name]() {
                let value;
                try {
                    value = apply(call, this, arguments);
                } finally {
                    // The listeners go back to the document written and its window, whichever
                    // window's own open or write was called on it.
                    let written = null;
                    if (kind === "write") {
                        try {
                            written = apply(viewOf, this, []);
                        } catch (e) {}
                        if (written !== null)
                            listenForFrames(written, this);
                        fenceTree(written !== null ? written : w);
                    }
                }
                fenceTree(windowOf(value));
                return value;
            }}[name];
            define(owner, name, kind === "get"
                ? {get: guarded, enumerable: old.enumerable, configurable: true}
                : {value: guarded, writable: true, enumerable: old.enumerable, configurable: true});
        };
        guard(w, "open", "call");
        const documents = w.Document.prototype;
        guard(documents, "open", "write");
        guard(documents, "write", "write");
        guard(documents, "writeln", "write");
        const owners = [w.HTMLIFrameElement, w.HTMLFrameElement, w.HTMLObjectElement];
        for (let i = 0; i < owners.length; ++i) {
            guard(owners[i].prototype, "contentWindow", "get");
            guard(owners[i].prototype, "contentDocument", "get");
            guard(owners[i].prototype, "getSVGDocument", "call");
        }
        guard(w.HTMLEmbedElement.prototype, "getSVGDocument", "call");
    };

    // The window `w` and the windows of all its frames, however deep. (The engine takes a
    // window's getters called on null or undefined as called on the window of the script.)
    fenceTree = function (w) {
        if (w === null || typeof w !== "object")
            return;
        let count = 0;
        try {
            fence(w);
            count = apply(frameCount, w, []);
        } catch (e) {
            return;
        }
        for (let i = 0; i < count; ++i)
            fenceTree(w[i]);
    };
    fenceTree(window);
})();
)JS";

} // namespace

// Hands out a pointer to a constant array that lasts as long as the library is loaded, so the
// caller frees nothing and repeated calls cost nothing. sharedProfile() reads it once, as UTF-8,
// when it makes the profile, so the text must stay valid UTF-8 and end at its first null
// character. It has to run in the page's main world: an isolated world has its own wrappers and
// prototypes, and deletions made there would leave the page's own objects as they were. Inside the
// literal, a closing parenthesis followed by JS and a double quote would end the string early.
const char* pageFenceScript() {
    // For a page holding one frame that holds another, the closing call of this text visits three
    // windows: the page counts 1 frame, that frame counts 1, and the innermost counts 0 and ends
    // the walk. If the middle frame is of another origin, reading the mark throws and fence()
    // returns without touching it, but its frame count and indexed frames stay readable, so the
    // innermost is still visited. When the innermost frame's own copy runs later in a window
    // already marked, fence() returns at once and only the walk below it goes on. A contentWindow
    // of null passes through its wrapper unchanged, as the walk ignores null.
    return kPageFence;
}

} // namespace fw::detail
