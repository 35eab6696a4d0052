// SPDX-License-Identifier: GPL-3.0-or-later
// The wheel in a body that scrolls (platform/ui/scrolled_body.h): it scrolls the body. A value
// control under the pointer (a slider, spin box, drop-down or tab strip) takes the wheel only
// when a turn of the wheel begins over it while it has the keyboard, and the wheel no longer
// gives it the keyboard, as in web browsers and the common desktop programs; a turn that scrolls
// the body goes on scrolling it, or stops at its end, whatever control or list the scroll brings
// under the pointer. Else the body would stop scrolling wherever a control comes under the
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
