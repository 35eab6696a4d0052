// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture plan with its targets in a temporary home folder, and the file texts.
#pragma once

#include <string>

#include "output/plan_file_inputs.h"
#include "platform/message_service.h"
#include "tools/planfilefixtures/plan_file_fixture.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {

struct PlanFileScene {
    testing::TempFolder Home;
    planfiles::PlanFileFixture F = planfiles::BuildPlanFileFixture();
    PlanFileTargets T;
    ScriptedMessages Messages;

    PlanFileScene() {
        T.HomeFolder = Home.str();
        T.OwnFileName = "LSZHEDDM";
        T.Fs2000Folder = Home.MakeFolder("Pilots").string();
        SetMessageService(&Messages);
    }
    ~PlanFileScene() { SetMessageService(nullptr); }

    PlanFileData Data() const {
        return {F.Plan, F.PlanChart, F.Rows, F.Navaids, T, &F.Intersections};
    }
};

inline std::string ExpectedPlanFile(const std::string& name) {
    return testing::ReadText(std::string(VP_TEST_DATA_DIR) + "/planfiles/" + name);
}

// The lines of a CR LF text (without their line ends).
inline std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

}  // namespace vp
