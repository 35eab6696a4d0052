// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/map/square_batch.h"

#include <algorithm>
#include <cmath>

namespace vp {

namespace {
// Collects equal-sized squares in device pixels and draws them with one Rectangles call, dropping
// a square whose centre pixel is already claimed. Start fixes the scale, half sides and surface
// size that Add and TakePixel rely on, so it comes first. Add converts the centre, claims its
// pixel through Take and stores the rectangle. Draw hands over the list and releases the claimed
// pixels.
DeviceRect SquareAt(DevicePoint c, int32_t hx, int32_t hy) {
    return DeviceRect{c.x - hx, c.y + hy, c.x + hx, c.y - hy};
}
}  // namespace

DeviceRect SquareAround(const PixelScale& ps, double x, double y, float halfWidth,
                        float halfHeight) {
    return SquareAt(ps.ToDevice(x, y), RoundHalfEven(ps.kx * halfWidth),
                    RoundHalfEven(ps.ky * halfHeight));
}

void SquareBatch::Start(const Canvas& s, const PixelScale& ps, float halfWidth, float halfHeight) {
    // Must run before width_ changes: bit positions depend on it, so old claims would be cleared
    // in the wrong place.
    ClearTaken();
    ps_ = ps;
    hx_ = RoundHalfEven(ps.kx * halfWidth);
    hy_ = RoundHalfEven(ps.ky * halfHeight);
    width_ = static_cast<int32_t>(std::lround(s.DrawingPixelsX()));
    height_ = static_cast<int32_t>(std::lround(s.DrawingPixelsY()));
    const size_t words =
        (static_cast<size_t>(std::max(0, width_)) * std::max(0, height_) + 63) / 64;
    // Grows only; after ClearTaken the existing words are all zero and can serve a smaller
    // surface.
    if (bits_.size() < words) bits_.assign(words, 0);
    rects_.clear();
}

bool SquareBatch::Take(DevicePoint c) {
    // Centres off the surface are not tracked: their squares are always drawn.
    if (c.x < 0 || c.y < 0 || c.x >= width_ || c.y >= height_) return true;
    // At width 100, pixel (5, 2) is bit 205: word 3, bit 13.
    const size_t bit = static_cast<size_t>(c.y) * static_cast<size_t>(width_) + c.x;
    uint64_t& word = bits_[bit / 64];
    const uint64_t mask = uint64_t{1} << (bit % 64);
    if (word & mask) return false;
    word |= mask;
    taken_.push_back(c);
    return true;
}

void SquareBatch::Add(double x, double y) {
    const DevicePoint c = ps_.ToDevice(x, y);
    if (Take(c)) rects_.push_back(SquareAt(c, hx_, hy_));
}

void SquareBatch::Draw(Canvas& s) {
    s.Rectangles(rects_.data(), static_cast<int>(rects_.size()));
    rects_.clear();
    ClearTaken();
}

void SquareBatch::ClearTaken() {
    // Only the pixels taken are cleared: the next layer starts on an empty surface.
    for (const DevicePoint c : taken_) {
        const size_t bit = static_cast<size_t>(c.y) * static_cast<size_t>(width_) + c.x;
        bits_[bit / 64] &= ~(uint64_t{1} << (bit % 64));
    }
    taken_.clear();
}

}  // namespace vp
