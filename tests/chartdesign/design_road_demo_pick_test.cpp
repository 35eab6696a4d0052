// SPDX-License-Identifier: GPL-3.0-or-later
// Designing charts on the demo world as a new user does, through the menus and the map's pop-up
// of a real main window: a navaid or intersection picked from the map becomes the fix itself,
// approaches are built on the ILS of their runway where the open data puts its antenna, and a
// route is built again from a fix that already lies on an airway.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>

#include "chartdesign/design_grid.h"
#include "chartdesign/map_pick_records.h"
#include "chartdesign/ui/approach_design_window.h"
#include "chartdesign/ui/enroute_design_window.h"
#include "chartdesign/ui/terminal_design_window.h"
#include "charts/chart_pools.h"
#include "charts/ui/file_chart_dialog.h"
#include "core/geo/geodesy.h"
#include "demo_design_steps.h"
#include "demo_main_rig.h"
#include "mainwindow/map/map_popup.h"
#include "tools/designsteps/design_steps.h"

namespace vp {
namespace {

using demosteps::ClickRow;
using demosteps::CloseWithoutSaving;
using demosteps::NewApproach;
using demosteps::NewTerminalChart;
using demosteps::PickEntry;

constexpr int kNavaidsColumn = 4;

// What the map's pop-up showed for a right click.
struct PopUpSeen {
    bool Shown = false;
    std::string Headline;
    bool ItemEnabled = false;
};

// Centres the map on a point, right-clicks it on the map pane and chooses `item` from the
// pop-up (closes it when the item is disabled).
PopUpSeen RightClickAndChoose(Main& main, float lon, float lat, const char* item) {
    MainState& s = main.State();
    s.View.MapCentreLon = lon;
    s.View.MapCentreLat = lat;
    main.ApplyMapView();
    PopUpSeen seen;
    QTimer::singleShot(0, [&seen, item] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        seen.Shown = true;
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->objectName() == kPopUpHeadline) seen.Headline = a->text().toStdString();
            if (a->objectName() == item) chosen = a;
        }
        seen.ItemEnabled = chosen && chosen->isEnabled();
        if (seen.ItemEnabled)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            menu->close();
    });
    const Canvas& c = main.Map()->Canvas();
    const QPoint at(static_cast<int>(std::lround(c.PixelX(lon))),
                    static_cast<int>(std::lround(c.PixelY(lat))));
    QTest::mouseClick(main.Map(), Qt::RightButton, {}, at);
    return seen;
}

const ChartSegment& SegmentOfGridRow(DesignWindowBase& w, int32_t row) {
    const Chart& c = w.ChartOf();
    return PoolAt(c.Segments, SegmentOfRow(c, w.RowIndex(), row));
}

const VorRecord* VorNamed(const MainState& s, const std::string& ident, double nearLat) {
    for (int32_t i = 1; i <= s.Scenery.VorTable.UpperBound(); ++i) {
        const VorRecord& v = s.Scenery.VorTable[i];
        if (v.Ident == ident && std::fabs(v.Lat - nearLat) < 1) return &v;
    }
    return nullptr;
}

