// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/bgl/scenery_code_handlers.h"

#include <array>

#include "scenery/bgl/facility_section.h"
#include "scenery/bgl/ribbon_commands.h"
#include "scenery/bgl/runway_command.h"
#include "scenery/bgl/runway_list_section.h"
#include "scenery/bgl/surface_commands.h"
#include "scenery/bgl/water_grids.h"

namespace vp {

namespace {

// Which handler reads each geometry opcode (a 0 ends an opcode list).
struct HandlerOpcodes {
    SceneryCodeHandler handler;
    // Shorter rows are filled up with zeros. The longest rows use all nine places, so a tenth
    // opcode needs a larger array.
    std::array<uint16_t, 9> opcodes;
};
// Each opcode is used as an index into ByOpcode and must not exceed kLastHandledOpcode. If an
// opcode stood in two rows, the later row would win.
constexpr HandlerOpcodes kGeometryHandlers[] = {
    {HandleRunwayCommand, {0x42, 0x44, 0xAA}},
    {HandleVertexList, {0x0E, 0x1A, 0x29}},
    {HandleVertexRow, {0x31}},
    {HandleSurfaceBegin, {0x05}},
    {HandleSurfacePoint, {0x0F, 0x10}},
    {HandleSurfaceClose, {0x08}},
    {HandlePolygonSurface, {0x62, 0x27, 0x2A, 0x3E, 0x60, 0x20, 0x7A, 0x1D, 0x7B}},
    {HandleBuilding, {0x49, 0x64, 0xA0}},
    {HandleRibbonCommand, {0x6E, 0x6F, 0x69, 0x6A, 0x78, 0x6B, 0x6C, 0x79, 0xA8}},
    {HandleWaterGrid, {0xA3}},
    {HandleWaterGroup, {0xA5}},
};

SceneryCodeHandlers MakeDefaultHandlers() {
    SceneryCodeHandlers h;
    // Spreads the rows into the table the walker indexes by opcode; opcodes without a row keep
    // their empty entry.
    for (const HandlerOpcodes& entry : kGeometryHandlers)
        for (uint16_t op : entry.opcodes)
            if (op != 0) h.ByOpcode[op] = entry.handler;
    h.RunwayList = ReadRunwayListSection;
    h.Facility = ReadFacilitySectionOfFile;
    return h;
}

}  // namespace

const SceneryCodeHandlers& DefaultSceneryCodeHandlers() {
    // Built on the first call and then shared, so the returned reference stays valid until the
    // program ends.
    static const SceneryCodeHandlers handlers = MakeDefaultHandlers();
    return handlers;
}

}  // namespace vp
