// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/bglbuilder/bgl_runway_list.h"

#include <cmath>

namespace vp::bglbuild {

std::array<uint8_t, 2> EncodeBcdMhz(double mhz) {
    // Rounding keeps a product just below a whole number from losing its last digit. 110.35 gives
    // 1035, stored low pair first as 35 10. A frequency of 0 gives -10000, whose last four digits
    // are 0, so both bytes are 0.
    const int v = static_cast<int>(std::lround((mhz - 100) * 100));
    const int d[4] = {v / 1000 % 10, v / 100 % 10, v / 10 % 10, v % 10};
    return {static_cast<uint8_t>(d[2] << 4 | d[3]), static_cast<uint8_t>(d[0] << 4 | d[1])};
}

std::array<uint8_t, 4> EncodeBcd4(double value) {
    // Eight decimal digits, four of them behind the point, lowest pair first: 118.3 becomes
    // 1183000 and the bytes 00 30 18 01. Digits from 10000 upwards are lost.
    long long v = std::llround(value * 10000);
    std::array<uint8_t, 4> out{};
    for (int k = 0; k < 4; ++k) {
        const int lo = static_cast<int>(v % 10);
        v /= 10;
        const int hi = static_cast<int>(v % 10);
        v /= 10;
        out[k] = static_cast<uint8_t>(hi << 4 | lo);
    }
    return out;
}

std::array<double, 2> StepAlongCourse(double lat, double lon, double course, double metres) {
    constexpr double kRadius = 6367311.808277038;
    constexpr double kRad = 3.14159265358979323846 / 180;
    const double north = metres * std::cos(course * kRad), east = metres * std::sin(course * kRad);
    // The east distance is turned into degrees at the latitude halfway along the step, where a
    // degree of longitude is shorter by the cosine. At 60 degrees the same distance covers twice
    // the degrees. Near the poles the cosine nears 0, and the longitude is not wrapped at 180.
    const double midLat = lat + north / kRadius / kRad / 2;
    return {lat + north / kRadius / kRad, lon + east / (kRadius * std::cos(midLat * kRad)) / kRad};
}

std::array<RunwayListRecordSpec, 2> RunwayListEnds(double centreLat, double centreLon,
                                                   double heading, double lengthMetres,
                                                   const std::string& text0,
                                                   const std::string& text1) {
    std::array<RunwayListRecordSpec, 2> ends;
    const double back = std::fmod(heading + 180, 360);
    const double headings[2] = {heading, back};
    const std::string* texts[2] = {&text0, &text1};
    for (int k = 0; k < 2; ++k) {
        // End k lies half the length behind the centre, as seen along its own heading.
        const auto p = StepAlongCourse(centreLat, centreLon, headings[1 - k], lengthMetres / 2);
        RunwayListRecordSpec& r = ends[static_cast<size_t>(k)];
        r.Lat = p[0];
        r.Lon = p[1];
        r.Heading = headings[k];
        r.IlsCourse = headings[k];
        r.Text = *texts[k];
    }
    return ends;
}

Bytes BuildRunwayListSection(const std::vector<RunwayListEntrySpec>& entries) {
    // The entries come before the lists but hold their offsets, so their size is summed up first:
    // 8 bytes plus the city name each, and the closing byte. One entry with a 6-letter city gives
    // 15, where its list starts.
    size_t headBytes = 1;
    for (const auto& e : entries) headBytes += 8 + e.City.size();
    ByteWriter lists;
    std::vector<uint32_t> listOffsets;
    for (const auto& e : entries) {
        if (e.Records.empty()) {
            // Keeps listOffsets in step with entries; 0 stands for no list.
            listOffsets.push_back(0);
            continue;
        }
        listOffsets.push_back(static_cast<uint32_t>(headBytes + lists.Size()));
        for (const auto& r : e.Records) {
            // 28 is the fixed part with type, length word and the text's NUL. A stated Length
            // changes this word but not the bytes written.
            lists.U8(3).U16(r.Length.value_or(static_cast<int>(28 + r.Text.size())));
            lists.Raw(EncodeCoord32(r.Lat, true)).Raw(EncodeCoord32(r.Lon, false));
            lists.U8(0).I16(r.Elevation).U8(0).U16(EncodeHeading(r.Heading));
            lists.Raw(EncodeBcdMhz(r.AtisMhz))
                .Raw(EncodeBcdMhz(r.IlsMhz))
                .U16(EncodeHeading(r.IlsCourse));
            lists.Zeros(4).Raw(r.Text).U8(0);
        }
        lists.U8(0);
    }
    ByteWriter out;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        // A stated Size does not move anything either, because the offsets were computed from the
        // real city length.
        out.U8(1).U16(e.Size.value_or(static_cast<int>(8 + e.City.size()))).U32(listOffsets[i]);
        out.Raw(e.City).U8(0);
    }
    out.U8(0);
    // The lists must begin exactly headBytes from the start, so any field added to an entry has to
    // be counted there too.
    out.Raw(lists.Data());
    return out.Take();
}

}  // namespace vp::bglbuild