// "Insert Selection as new Waypoint" on a VOR after the airport row: the new fix is the VOR
// (ident, name, position) with the VOR in slot 1, its distance locked at 0.
void ExpectVorInsertedAsFix(DemoMainRig& rig, TerminalDesignWindow& w, const VorRecord& vor) {
    const int32_t rowsBefore = w.Controls().Grid.Rows();
    ClickRow(w, 1);
    const PopUpSeen seen = RightClickAndChoose(*rig.main, vor.Lon, vor.Lat, kPopUpToChart);
    ASSERT_TRUE(seen.Shown);
    EXPECT_NE(seen.Headline.find(" " + vor.Ident + " "), std::string::npos) << seen.Headline;
    ASSERT_TRUE(seen.ItemEnabled);
    ASSERT_EQ(w.Controls().Grid.Rows(), rowsBefore + 1);

    const ChartWaypoint& fix = designsteps::FixOfRow(w, 2);
    EXPECT_EQ(fix.Ident, vor.Ident);
    EXPECT_EQ(fix.Name, vor.Name);
    EXPECT_EQ(fix.NameSetByUser, kTrue);
    EXPECT_FLOAT_EQ(fix.Lon, vor.Lon);
    EXPECT_FLOAT_EQ(fix.Lat, vor.Lat);
    const ChartSegment& seg = SegmentOfGridRow(w, 2);
    const int32_t navaid = designsteps::ChartNavaidByIdent(w.ChartOf(), vor.Ident);
    ASSERT_GT(navaid, 0);
    EXPECT_EQ(seg.Navaid[0], navaid);
    EXPECT_EQ(seg.DistLocked[0], kTrue);
    EXPECT_EQ(seg.RadialLocked[0], kFalse);
    EXPECT_EQ(seg.Navaid[1], 0);
    // The grid row and the window's tabs show it.
    EXPECT_EQ(w.Controls().Grid.Text(2, 0), vor.Ident);
    EXPECT_NE(w.Controls().Grid.Text(2, kNavaidsColumn).find(vor.Ident), std::string::npos);
    EXPECT_EQ(w.findChild<QLineEdit*>("T_SelFixId")->text().toStdString(), vor.Ident);
    w.findChild<QTabWidget*>("TAB_Main")->setCurrentIndex(1);  // "Na&vaids"
    EXPECT_TRUE(w.findChild<QComboBox*>("CB_Ref(0)")
                    ->currentText()
                    .startsWith(QString::fromStdString(vor.Ident)));
    EXPECT_TRUE(w.findChild<QCheckBox*>("CHK_Dist(0)")->isChecked());
    EXPECT_FALSE(w.findChild<QCheckBox*>("CHK_Hdg(0)")->isChecked());
}

TEST(DesignRoadDemo, VorPickedFromTheMapIsInsertedAsTheFixLockedOnIt) {
    struct Case {
        const char* menuItem;
        int kind;
        const char* airportCombo;
        const char* airport;
        const char* vor;
        double vorLat;
    };
    // Taunus in a departure from Frankfurt, Zurich East in an arrival to Zurich.
    for (const Case& k : {Case{"MnuFileNewSID", kChartSid, "CB_ApDept", "EDDF", "TAU", 50.2},
                          Case{"MnuFileNewSTAR", kChartStar, "CB_ApDest", "LSZH", "ZUE", 47.6}}) {
        SCOPED_TRACE(k.vor);
        DemoMainRig rig;
        std::string error;
        ASSERT_TRUE(rig.Start(&error)) << error;
        TerminalDesignWindow* w =
            NewTerminalChart(rig, k.menuItem, k.kind, k.airportCombo, k.airport);
        ASSERT_NE(w, nullptr);
        const VorRecord* vor = VorNamed(rig.main->State(), k.vor, k.vorLat);
        ASSERT_NE(vor, nullptr);
        ExpectVorInsertedAsFix(rig, *w, *vor);
        CloseWithoutSaving(rig, w);
    }
}

