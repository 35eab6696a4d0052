// Window sizes and positions are kept in twips (1440 per inch), as the stored placement and the
// window layouts give them; Qt works in device-independent pixels.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QScreen;

namespace vp {

// Twips per pixel at 96 dots per inch: the fixed scale of the window layouts and previews.
inline constexpr int kTwipsPerPixel = 15;

// Twips per pixel of the screen (15 at 96 dots per inch); 15 when there is no screen.
double TwipsPerPixel(const QScreen* screen);
int TwipsToPixels(double twips, const QScreen* screen);
int PixelsToTwips(double pixels, const QScreen* screen);

}  // namespace vp
