// SPDX-License-Identifier: GPL-3.0-or-later
// The detail lines of one map object (airway, intersection, airport, runway, ILS, VOR, NDB,
// marker) as the detail window shows them, and the small texts they are built from.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/areas/scenery_area.h"
#include "core/magvar/mag_var.h"
#include "core/records/scenery_tables.h"
#include "core/world/world_data.h"

namespace vp {

// Everything the detail texts read.
struct ObjectDetailSources {
    const SceneryTables& Scenery;
    const WorldData& World;
    const AreaState& Areas;
    const MagVarGrid& MagVar;
    const std::array<std::string, 13>& ComTypeNames;
    bool DegreesAndMinutes = true;
};

// One line of the list; Segment is the airway segment a line describes (item data), else 0.
struct DetailLine {
    std::string Text;
    int32_t Segment = 0;

    bool operator==(const DetailLine&) const = default;
};

struct ObjectDetailText {
    std::string IdText;       // the id as the hidden box holds it (leading blank when positive)
    bool HasCaption = false;  // false: the window keeps its caption
    std::string Caption;
    std::vector<DetailLine> Lines;
};

// The id's lines and caption; an unknown id gives no lines and no caption.
ObjectDetailText FillObjectDetails(const ObjectDetailSources& src, int32_t id);

// The frequencies of one kind in the record's order, "000.00" each, two blanks between.
std::string AirportFrequencyList(const AirportRecord& airport, int32_t kind);
// The scenery-source words of the bits, or the number with its leading blank when none is set.
std::string AirportFacilityText(int32_t sourceBits);
// Area, file and folder lines of an object's origin. A file index the area does not hold (the
// area was edited since) leaves the file lines out.
void ListSceneryOrigin(std::vector<DetailLine>& lines, const std::string& prefix,
                       const AreaState& areas, int32_t areaId, int32_t fileIndex, bool withFile);

// A number as the platform's Str writes it: a leading blank unless negative.
std::string StrOf(long long value);

}  // namespace vp