TEST(DesignRoadDemo, SetWaypointPositionToAnIntersectionNamesTheFixAfterIt) {
    DemoMainRig rig;
    std::string error;
    ASSERT_TRUE(rig.Start(&error)) << error;
    Main& main = *rig.main;
    MainState& s = main.State();
    TerminalDesignWindow* sid =
        NewTerminalChart(rig, "MnuFileNewSID", kChartSid, "CB_ApDept", "EDDF");
    ASSERT_NE(sid, nullptr);
    // A fix 5 NM on with its automatic name, selected.
    ClickRow(*sid, 1);
    sid->findChild<QPushButton*>("CB_Ins")->click();
    ASSERT_EQ(sid->Controls().Grid.Rows(), 3);
    ASSERT_EQ(sid->Row(), 2);
    EXPECT_EQ(designsteps::FixOfRow(*sid, 2).NameSetByUser, kFalse);
    const std::string autoName = designsteps::FixOfRow(*sid, 2).Ident;

    // The on-airway intersection nearest to Frankfurt that stands at no navaid, shown on the map.
    const AirportRecord& eddf = s.Scenery.AirportTable[rig.AirportIndex("EDDF")];
    const IntersectionRecord* point = nullptr;
    float best = 1e9f;
    for (int32_t i = 1; i <= s.World.Intersections.Records.UpperBound(); ++i) {
        const IntersectionRecord& r = s.World.Intersections.Records[i];
        const float d =
            RhumbDistance(static_cast<float>(eddf.Lon), static_cast<float>(eddf.Lat), r.Lon, r.Lat);
        if (r.Kind < kIntersectionAtNavaid && d > 5000 && d < best) {
            best = d;
            point = &r;
        }
    }
    ASSERT_NE(point, nullptr);
    if (!s.Menus.Checked("MnuViewIntersections")) main.RunMenuItem("MnuViewIntersections");
    ASSERT_TRUE(s.Menus.Checked("MnuViewIntersections"));

    const PopUpSeen seen = RightClickAndChoose(main, point->Lon, point->Lat, kPopUpSetFixPosition);
    ASSERT_TRUE(seen.Shown);
    EXPECT_NE(seen.Headline.find(point->Name), std::string::npos) << seen.Headline;
    ASSERT_TRUE(seen.ItemEnabled);
    ASSERT_EQ(sid->Controls().Grid.Rows(), 3);
    const ChartWaypoint& fix = designsteps::FixOfRow(*sid, 2);
    EXPECT_EQ(fix.Ident, point->Name);
    EXPECT_NE(fix.Ident, autoName);
    EXPECT_EQ(fix.Name, rig.pick.Picked->Name);
    EXPECT_EQ(fix.NameSetByUser, kTrue);
    EXPECT_FLOAT_EQ(fix.Lon, point->Lon);
    EXPECT_FLOAT_EQ(fix.Lat, point->Lat);
    const ChartSegment& seg = SegmentOfGridRow(*sid, 2);
    ASSERT_GT(seg.Navaid[0], 0);
    EXPECT_EQ(sid->ChartOf().Navaids[seg.Navaid[0]].Ident, point->Name);
    EXPECT_EQ(seg.DistLocked[0], kTrue);
    EXPECT_EQ(sid->Controls().Grid.Text(2, 0), point->Name);
    EXPECT_NE(sid->Controls().Grid.Text(2, kNavaidsColumn).find(point->Name), std::string::npos);
    CloseWithoutSaving(rig, sid);
}

// ---- Approaches on the runway's ILS ----

// The chart's approach ILS ident, empty when it has none.
std::string ApproachIlsIdent(const Chart& c) {
    return InPool(c.Navaids, c.ApproachIls) ? c.Navaids[c.ApproachIls].Ident : std::string();
}

TEST(DesignRoadDemo, ZurichRunway14ApproachIsBuiltOnKlotenIlsAndNamedAfterIt) {
    DemoMainRig rig;
    std::string error;
    ASSERT_TRUE(rig.Start(&error)) << error;
    ApproachDesignWindow* w = NewApproach(rig, "LSZH", "14");
    ASSERT_NE(w, nullptr);
    const Chart& c = w->ChartOf();
    ASSERT_EQ(ApproachIlsIdent(c), "IKL");
    EXPECT_EQ(c.ApproachIlsNavaid.Ident, "IKL");
    ASSERT_EQ(c.ApproachIlsRecords.UpperBound(), 1);
    EXPECT_EQ(c.ApproachIlsRecords[1].Ident, "IKL");
    // The final approach shown: its first fix has IKL in slot 1 and a course.
    const ChartSegment& faf = SegmentOfGridRow(*w, 1);
    EXPECT_EQ(faf.Navaid[0], c.ApproachIls);
    EXPECT_EQ(w->Controls().Grid.Text(1, 1).find("N/A"), std::string::npos)
        << w->Controls().Grid.Text(1, 1);
    EXPECT_NE(w->Controls().Grid.Text(1, kNavaidsColumn).find("IKL"), std::string::npos);

    // File > Save offers the chart under the name of its approach: Kloten's ILS 14 has a DME.
    std::string offered;
    QTimer::singleShot(0, [&offered] {
        auto* dialog = dynamic_cast<FileChart*>(QApplication::activeModalWidget());
        if (!dialog) return;
        offered = dialog->T_ChartName->text().toStdString();
        dialog->C_Cancel->click();
    });
    rig.main->RunMenuItem("MnuFileSave");
    EXPECT_EQ(offered, "ILS/DME Rwy 14");
    EXPECT_TRUE(rig.messages.shown().empty());  // no question about an offset ILS
    CloseWithoutSaving(rig, w);
}

