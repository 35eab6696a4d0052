// SPDX-License-Identifier: GPL-3.0-or-later
// A tab folder whose captions may take more than one line (a line break in the caption): each
// tab is tall enough for its caption's lines, so a strip of many tabs stays narrow enough for its
// window and still shows every caption whole.
#pragma once

class QTabWidget;
class QWidget;

namespace vp {

QTabWidget* NewMultiLineTabs(QWidget* parent);

}  // namespace vp
