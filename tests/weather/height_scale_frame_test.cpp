// SPDX-License-Identifier: GPL-3.0-or-later
// The weather page's height scale as painted, from its least height up and at the sizes of the
// desktops' fonts: its numbers and the layers' labels stand inside the scale's frame, whose upper
// and lower lines run unbroken across it (a number near the bottom, "0", once broke the lower
// line when a large font met a short scale).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <string>

#include "platform/ui/gauge_control.h"
#include "tools/testsupport/qt_app.h"
#include "weather/area_weather.h"
#include "weather/layer_editing.h"

namespace vp {
namespace height_scale {

// The columns of a painted row that are not the frame's colour.
int BrokenPixels(const QImage& picture, int y, QRgb frame) {
    int broken = 0;
    for (int x = 0; x < picture.width(); ++x)
        if (picture.pixel(x, y) != frame) ++broken;
    return broken;
}

TEST(HeightScaleFrame, NumbersAndLabelsStayInsideTheScalesFrameAtEveryFontSize) {
    testing::EnsureQtApplication();
    AreaWeather weather;
    LayerEditor editor(weather, false);
    editor.SetWeControlDefs();
    editor.ShowWeatherRecord();
    // Every layer on: the scale shows their bands and pointers, the winds' with their labels.
    for (int i = 0; i < kCloudLayers; ++i) editor.SetCloudLayer(i, true);
    for (int k = 0; k < kWindLayers; ++k) editor.SetWindLayer(k, true);
    for (const int points : {9, 10, 11, 12, 13, 14}) {
        GaugeControl scale(Qt::Vertical);
        QFont font = scale.font();
        font.setPointSize(points);
        scale.setFont(font);
        scale.SetModel(&editor.Profile);
        const QRgb frame = scale.palette().color(QPalette::Mid).rgb();
        const int least = scale.minimumSizeHint().height();
        for (int height = least; height <= least + 60; height += 4) {
            const std::string where = std::to_string(points) + " pt, " +
                                      std::to_string(scale.minimumSizeHint().width()) + "x" +
                                      std::to_string(height);
            scale.resize(scale.minimumSizeHint().width(), height);
            QImage picture(scale.size(), QImage::Format_RGB32);
            scale.render(&picture);
            // (The scale has no caption line: its frame is its edge.)
            for (const int y : {0, height - 1})
                EXPECT_EQ(BrokenPixels(picture, y, frame), 0)
                    << where << ": the frame's line at y " << y << " is broken";
            bool zero = false;
            for (const GaugeControl::PlacedCaption& text : scale.PlaceCaptions()) {
                if (text.Text == "0") zero = true;
                EXPECT_TRUE(text.Box.top() > 0 && text.Box.bottom() < height - 1)
                    << where << ": \"" << text.Text.toStdString() << "\" at y " << text.Box.top()
                    << "-" << text.Box.bottom();
            }
            EXPECT_TRUE(zero) << where << ": no \"0\" written";
        }
    }
}

}  // namespace height_scale
}  // namespace vp