TEST(DesignRoadDemo, AirportListOfANewSidIsInAlphabeticalOrderWhateverTheCase) {
    DemoMainRig rig;
    std::string error;
    ASSERT_TRUE(rig.Start(&error)) << error;
    TerminalDesignWindow* sid =
        NewTerminalChart(rig, "MnuFileNewSID", kChartSid, "CB_ApDept", "EDDF");
    ASSERT_NE(sid, nullptr);
    auto* combo = sid->findChild<QComboBox*>("CB_ApDept");
    ASSERT_NE(combo, nullptr);
    // The demo world names some airports in capitals ("BAMBERG AAF"), most not ("Bayreuth").
    // A sorted list box folds the letters a to z to capitals and compares the bytes.
    auto folded = [](const QString& text) {
        std::string s = text.toLatin1().toStdString();
        for (char& ch : s)
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        return s;
    };
    bool capitals = false, mixed = false;
    for (int i = 0; i < combo->count(); ++i) {
        const QString text = combo->itemText(i);
        (text.left(3) == text.left(3).toUpper() ? capitals : mixed) = true;
        if (i > 0) {
            EXPECT_LE(folded(combo->itemText(i - 1)), folded(text))
                << combo->itemText(i - 1).toStdString() << " before " << text.toStdString();
        }
    }
    EXPECT_TRUE(capitals);
    EXPECT_TRUE(mixed);
    CloseWithoutSaving(rig, sid);
}

TEST(DesignRoadDemo, FinalApproachFixLiesWhereTheThreeDegreeGlideSlopeReachesItsAltitude) {
    DemoMainRig rig;
    std::string error;
    ASSERT_TRUE(rig.Start(&error)) << error;
    const double tan3 = std::tan(3.0 * M_PI / 180);
    const std::pair<const char*, const char*> cases[] = {
        {"LSZH", "14"}, {"LSZH", "16"}, {"EDDM", "26R"}, {"EDDF", "25C"}};
    for (const auto& [airport, runway] : cases) {
        SCOPED_TRACE(std::string(airport) + " " + runway);
        ApproachDesignWindow* w = NewApproach(rig, airport, runway);
        ASSERT_NE(w, nullptr);
        EXPECT_NEAR(w->ChartOf().ApproachIlsNavaid.GlideSlope, 3.0, 0.01);
        const std::vector<std::string> idents = designsteps::GridIdents(*w);
        ASSERT_GE(idents.size(), 2u);
        ASSERT_EQ(idents.front(), "FAF");
        ASSERT_EQ(idents.back(), "TCD");
        const ChartWaypoint& faf = designsteps::FixOfRow(*w, 1);
        const ChartWaypoint& tcd = designsteps::FixOfRow(*w, static_cast<int32_t>(idents.size()));
        const double out = RhumbDistance(tcd.Lon, tcd.Lat, faf.Lon, faf.Lat);
        // The fix is some 10 NM out, not hundreds of miles.
        EXPECT_NEAR(out, (faf.Altitude - tcd.Altitude) / tan3, 200);
        EXPECT_LT(out, 15 * 1852.0);
        for (size_t r = 2; r < idents.size(); ++r) {  // markers between, on the same slope
            const ChartWaypoint& m = designsteps::FixOfRow(*w, static_cast<int32_t>(r));
            const double at = RhumbDistance(tcd.Lon, tcd.Lat, m.Lon, m.Lat);
            EXPECT_LT(at, out) << m.Ident;
            EXPECT_NEAR(m.Altitude - tcd.Altitude, at * tan3, 5) << m.Ident;
        }
        CloseWithoutSaving(rig, w);
    }
}

