// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/bglbuilder/bgl_facility.h"

#include <cmath>

#include "tools/bglbuilder/bgl_builder.h"
#include "tools/bglbuilder/bgl_runway_list.h"

namespace vp::bglbuild {

namespace {

// Data (from +8) with the position at +12 and +20.
ByteWriter PositionData(double lat, double lon) {
    // Because a subrecord's type and size take its first 8 bytes, data offsets 4 and 12 become +12
    // and +20. The 16 bytes returned here are the common start to which the runway and length
    // check append.
    ByteWriter w;
    w.Zeros(4).Raw(EncodeLat32(lat)).Zeros(4).Raw(EncodeCoord32(lon, false));
    return w;
}

}  // namespace

FacilitySubrecord FacilityPosition(double lat, double lon) {
    return {0x10001, PositionData(lat, lon).Take(), {}};
}

FacilitySubrecord FacilityRunway(const FacilityRunwaySpec& r) {
    ByteWriter w = PositionData(r.Lat, r.Lon);
    // The fields land at elevation +28, heading +32, length +40, width +44, side +48, number +52
    // and surface +56, so the data is 52 bytes long.
    w.Zeros(4).I16(r.Elevation).Zeros(2);
    // A full turn is 2^32 units: 90 degrees gives 0x40000000. Rounding to 64 bits first lets 360
    // wrap to 0 and -90 to 0xC0000000.
    w.U32(static_cast<uint32_t>(std::llround(r.Heading * 11930464.711081984)));
    w.Zeros(4).I16(r.Length).Zeros(2).I16(r.Width).Zeros(2);
    w.I32(r.Side).I32(r.Number).I32(r.SurfaceCode);
    return {0x10002, w.Take(), {}};
}

FacilitySubrecord FacilityLengthCheck(double lat, double lon, int32_t side) {
    ByteWriter w = PositionData(lat, lon);
    w.Zeros(16).I32(side);
    return {0x10005, w.Take(), {}};
}

FacilitySubrecord FacilityIcao(const std::string& icao) {
    ByteWriter w;
    w.Raw(icao).U8(0);
    return {0x10006, w.Take(), {}};
}

FacilitySubrecord FacilityFrequency(double mhz, int32_t kind) {
    ByteWriter w;
    w.Raw(EncodeBcd4(mhz)).I32(kind);
    return {0x20001, w.Take(), {}};
}

Bytes BuildFacilityFile(const std::vector<FacilityHeadSpec>& heads, int32_t n,
                        BglFileBuilder header) {
    ByteWriter out;
    out.Raw(header.FacilityMarker().Build());
    // The first head's offset stands behind n dwords: for n = 1 at 0xA0, so the chains start at
    // 0xA4. n is stored as given and may differ from the number of heads. The header must not
    // reach past headTable + 4, because the padding is an unsigned difference.
    const size_t headTable = 0x9C + 4 * static_cast<size_t>(n);
    out.Zeros(headTable + 4 - out.Size());
    out.PatchU32(0x94, static_cast<uint32_t>(n));
    // Subrecord chains first: they must lie before the first head.
    std::vector<std::vector<uint32_t>> chainAt(heads.size());
    for (size_t h = 0; h < heads.size(); ++h) {
        for (const auto& rec : heads[h].Records) {
            // Noted before the optional type-1 block, so a record's chain offset points at that
            // block when there is one.
            chainAt[h].push_back(static_cast<uint32_t>(out.Size()));
            if (rec.LeadingTypeOne) out.U32(1).Zeros(12);
            for (const auto& s : rec.Chain) {
                out.U32(s.Type)
                    .I32(s.Size.value_or(static_cast<int32_t>(s.Data.size())))
                    .Raw(s.Data);
            }
            out.U32(0).U32(0);
        }
    }
    // The table gets the offset of the first head; further heads follow directly behind it.
    out.PatchU32(headTable, static_cast<uint32_t>(out.Size()));
    for (size_t h = 0; h < heads.size(); ++h) {
        ByteWriter records;
        for (size_t r = 0; r < heads[h].Records.size(); ++r) {
            const auto& rec = heads[h].Records[r];
            // The size counts what follows the size dword: kind, subkind and chain offset (8), the
            // text and its NUL. A 4-character text gives 13 in a record of 21 bytes.
            records.Zeros(4).I32(static_cast<int32_t>(8 + rec.Text.size() + 1));
            records.U16(rec.Kind).U16(rec.Subkind).U32(chainAt[h][r]).Raw(rec.Text).U8(0);
        }
        const bool chained = heads[h].Chained;
        out.U16(chained ? 1 : 0)
            .U16(chained ? 3 : 0)
            .I32(static_cast<int32_t>(16 + records.Size()));
        // Id, 8 zeros and the record count are the 16 bytes added to the head's size above. The
        // records are built in their own writer because that size precedes them.
        out.U32(heads[h].Id).Zeros(8).I32(static_cast<int32_t>(heads[h].Records.size()));
        out.Raw(records.Data());
    }
    out.Zeros(24);
    return out.Take();
}

}  // namespace vp::bglbuild
