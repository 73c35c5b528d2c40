#pragma once

#include "framework/Font.h"

#include <QCursor>

namespace fw {
QCursor qtCursor(Cursor c);
}
