// SPDX-License-Identifier: GPL-3.0-or-later
// The wheel in a body that scrolls (platform/ui/scrolled_body.h): it scrolls the body. A value
// control under the pointer (a slider, spin box, drop-down or tab strip) takes the wheel only
// while it has the keyboard, and the wheel no longer gives it the keyboard, as in the common
// desktop programs; else the body would stop scrolling wherever a control comes under the
// pointer and the turn would change a value the pilot is not looking at.
#pragma once

class QWidget;

namespace vp {

// Gives every value control inside body the rule, also when called again for controls added
// since (a control that has it already is left as it is).
void WheelScrollsTheBody(QWidget* body);

// Whether a widget of this kind changes a value when the wheel turns over it.
bool TakesTheWheelAsAValue(const QWidget* w);

}  // namespace vp
