// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/worlddata/mwdb.h"

#include <algorithm>
#include <vector>

#include "core/world/date_line.h"

namespace vp {

namespace {

// detail code 1..5 -> rank
constexpr int32_t kRanks[6] = {1, 1, 1, 2, 3, 4};

// The unsigned casts keep a low byte of 0x80 or more from sign-extending into the high one. Bytes
// C4 FF give -60, one degree South or West.
int16_t Short(const std::string& b, size_t at) {
    return static_cast<int16_t>(static_cast<uint8_t>(b[at]) |
                                (static_cast<uint8_t>(b[at + 1]) << 8));
}

void FlushLine(std::vector<PolylinePoint>& line, Table1<PolylinePoint>& points,
               Table1<PolylineHeader>& lines, int32_t& added) {
    // A single point makes no line and is dropped.
    if (line.size() >= 2) {
        line.front().Level = 4;
        line.back().Level = 4;
        PolylineHeader h;
        // With 10 points in the table and 3 in the line, the header gets 11 to 13.
        h.FirstPoint = points.UpperBound() + 1;
        points.insert(points.end(), line.begin(), line.end());
        h.LastPoint = points.UpperBound();
        ComputePolylineBounds(points, h);
        lines.push_back(h);
        ++added;
    }
    line.clear();
}

}  // namespace

int32_t RankOfDetailCode(int code) {
    return kRanks[std::clamp(code, 0, 5)];
}

int32_t AppendPntLines(const std::string& bytes, Table1<PolylinePoint>& points,
                       Table1<PolylineHeader>& lines) {
    std::vector<PolylinePoint> line;
    int32_t added = 0;
    // An incomplete record at the end is ignored.
    for (size_t at = 0; at + 6 <= bytes.size(); at += 6) {
        const int code = Short(bytes, at);
        PolylinePoint p;
        p.Lat = Short(bytes, at + 2) / 60.0f;
        p.Lon = Short(bytes, at + 4) / 60.0f;
        if (code > 5) {
            // The point just read belongs to the new line, so the old one must be stored first.
            FlushLine(line, points, lines, added);
            p.Level = 4;
        } else {
            p.Level = RankOfDetailCode(code);
        }
        line.push_back(p);
    }
    // No start code follows the last line, so it is stored here.
    FlushLine(line, points, lines, added);
    return added;
}

}  // namespace vp
