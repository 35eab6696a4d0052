// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/bgl/exclusion_section.h"

namespace vp {

void ReadExclusionSection(BglFileContext& file, int64_t sectionOffset) {
    constexpr int kRectangle = 19, kSkipped = 13;
    const ByteView& f = file.File;
    for (int64_t p = sectionOffset + 1; f.Has(p, 1);) {
        const uint8_t type = f.At(p);
        if (type == 4) {
            p += kSkipped;
            continue;
        }
        if (type != 3) return;  // the end record
        if (!f.Has(p, kRectangle)) break;
        ExclusionRecord& e = file.Tables.ExclusionTable.emplace_back();
        e.Kinds = static_cast<int16_t>(ReadWordAt(f, p + 1));
        // Latitudes are signed metres in 24.8 form: half the latitude units.
        e.Rect.Y2 = static_cast<float>(ReadBglCoordSigned32(f.Field(p + 3, 4), true) / 2);
        e.Rect.Y1 = static_cast<float>(ReadBglCoordSigned32(f.Field(p + 7, 4), true) / 2);
        e.Rect.X2 = static_cast<float>(ReadBglCoord32(f.Field(p + 11, 4), false));
        e.Rect.X1 = static_cast<float>(ReadBglCoord32(f.Field(p + 15, 4), false));
        e.AreaId = file.AreaId;
        e.FileIndex = file.FileIndex;
        p += kRectangle;
    }
    // The file ended before the section's end record: it was cut short.
    file.Damaged = true;
}

}  // namespace vp
