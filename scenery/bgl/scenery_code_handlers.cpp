// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/bgl/scenery_code_handlers.h"

#include "scenery/bgl/facility_section.h"
#include "scenery/bgl/runway_list_section.h"

namespace vp {

namespace {

SceneryCodeHandlers MakeDefaultHandlers() {
    SceneryCodeHandlers h;
    h.RunwayList = ReadRunwayListSection;
    h.Facility = ReadFacilitySectionOfFile;
    return h;
}

}  // namespace

const SceneryCodeHandlers& DefaultSceneryCodeHandlers() {
    static const SceneryCodeHandlers handlers = MakeDefaultHandlers();
    return handlers;
}

}  // namespace vp
