// The splash window FStartup: shown first, it centres itself, shows the main window (whose load
// runs the whole start) and hides itself. It stays alive for the run: its picture P_Startup
// serves the about box and the scan progress window.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

class QLabel;

namespace vp {

class FStartup : public QWidget {
    Q_OBJECT
  public:
    explicit FStartup(QWidget* parent = nullptr);

    // The load handler: centre and show, put the picture on the clipboard, show the pictures,
    // run showMain (the main window's whole start), then the default pointer and hide.
    void Load(const std::function<void()>& showMain);

    // P_Startup: the start picture.
    const QPixmap& StartupPicture() const { return pStartup_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap pStartup_;
    QLabel* version_ = nullptr;
};

}  // namespace vp
