// The splash window FStartup: shown first, it centres itself, shows the main window (whose load
// runs the whole start) and hides itself. It stays alive for the run: its picture P_Startup
// serves the about box and the scan progress window. It stays on top of every window of the
// start, but not of the start's boxes: while a box or dialog of the start shows, it is hidden.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;

namespace vp {

class FStartup : public QWidget {
    Q_OBJECT
  public:
    explicit FStartup(QWidget* parent = nullptr);

    // The load handler: centre and show, put the picture on the clipboard, show the pictures,
    // run showMain (the main window's whole start), then the default pointer and hide. While
    // showMain runs, the splash steps aside (hides) for every box or dialog that shows and comes
    // back when the last of them has gone.
    void Load(const std::function<void()>& showMain);

    // P_Startup: the start picture.
    const QPixmap& StartupPicture() const { return pStartup_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Hides or shows the splash for the boxes of the start shown now.
    void StepAsideForBoxes();

    QPixmap pStartup_;
    QLabel* version_ = nullptr;
    bool starting_ = false;
    std::vector<QPointer<QWidget>> boxes_;  // the boxes of the start that show
};

}  // namespace vp
