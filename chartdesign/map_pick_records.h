// SPDX-License-Identifier: GPL-3.0-or-later
// The records a map pick sees, one visit per table in search order, with the position the
// pick measures (intersections moved into 0..360 while the map is centred on the date line).
#pragma once

#include <cstdint>

#include "chartdesign/map_pick.h"
#include "mainwindow/map/object_id.h"

namespace vp {

inline ObjectKind ObjectKindOf(PickTable t) {
    static constexpr ObjectKind kKinds[] = {
        ObjectKind::Ndb,    ObjectKind::Vor,    ObjectKind::Ils,         ObjectKind::Airport,
        ObjectKind::Runway, ObjectKind::Marker, ObjectKind::Intersection};
    return kKinds[static_cast<int>(t)];
}

// Intersections of this kind stand at a navaid; the pick skips them unless they are shown.
inline constexpr uint8_t kIntersectionAtNavaid = 4;

// f(index, lon, lat, atNavaid) for every record of the table whose index has an ObjectId.
template <typename F>
void ForEachPickRecord(const MapPickTables& t, PickTable table, F&& f) {
    auto each = [&](const auto& records) {
        const int32_t last = std::min<int32_t>(records.UpperBound(), kMaxObjectIndex);
        for (int32_t i = 1; i <= last; ++i)
            f(i, static_cast<float>(records[i].Lon), static_cast<float>(records[i].Lat), false);
    };
    switch (table) {
        case PickTable::Ndb:
            return each(t.Scenery.NdbTable);
        case PickTable::Vor:
            return each(t.Scenery.VorTable);
        case PickTable::Ils:
            return each(t.Scenery.IlsTable);
        case PickTable::Airport:
            return each(t.Scenery.AirportTable);
        case PickTable::Runway:
            return each(t.Scenery.RunwayTable);
        case PickTable::Marker:
            return each(t.Scenery.MarkerTable);
        case PickTable::Intersection: {
            const auto& records = t.Intersections.Records;
            const int32_t last = std::min<int32_t>(records.UpperBound(), kMaxObjectIndex);
            for (int32_t i = 1; i <= last; ++i) {
                float lon = records[i].Lon;
                if (t.DateLineMode && lon < 0) lon += 360;
                f(i, lon, records[i].Lat, records[i].Kind == kIntersectionAtNavaid);
            }
            return;
        }
        case PickTable::Count:
            return;
    }
}

}  // namespace vp
