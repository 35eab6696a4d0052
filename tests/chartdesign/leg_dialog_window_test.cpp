// SPDX-License-Identifier: GPL-3.0-or-later
// The leg dialogs on the screen (offscreen): each tab's ident, name and name list sit in an
// "Identification" frame; the runway, entry and branch combos stay outside it.
#include <gtest/gtest.h>

#include <QGroupBox>

#include "chartdesign/ui/leg_dialogs.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

// Checks, on dialogs built from default leg values and a default chart, which named widgets lie in
// a titled group box and which lie outside it. Each test builds one dialog and hands it, with a
// table of these rows, to ExpectFrames, which finds frames and widgets by object name, so a
// renamed widget fails the test.
struct FrameCase {
    const char* frame;
    std::vector<const char*> inside, outside;
};

// A failed ASSERT returns from this helper only: the remaining frames go unchecked while the
// calling test runs on.
void ExpectFrames(const QDialog& dialog, const std::vector<FrameCase>& cases) {
    for (const FrameCase& k : cases) {
        auto* frame = dialog.findChild<QGroupBox*>(k.frame);
        ASSERT_NE(frame, nullptr) << k.frame;
        EXPECT_EQ(frame->title(), "Identification") << k.frame;
        for (const char* name : k.inside) {
            auto* w = dialog.findChild<QWidget*>(name);
            ASSERT_NE(w, nullptr) << name;
            // isAncestorOf also accepts a widget nested deeper, so a container between frame and
            // field does no harm.
            EXPECT_TRUE(frame->isAncestorOf(w)) << name << " in " << k.frame;
        }
        for (const char* name : k.outside) {
            auto* w = dialog.findChild<QWidget*>(name);
            // An outside widget has to exist too: a lookup that finds nothing proves nothing about
            // where it sits.
            ASSERT_NE(w, nullptr) << name;
            EXPECT_FALSE(frame->isAncestorOf(w)) << name << " outside " << k.frame;
        }
    }
}

TEST(LegDialogWindow, SidTabsFrameTheIdentification) {
    // Qt needs its application object before the first widget is constructed.
    testing::EnsureQtApplication();
    SidLegValues values;
    const Chart chart;
    const SidLegDialogWindow dialog(values, chart);
    ExpectFrames(dialog,
                 {{"F_NameRWY", {"T_IdRWY", "T_NameRWY"}, {"CB_Rwy", "CB_SIDEntry"}},
                  {"Frame1",
                   {"T_Id", "T_Name", "OPT_SIDorTrans(0)", "OPT_SIDorTrans(1)", "CB_NameTrans"},
                   {"CB_SIDExit"}}});
}

TEST(LegDialogWindow, StarTabsAndMainFrameFrameTheIdentification) {
    testing::EnsureQtApplication();
    StarLegValues values;
    const Chart chart;
    const StarLegDialogWindow dialog(values, chart);
    ExpectFrames(dialog,
                 {{"F_NameRWY", {"T_IdTrans", "T_NameTrans", "CB_TransName"}, {"CB_STAREntry"}},
                  {"Frame1", {"T_IdVia", "T_NameVia", "CB_ViaName"}, {"CB_STARExit"}},
                  {"F_STARMain", {"T_NameMain", "T_IdMain", "CB_NameMain"}, {}}});
}

}  // namespace
}  // namespace vp
