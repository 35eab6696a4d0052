// SPDX-License-Identifier: GPL-3.0-or-later
// A spin button of the design windows: an up and a down arrow that step by the number in its
// tag ("1", "10", "0.1" ...).
#pragma once

#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace vp {

class SpinButton : public QWidget {
    Q_OBJECT
  public:
    SpinButton(const QString& name, const QString& tag, QWidget* parent = nullptr)
        : QWidget(parent), tag_(tag) {
        setObjectName(name);
        // The two arrows stay together however tall the row it stands in.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        for (auto [arrow, which] :
             {std::pair{Qt::UpArrow, "up"}, std::pair{Qt::DownArrow, "down"}}) {
            auto* b = new QToolButton(this);
            b->setObjectName(which);
            b->setArrowType(arrow);
            b->setAutoRepeat(true);
            b->setFixedSize(16, 10);
            box->addWidget(b);
            const bool up = arrow == Qt::UpArrow;
            connect(b, &QToolButton::clicked, this,
                    [this, up] { emit Stepped(up ? Step() : -Step()); });
        }
    }
    float Step() const { return tag_.toFloat(); }
    const QString& Tag() const { return tag_; }

  signals:
    void Stepped(float step);

  private:
    QString tag_;
};

}  // namespace vp
