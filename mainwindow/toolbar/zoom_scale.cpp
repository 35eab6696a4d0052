// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/toolbar/zoom_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/store/number_text.h"
#include "core/text/number_format.h"
#include "mainwindow/map/map_view.h"
#include "platform/message_service.h"

namespace vp {

namespace {

// The number a text starts with (blanks skipped), 0 when it starts with none, as a typed
// scale after its "1:" is read.
double LeadingNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // Only blanks, one sign, digits and points are taken, so " 500 ft" gives "500" and yields 500,
    // while "abc" leaves an empty span and yields 0.
    size_t j = i;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.'))
        ++j;
    double value = 0;
    if (j > i && ParseNumberText(text.substr(i, j - i), &value)) return value;
    return 0;
}

}  // namespace

double ZoomedOut(double zoom) {
    // Below 1.8 a full step would pass 1, so 1.5 / 1.8 = 0.83 becomes 1; 3.6 goes to 2.
    return std::max(1.0, zoom / kZoomStep);
}

bool ZoomInAllowed(double zoom) {
    return zoom <= kMaxZoomInFrom;
}

std::vector<std::string> ScaleListTexts() {
    std::vector<std::string> list;
    for (int i = 0; i < kScaleListCount; ++i) list.push_back("1:" + FormatWhole(1LL << i));
    return list;
}

ScaleEntry EnterScale(int listIndex, const std::string& typed) {
    ScaleEntry out;
    if (listIndex >= 0) {
        // A list index stands for a power of two: 3 gives 2^3 = 8. An index past the end is held
        // at 19, the last entry, 524288.
        out.Accepted = true;
        out.Zoom = std::ldexp(1.0, std::min(listIndex, kScaleListCount - 1));
        out.Text = FormatScaleText(out.Zoom);
        return out;
    }
    double value = 0;
    // A text of at least three characters with a colon loses its first two, so "1:500" is read as
    // 500; other texts are parsed whole.
    if (typed.size() < 3 || typed.find(':') == std::string::npos) {
        if (!ParseNumberText(typed, &value)) {
            ShowMessage(kScaleEntryWarning, MsgButtons::Ok, MsgIcon::Warning);
            return out;
        }
    } else {
        value = LeadingNumber(typed.substr(2));
    }
    out.Accepted = true;
    // The clamp also catches the 0 from LeadingNumber, so "1:abc" is accepted as zoom 1.
    out.Zoom = std::clamp(value, 1.0, kMaxZoomFactor);
    out.Text = FormatScaleText(out.Zoom);
    return out;
}

}  // namespace vp
