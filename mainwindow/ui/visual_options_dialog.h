// SPDX-License-Identifier: GPL-3.0-or-later
// The visual options dialog FVisualOptions "Select visible Items": eight map layers switched
// on and off at once; no Cancel. The caller redraws the map after it closes.
#pragma once

#include <QDialog>
#include <array>

#include "core/start/program_settings.h"

class QCheckBox;

namespace vp {

class FVisualOptions : public QDialog {
  public:
    explicit FVisualOptions(ViewsSettings& views, QWidget* parent = nullptr);

    // The check boxes in the order of kVisualSwitches.
    QCheckBox* Box(size_t index) const { return boxes_[index]; }
    void CB_Exit_Click() { accept(); }

  private:
    std::array<QCheckBox*, 8> boxes_{};
};

}  // namespace vp
