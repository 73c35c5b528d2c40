#pragma once

// The book window's own control classes: one per timer and one for the socket, named after
// the control, and one per control array, named after the array. They add nothing to their
// kind; they say which control of the book window an object is.

#include "app/TaggedControls.h"
#include "framework/controls/Label.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/RadioButton.h"
#include "framework/net/HttpSocket.h"
#include "framework/ui/Timer.h"

namespace PagesControls {

// Timers.
class PollTimer final : public fw::Timer {};
class ClipTimer final : public fw::Timer {};
class CheckExitTimer final : public fw::Timer {};
class QueryTimer final : public fw::Timer {};
class tmrDrawHot final : public fw::Timer {};
class tmrVideoUpdate final : public fw::Timer {};
class tmrMacRefresh final : public fw::Timer {};
class tmrRefreshPages final : public fw::Timer {};

// The window socket.
class HTTPSocket1 final : public fw::HTTPSocket {};

// Control arrays.
class stMenuLink final : public fw::Label {};
class lstKeyTermsA final : public fw::ListBox {};
class HotSpot final : public StaticTextTag {};
class Issues final : public CanvasTag {};
class txtAnswer final : public EditFieldTag {};
class txtAnswerB final : public EditFieldTag {};
class txtAnswerC final : public EditFieldTag {};
class rbYes final : public fw::RadioButton {};
class rbNo final : public fw::RadioButton {};
class rbNotsure final : public fw::RadioButton {};

} // namespace PagesControls
