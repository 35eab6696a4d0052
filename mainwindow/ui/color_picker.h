// SPDX-License-Identifier: GPL-3.0-or-later
// Picking a colour: the system colour dialog for the program, a scripted one for tests. A
// cancelled pick is a result (no colour), not an error.
#pragma once

#include <cstdint>
#include <optional>

class QWidget;

namespace vp {

class ColorPicker {
  public:
    virtual ~ColorPicker() = default;
    // The chosen colour number, starting from current; none when the user cancels.
    virtual std::optional<int32_t> Pick(int32_t current, QWidget* parent) = 0;
};

// QColorDialog.
class QtColorPicker : public ColorPicker {
  public:
    std::optional<int32_t> Pick(int32_t current, QWidget* parent) override;
};

}  // namespace vp
