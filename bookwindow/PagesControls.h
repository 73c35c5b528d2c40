#pragma once

// The book window's own control classes: one per timer and one for the socket, named after
// the control, and one per control array, named after the array. They add nothing to their
// kind; they say which control of the book window an object is.

#include "framework/Timer.h"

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

} // namespace PagesControls
