// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/bgl/scenery_code_handlers.h"

namespace vp {

namespace {

SceneryCodeHandlers MakeDefaultHandlers() {
    SceneryCodeHandlers h;
    // Geometry commands and the runway-list and facility sections register here, e.g.
    // h.ByOpcode[0x42] = HandleRunwayCommand; h.RunwayList = ReadRunwayListSection;
    return h;
}

}  // namespace

const SceneryCodeHandlers& DefaultSceneryCodeHandlers() {
    static const SceneryCodeHandlers handlers = MakeDefaultHandlers();
    return handlers;
}

}  // namespace vp
