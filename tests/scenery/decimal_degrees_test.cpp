// SPDX-License-Identifier: GPL-3.0-or-later
// Positions in the scenery windows follow the pilot's coordinate format (LatLonMinDegree):
// degrees and minutes, or decimal degrees. Each window's texts in both modes: the quick
// finder's band and View Coverage boxes, the exclusion list and the new-exclusion dialog, the
// ground-surface list.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "core/areas/area_file.h"
#include "scenery/areas/exclusion_editor.h"
#include "scenery/ui/exclusion_editor_window.h"
#include "scenery/ui/quick_finder_window.h"
#include "scenery/ui/surface_editor_window.h"
#include "tests/scenery/area_window_fixtures.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// Opens each scenery window once per coordinate format and compares the displayed positions with
// literal texts. The format is a flag on the recording host and is set before the window is built,
// so every pass uses a fresh window. The literals are written out, not taken from the formatting
// functions, so a change in those functions shows up here as well. The home folder, area list and
// record tables come from the shared fixture, and the host is tied to that same fixture.
struct DecimalDegrees : ::testing::Test, test::AreaHomeFixture {
    ScopedScriptedMessages messages;
    test::RecordingHost host{*this};
    fs::path scenery;
    void SetUp() override {
        testing::EnsureQtApplication();
        scenery = Folder("Scenery");
    }
};

// Screen text of the program's 8-bit texts written here in UTF-8.
QString Utf8(const char* text) {
    // The degree sign takes two bytes in UTF-8; read as Latin-1 it would become two characters and
    // no comparison would match.
    return QString::fromUtf8(text);
}

TEST_F(DecimalDegrees, QuickFinderBandAndViewCoverage) {
    // Bounds the file's units hold exactly.
    bglbuild::BglFileBuilder().Bounds(54, 45, 45, 0).WriteTo(scenery / "A.BGL");
    // The same values in both forms: 47.125 degrees is 47 degrees and 0.125 x 60 = 7.5 minutes.
    // The decimal form drops trailing zeros but keeps one digit after the point, as in 54.0.
    const struct {
        bool degreesAndMinutes;
        const char *ns, *we, *fileNs, *fileWe;
    } cases[] = {
        {true, "(N50°30.0, N47°07.5)", "(E008°15.0, E009°45.0)", "(N54°00.0, N45°00.0)",
         "(E000°00.0, E045°00.0)"},
        {false, "(N50.5°, N47.125°)", "(E008.25°, E009.75°)", "(N54.0°, N45.0°)",
         "(E000.0°, E045.0°)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degreesAndMinutes);
        host.degreesAndMinutes = c.degreesAndMinutes;
        // New in each pass, so the file selected in the first pass is not carried into the second.
        QuickFinderShared shared;
        FShowBGLCoverage w(shared, host, scenery.string(), "*.BGL");
        // A coarse map: no seconds.
        host.zoom = 100;
        host.bandShown = true;
        // West, north, east, south: the band starts at its north-west corner.
        host.band = {8.25f, 50.5f, 9.75f, 47.125f};
        w.TAB_Mode->setCurrentIndex(kFinderTabSearch);
        w.C_GetBounds->click();
        // Boxes 1 and 3 show the band of the search tab, boxes 0 and 2 further down the bounds of
        // the file chosen in the view tab.
        EXPECT_EQ(w.T_Border[1]->text(), Utf8(c.ns));
        EXPECT_EQ(w.T_Border[3]->text(), Utf8(c.we));
        ASSERT_EQ(w.File1->count(), 1);
        // C_Add takes the files selected in File1 over into L_Sel, which the view tab reads;
        // without this step row 0 there would not exist.
        w.File1->item(0)->setSelected(true);
        w.C_Add->click();
        w.TAB_Mode->setCurrentIndex(kFinderTabView);
        w.L_Sel->setCurrentRow(0);
        EXPECT_EQ(w.T_Border[0]->text(), Utf8(c.fileNs));
        EXPECT_EQ(w.T_Border[2]->text(), Utf8(c.fileWe));
    }
}

TEST_F(DecimalDegrees, ExclusionListAndNewExclusionDialog) {
    ExclusionRecord e;
    // The list shows the centre, not a corner: longitude (8 + 10) / 2 = 9 and latitude (50 + 51) /
    // 2 = 50.5.
    e.Rect = {8, 50, 10, 51};
    e.Kinds = 1;
    tables.ExclusionTable.push_back(e);
    ExclusionRecord pending;
    // The dialog's labels take the corners in the record's order: X1 with Y1, then X2 with Y2.
    pending.Rect = {8.25f, 47.125f, 9.75f, 50.5f};
    const struct {
        bool degreesAndMinutes;
        const char *lon, *lat, *leftUpper, *rightBottom;
    } cases[] = {
        {true, "E009°00'00.0", "N50°30'00.0", "E008°15'00.0 - N47°07'30.0",
         "E009°45'00.0 - N50°30'00.0"},
        {false, "E009.0°", "N50.5°", "E008.25° - N47.125°", "E009.75° - N50.5°"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degreesAndMinutes);
        host.degreesAndMinutes = c.degreesAndMinutes;
        FExclEdit w(host, areas, tables);
        ASSERT_EQ(w.LV_Excl->topLevelItemCount(), 1);
        EXPECT_EQ(w.LV_Excl->topLevelItem(0)->text(kExclColumnLon), Utf8(c.lon));
        EXPECT_EQ(w.LV_Excl->topLevelItem(0)->text(kExclColumnLat), Utf8(c.lat));
        FExclAdd d(host, areas, pending);
        EXPECT_EQ(d.LAB_PosLU->text(), Utf8(c.leftUpper));
        EXPECT_EQ(d.LAB_PosRB->text(), Utf8(c.rightBottom));
    }
}

TEST_F(DecimalDegrees, GroundSurfaceList) {
    // A fatal failure inside a helper only leaves the helper; this wrapper also stops the test.
    ASSERT_NO_FATAL_FAILURE(LoadFieldWithOneSurface(scenery));
    const struct {
        bool degreesAndMinutes;
        // 0.0005 degrees x 3600 = 1.8 seconds, so both texts name the same point.
        const char* centre;
    } cases[] = {
        {true, "(E000°00'01.8,N00°00'01.8)"},
        {false, "(E000.0005°,N00.0005°)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degreesAndMinutes);
        host.degreesAndMinutes = c.degreesAndMinutes;
        FSrfcEdit w(host, home.path(), areas, tables, scan, options.KeepFlags);
        ASSERT_EQ(w.L_Srfc->count(), 1);
        // Only the end of the line is the position; what stands before it is not checked here.
        EXPECT_TRUE(w.L_Srfc->item(0)->text().endsWith(Utf8(c.centre)))
            << w.L_Srfc->item(0)->text().toStdString();
        w.C_Cancel->click();
    }
}

}  // namespace
}  // namespace vp
