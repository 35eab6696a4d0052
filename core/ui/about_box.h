// The about box FInfo: the start picture with the code version and an Exit button.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;

namespace vp {

// The program version the about box shows, formatted "####0.00".
inline constexpr double kCodeVersion = 1.1;

class FInfo : public QDialog {
    Q_OBJECT
  public:
    // picture: the splash window's start picture (stretched as the background).
    FInfo(const QPixmap& picture, QWidget* parent = nullptr);

    QString VersionText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap background_;
    QLabel* version_ = nullptr;
    QPushButton* exit_ = nullptr;
};

// Opens the about box modally, centred on owner.
void ShowAboutBox(const QPixmap& picture, QWidget* owner);

}  // namespace vp
