// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/scenery/bgl_test_support.h"

#include "scenery/bgl/library_objects.h"
#include "scenery/bgl/opcode_rules.h"

namespace vp::bgltest {

// One list for the whole test process: it keeps what the last walk recorded until
// RecordingHandlers clears it, so a reference into it does not outlive the next clear.
std::vector<SeenCommand>& Seen() {
    static std::vector<SeenCommand> seen;
    return seen;
}

namespace {

// Frame, colour state and depth are stored at the moment of the command, because the walk goes on
// changing them.
void Record(const SceneryCommand& c, SceneryWalk& walk) {
    Seen().push_back({c.Opcode, c.Pos, c.Length, walk.Frame, walk.File.Code, walk.Depth,
                      walk.File.Library && IsWaterTexture(*walk.File.Library, 0)});
}

}  // namespace

// Clears the list as well, so call it right before each walk.
SceneryCodeHandlers RecordingHandlers() {
    Seen().clear();
    SceneryCodeHandlers h;
    for (int op = 0; op <= kLastHandledOpcode; ++op)
        if (OpcodeRuleOf(static_cast<uint16_t>(op)) == OpcodeRule::Geometry)
            h.ByOpcode[op] = Record;
    return h;
}

Bytes FileWithCode(const Bytes& code, int objectType) {
    bglbuild::BandSpec band;
    band.Objects.push_back({objectType, 2, code, std::nullopt});
    return bglbuild::BglFileBuilder()
        .SetSection(bglbuild::kObjects, bglbuild::BuildObjectSection({band}))
        .Build();
}

}  // namespace vp::bgltest