TEST(DesignRoadDemo, EveryRunwayOfFrankfurtAndMunichGetsItsOwnIls) {
    DemoMainRig rig;
    std::string error;
    ASSERT_TRUE(rig.Start(&error)) << error;
    struct Case {
        const char* airport;
        const char* runway;
        const char* ils;
    };
    // Frankfurt's three parallel runways from both sides, and Munich 26R.
    const Case cases[] = {{"EDDF", "25C", "IFCW"}, {"EDDF", "25L", "IFSW"}, {"EDDF", "25R", "IFNW"},
                          {"EDDF", "07C", "IFCE"}, {"EDDF", "07L", "IFNE"}, {"EDDF", "07R", "IFSE"},
                          {"EDDM", "26R", "IMNW"}, {"EDDM", "08L", "IMNE"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.airport) + " " + k.runway);
        const size_t shown = rig.messages.shown().size();
        ApproachDesignWindow* w = NewApproach(rig, k.airport, k.runway);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(rig.messages.shown().size(), shown);
        const Chart& c = w->ChartOf();
        EXPECT_EQ(ApproachIlsIdent(c), k.ils);
        ASSERT_EQ(c.ApproachIlsRecords.UpperBound(), 1);
        EXPECT_EQ(c.ApproachIlsRecords[1].Ident, k.ils);
        EXPECT_EQ(SegmentOfGridRow(*w, 1).Navaid[0], c.ApproachIls);
        CloseWithoutSaving(rig, w);
    }
}

// ---- The auto-route from a fix on an airway ----

// Metres from the fix of each row to the fix of the next.
std::vector<float> LegLengths(DesignWindowBase& w) {
    std::vector<float> out;
    for (int32_t r = 1; r + 1 < w.Controls().Grid.Rows(); ++r) {
        const ChartWaypoint& a = designsteps::FixOfRow(w, r);
        const ChartWaypoint& b = designsteps::FixOfRow(w, r + 1);
        out.push_back(RhumbDistance(a.Lon, a.Lat, b.Lon, b.Lat));
    }
    return out;
}

// The kind texts of the marker fixes between the final approach fix and touchdown.
std::vector<std::string> FinalApproachMarkers(DesignWindowBase& w) {
    const std::vector<std::string> idents = designsteps::GridIdents(w);
    std::vector<std::string> kinds;
    for (size_t r = 2; r < idents.size(); ++r)
        kinds.push_back(designsteps::FixOfRow(w, static_cast<int32_t>(r)).Name);
    return kinds;
}

TEST(DesignRoadDemo, ParallelRunwaysTakeOnlyTheMarkersOfTheirOwnCentreLine) {
    DemoMainRig rig;
    std::string error;
    ASSERT_TRUE(rig.Start(&error)) << error;
    const std::string om = "Outer Marker", mm = "Middle Marker";
    struct Case {
        const char* airport;
        const char* runway;
        std::vector<std::string> markers;
    };
    // The open data puts the outer markers of 07C and 07R at one spot half way between their
    // centre lines, and those of 25C and 25L ten metres apart there: each runway takes one of
    // them, and only one. 25C has no middle marker of its own, 25R none at all.
    const Case cases[] = {{"EDDF", "07C", {om, mm}}, {"EDDF", "07R", {om, mm}},
                          {"EDDF", "25C", {om}},     {"EDDF", "25L", {om, mm}},
                          {"EDDF", "25R", {}},       {"EDDM", "08L", {om, mm}},
                          {"EDDM", "26R", {om, mm}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.airport) + " " + k.runway);
        ApproachDesignWindow* w = NewApproach(rig, k.airport, k.runway);
        ASSERT_NE(w, nullptr);
        const std::vector<std::string> idents = designsteps::GridIdents(*w);
        ASSERT_GE(idents.size(), 2u);
        EXPECT_EQ(idents.front(), "FAF");
        EXPECT_EQ(idents.back(), "TCD");
        EXPECT_EQ(FinalApproachMarkers(*w), k.markers);
        for (const float d : LegLengths(*w)) EXPECT_GT(d, 300);  // no fix on top of another
        CloseWithoutSaving(rig, w);
    }
}

