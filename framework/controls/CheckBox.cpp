/*
 * Supplies a QCheckBox; Button handles caption, clicks and checked state.
 */
#include "framework/controls/CheckBox.h"

#include <QCheckBox>

namespace fw {

CheckBox::CheckBox() : Button("CheckBox", new QCheckBox) {}

} // namespace fw
