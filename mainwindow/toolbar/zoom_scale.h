// SPDX-License-Identifier: GPL-3.0-or-later
// Zoom steps and the scale entry of CB_Scale ("1:n" typed or chosen from the list).
#pragma once

#include <string>
#include <vector>

namespace vp {

inline constexpr double kZoomStep = 1.8;
inline constexpr int kScaleListCount = 20;  // 1:1 .. 1:524288

inline constexpr const char* kScaleEntryWarning = "Please enter scale as '1:n' or as a number";

// One step in about the centre.
inline double ZoomedIn(double zoom) {
    return zoom * kZoomStep;
}
// One step out, never below 1.
double ZoomedOut(double zoom);
// Zoom In stays within the scale list from here.
bool ZoomInAllowed(double zoom);

// "1:" followed by 2 to the power i, for i = 0 to 19.
std::vector<std::string> ScaleListTexts();

struct ScaleEntry {
    bool Accepted = false;  // false: the warning was shown, nothing changes
    double Zoom = 1;
    std::string Text;  // the combo's text afterwards ("1:" and the zoom)
};

// The scale entry: listIndex >= 0 chooses entry i (zoom 2^i); -1 takes the typed text, either
// a number or "1:" followed by one, clamped to 1 .. 524288. A text that is neither warns.
ScaleEntry EnterScale(int listIndex, const std::string& typed);

}  // namespace vp
