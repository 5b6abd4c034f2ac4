#pragma once

#include <QWidget>

// Gives every control of the window its tooltip as its accessible description too, the text a
// screen reader reads after a control's name.
inline void describeByToolTips(QWidget* window) {
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->toolTip().isEmpty())
            control->setAccessibleDescription(control->toolTip());
    }
}
