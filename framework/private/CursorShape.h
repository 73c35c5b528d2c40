/*
 * Declares the conversion of the program's cursor values into Qt cursors.
 */
#pragma once

#include "framework/graphics/Font.h"

#include <QCursor>

namespace fw {
QCursor qtCursor(Cursor c);
}
