#pragma once

// How each of the book window's handlers is attached to the event of its control: the handler
// `<control>_<Event>` receives the control, typed as its kind, and the event's arguments.

#include "bookwindow/PagesLayout.h"

#include <functional>
#include <string>
#include <vector>

class Pages;
namespace fw {
class Control;
}

namespace bookwindow {

struct Binding {
    Event event;
    std::function<void(Pages& window, fw::Control& control)> bind;
};

// The binding of a handler, by its name ("HotSpot_MouseUp"); null when its control's kind is
// not offered by the platform layer yet.
const Binding* findBinding(const std::string& handlerName);

// Every handler name that has a binding.
std::vector<std::string> boundHandlerNames();

} // namespace bookwindow