TEST(DesignRoadDemo, RouteBuiltAgainFromAFixOnAnAirwayStartsThereWithoutADuplicate) {
    DemoMainRig rig;
    std::string error;
    ASSERT_TRUE(rig.Start(&error)) << error;
    ASSERT_TRUE(rig.ShowAirportPair("LSZH", "EGLL"));
    rig.main->RunMenuItem("MnuFileNewEnRoute");
    auto* w = dynamic_cast<EnRouteDesignWindow*>(rig.windows->Window(kChartEnRoute));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(PickEntry(w->findChild<QComboBox*>("CB_ApDept"), "LSZH"));
    ASSERT_TRUE(PickEntry(w->findChild<QComboBox*>("CB_ApDest"), "EGLL"));
    ASSERT_EQ(designsteps::GridIdents(*w),
              (std::vector<std::string>{"LSZH", "WP/1", "WP/2", "EGLL"}));
    auto* tabs = w->findChild<QTabWidget*>("TAB_Main");
    auto* build = w->findChild<QPushButton*>("CB_BuildAutoRoute");
    tabs->setCurrentIndex(2);
    ClickRow(*w, 3);
    ASSERT_TRUE(build->isEnabled());
    QTest::mouseClick(build, Qt::LeftButton);
    const std::vector<std::string> route = designsteps::GridIdents(*w);
    ASSERT_GT(route.size(), 7u);
    for (const float d : LegLengths(*w)) EXPECT_GT(d, 100);  // no fix doubled

    // A fix of the route followed by two more on airways: RATUK when the route allows.
    auto onAirway = [&](int32_t row) { return !SegmentOfGridRow(*w, row).Airway.empty(); };
    int32_t from = 0;
    for (int32_t r = 3; r + 2 < static_cast<int32_t>(route.size()); ++r)
        if (onAirway(r + 1) && onAirway(r + 2) && (from == 0 || route[r - 1] == "RATUK")) from = r;
    ASSERT_GT(from, 0);

    // The fix after it deleted: the leg from it runs direct to the next one.
    ClickRow(*w, from + 1);
    tabs->setCurrentIndex(0);
    w->findChild<QPushButton*>("CB_Del")->click();
    const std::vector<std::string> shorter = designsteps::GridIdents(*w);
    ASSERT_EQ(shorter.size(), route.size() - 1);
    ASSERT_EQ(shorter[from], route[from + 1]);
    EXPECT_FALSE(onAirway(from + 1));

    // Build Route on the row after it: the route starts at the fix itself, the deleted fix
    // comes back with its airway, and no fix is doubled.
    tabs->setCurrentIndex(2);
    ClickRow(*w, from + 1);
    ASSERT_TRUE(build->isEnabled());
    QTest::mouseClick(build, Qt::LeftButton);
    EXPECT_EQ(designsteps::GridIdents(*w), route);
    EXPECT_TRUE(onAirway(from + 1));
    EXPECT_TRUE(onAirway(from + 2));
    for (const float d : LegLengths(*w)) EXPECT_GT(d, 100);  // no fix doubled

    // Build Route again on the leg that is on its airway now: nothing changes, and the status
    // bar says the search is over rather than showing the one-segment path it found.
    rig.main->StatusPanel(4)->clear();
    ClickRow(*w, from + 1);
    QTest::mouseClick(build, Qt::LeftButton);
    EXPECT_EQ(designsteps::GridIdents(*w), route);
    EXPECT_TRUE(onAirway(from + 1));
    EXPECT_EQ(rig.main->StatusPanel(4)->text().toStdString(), "Autoroute finished !");
    CloseWithoutSaving(rig, w);
}

}  // namespace
}  // namespace vp
