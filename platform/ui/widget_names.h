// Object names of widgets: the window tests, the help and the placement store find controls by
// the names the window layouts give them, array elements as "name(i)".
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vp {

// The widget, named.
template <typename W>
W* Named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// Element i of a control array: "name(i)".
inline QString Indexed(const char* name, int i) {
    return QString("%1(%2)").arg(name).arg(i);
}

}  // namespace vp
