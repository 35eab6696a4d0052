// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/map/object_position.h"

#include "mainwindow/map/object_id.h"

namespace vp {

namespace {

// Finds the position of a map object from its id and centres the view on it. ObjectPosition
// decodes the id and reads the record through RecordAt, which gives a default point when the index
// lies past the table; airways take their position from the intersections their segments join.
template <typename Table>
GeoPoint RecordAt(const Table& table, int32_t index) {
    if (index > table.UpperBound()) return {};
    return {static_cast<float>(table[index].Lon), static_cast<float>(table[index].Lat)};
}

GeoPoint AirwayPosition(const WorldData& world, int32_t airway, int32_t segment) {
    const auto& segments = world.AirwaySegmentTable;
    const auto& points = world.Intersections.Records;
    if (segment < 1) {
        // With no segment chosen, the search runs from the end, so the airway's last segment in
        // the table supplies the point, namely its FromPoint.
        for (int32_t i = segments.UpperBound(); i >= 1; --i)
            if (segments[i].Airway == airway) return RecordAt(points, segments[i].FromPoint);
        return {};
    }
    if (segment > segments.UpperBound()) return {};
    const GeoPoint a = RecordAt(points, segments[segment].FromPoint);
    const GeoPoint b = RecordAt(points, segments[segment].ToPoint);
    // A chosen segment is centred on the middle of its end points: latitudes 50 and 52 give 51.
    return {(a.Lon + b.Lon) / 2, (a.Lat + b.Lat) / 2};
}

}  // namespace

GeoPoint ObjectPosition(const SceneryTables& scenery, const WorldData& world, int32_t id,
                        int32_t segment) {
    const ObjectRef ref = DecodeObjectId(id);
    switch (ref.Kind) {
        case ObjectKind::Airway:
            return AirwayPosition(world, ref.Index, segment);
        case ObjectKind::Intersection: {
            // Intersections keep -180..180; the map may be centred on the date line.
            GeoPoint p = RecordAt(world.Intersections.Records, ref.Index);
            p.Lon = static_cast<float>(WrapLonForView(p.Lon));
            return p;
        }
        case ObjectKind::Marker:
            return RecordAt(scenery.MarkerTable, ref.Index);
        case ObjectKind::Runway:
            return RecordAt(scenery.RunwayTable, ref.Index);
        case ObjectKind::Airport:
            return RecordAt(scenery.AirportTable, ref.Index);
        case ObjectKind::Ils:
            return RecordAt(scenery.IlsTable, ref.Index);
        case ObjectKind::Vor:
            return RecordAt(scenery.VorTable, ref.Index);
        case ObjectKind::Ndb:
            return RecordAt(scenery.NdbTable, ref.Index);
        case ObjectKind::None:
            break;
    }
    return {};
}

void CentreMapOnObject(MapView& view, const SceneryTables& scenery, const WorldData& world,
                       int32_t id, int32_t segment) {
    const GeoPoint p = ObjectPosition(scenery, world, id, segment);
    // Only the requested centre changes and the zoom stays; ApplyMapView has to run before the
    // pane shows it. An id that names no object moves the centre to the default point.
    view.MapCentreLat = p.Lat;
    view.MapCentreLon = p.Lon;
}

}  // namespace vp
