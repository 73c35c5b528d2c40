/*
 * Keeps a group box's caption in the title of its QGroupBox and calls fitText after each change of
 * caption.
 */
#include "framework/controls/GroupBox.h"

#include <QGroupBox>

namespace fw {

GroupBox::GroupBox() : Control("GroupBox") {
    adopt(new QGroupBox);
}

std::string GroupBox::Text() const {
    return static_cast<QGroupBox*>(widget())->title().toStdString();
}

void GroupBox::setText(const std::string& caption) {
    static_cast<QGroupBox*>(widget())->setTitle(QString::fromStdString(caption));
    fitText();
}

} // namespace fw
