#pragma once

// The three control classes of the book window's overlays: a label (hot spots and check
// buttons), a one-line text field (answer fields) and a canvas (survey boxes), each carrying the
// string Tag of every control (a hot spot's link, an answer field's answer key, a check
// button's question title) and no behaviour of its own. Being classes of their own, they can be
// told from plain labels, text fields and canvases: a control found through its base class
// casts (dynamic_cast) to the tagged class only when it is one.

#include "framework/controls/Canvas.h"
#include "framework/controls/Label.h"
#include "framework/controls/TextField.h"

class StaticTextTag : public fw::Label {};

class EditFieldTag : public fw::TextField {};

class CanvasTag : public fw::Canvas {};
