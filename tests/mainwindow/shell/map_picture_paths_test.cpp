// SPDX-License-Identifier: GPL-3.0-or-later
// The map picture's folder is named by its full path as this system writes it.
#include <gtest/gtest.h>

#include "mainwindow/shell/map_picture.h"
#include "platform/message_service.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

TEST(MessagePaths, MapPictureFolderThatCannotBeCreatedIsNamedNatively) {
    testing::TempFolder dir;
    dir.Write("sim", "a file where the simulator folder should be");
    ScopedScriptedMessages messages;
    CoreState core;
    core.SimulatorFolder = dir.path().string() + "\\sim";
    core.DeveloperChartFolder = "Charts";
    EXPECT_FALSE(PrepareMapPictureFile(core).has_value());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text.rfind("Error: Folder '" +
                                                 (dir.path() / "sim" / "Charts").string() +
                                                 "' could not be created !\r\nReason: ",
                                             0),
              0u);
}

}  // namespace
}  // namespace vp
