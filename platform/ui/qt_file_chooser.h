// The file chooser of the windows: the desktop's open-file dialog.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_chooser.h"

class QWidget;

namespace vp {

class QtFileChooser : public FileChooser {
  public:
    // owner: the window a chooser opens over when no window asks (AskingWindow).
    explicit QtFileChooser(QWidget* owner = nullptr) : owner_(owner) {}
    std::filesystem::path Choose(const FileChoice& choice) override;

  private:
    QWidget* owner_;
};

}  // namespace vp
