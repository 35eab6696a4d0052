// SPDX-License-Identifier: GPL-3.0-or-later
// Runway boxes of the lowest detail level: tens of thousands over the whole world, most of them
// on the pixels of another box or of their airport's square. Only the boxes that show go to the
// surface, at once.
#include <algorithm>
#include <optional>

#include "mainwindow/map/map_painters.h"

namespace vp {

namespace {

// A rectangle as one number that orders rectangles and tells the same pixels apart from others:
// its normalized corners, 16 bits each. Coordinates beyond 16 bits give nothing.
constexpr int32_t kKeyOffset = 32768;
std::optional<uint64_t> KeyOf(const DeviceRect& r) {
    const int32_t c[4] = {std::min(r.x1, r.x2), std::min(r.y1, r.y2), std::max(r.x1, r.x2),
                          std::max(r.y1, r.y2)};
    uint64_t key = 0;
    for (int32_t v : c) {
        v += kKeyOffset;
        if (v < 0 || v > 0xFFFF) return std::nullopt;
        key = key << 16 | static_cast<uint64_t>(v);
    }
    return key;
}

DeviceRect RectOf(uint64_t key) {
    auto part = [&](int shift) {
        return static_cast<int32_t>((key >> shift) & 0xFFFF) - kKeyOffset;
    };
    return DeviceRect{part(48), part(32), part(16), part(0)};
}

// The airport squares the airport layer draws over the runways later, sorted; none when that
// layer is off or its squares are not of the runway boxes' size.
void CollectAirportSquares(MapDrawContext& ctx, float boxHalf, std::vector<uint64_t>& out) {
    out.clear();
    if (!ctx.style.Menu.Airports || AirportSquareHalf(ctx) != boxHalf) return;
    const PixelScale ps = GetPixelScale(ctx.surface);
    const float cosLat = ctx.CosLat();
    const auto& airports = ctx.scenery.AirportTable;
    for (int32_t i = 1; i <= airports.UpperBound(); ++i) {
        const AirportRecord& a = airports[i];
        if (!PointInRect(static_cast<float>(a.Lon), static_cast<float>(a.Lat), ctx.viewRect))
            continue;
        if (auto key = KeyOf(SquareAround(ps, a.Lon, a.Lat, boxHalf, boxHalf * cosLat)))
            out.push_back(*key);
    }
    std::sort(out.begin(), out.end());
}

}  // namespace

void DrawRunwayBoxes(MapDrawContext& ctx, const Table1<RunwayRecord>& runways) {
    Canvas& s = ctx.surface;
    const float sz = ctx.Mm(0.5f);
    const float cosLat = ctx.CosLat();
    auto inView = [&](const RunwayRecord& r) {
        return PointInRect(static_cast<float>(r.Lon), static_cast<float>(r.Lat), ctx.viewRect);
    };
    auto boxOf = [&](const RunwayRecord& r) {
        return s.BoxPixels(r.Lon - sz, r.Lat + sz * cosLat, r.Lon + sz, r.Lat - sz * cosLat);
    };
    auto& boxes = ctx.buffers.Boxes;
    boxes.clear();
    // A filled box hides what lies under it: each is drawn as it comes.
    const bool filled = s.GetFillStyle() != FillStyle::Transparent;
    auto& keys = ctx.buffers.BoxKeys;
    keys.clear();
    for (int32_t i = 1; i <= runways.UpperBound(); ++i) {
        const RunwayRecord& r = runways[i];
        if (!inView(r)) continue;
        if (filled) {
            s.Box(r.Lon - sz, r.Lat + sz * cosLat, r.Lon + sz, r.Lat - sz * cosLat);
            continue;
        }
        const DeviceRect box = boxOf(r);
        if (auto key = KeyOf(box))
            keys.push_back(*key);
        else
            boxes.push_back(box);
    }
    if (filled) return;
    // An outline drawn twice sets the same pixels; one under an airport square of the same
    // pixels takes the square's colour in the end.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    auto& squares = ctx.buffers.CoverKeys;
    CollectAirportSquares(ctx, sz, squares);
    size_t a = 0;
    for (const uint64_t key : keys) {
        while (a < squares.size() && squares[a] < key) ++a;
        if (a == squares.size() || squares[a] != key) boxes.push_back(RectOf(key));
    }
    s.Rectangles(boxes.data(), static_cast<int>(boxes.size()));
}

}  // namespace vp
