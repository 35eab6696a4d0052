// SPDX-License-Identifier: GPL-3.0-or-later
// Show from the map's pop-up on a marker beacon of the demo world, each kind the world has,
// after the pilot looked at VOR KLO: the detail window names the marker in its caption and
// lists its own lines (kind, ident, name, where it stands, the variation there), none of KLO's.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "core/geo/geodesy.h"
#include "core/magvar/mag_var.h"
#include "core/text/text_formats.h"
#include "mainwindow/map/object_id.h"
#include "mainwindow/ui/detail_window.h"
#include "mainwindow/ui/map_widget.h"
#include "platform/ui/stored_text.h"
#include "tests/app/map_pop_up_click.h"
#include "tests/app/shown_demo_program.h"

namespace vp {
namespace {

// The marker kinds a scenery names, with the ident each kind carries.
struct MarkerKind {
    const char* Text;
    const char* Ident;
};
const std::map<int16_t, MarkerKind> kMarkerKinds = {
    {4, {"Inner Marker", "IM"}}, {5, {"Middle Marker", "MM"}}, {6, {"Outer Marker", "OM"}}};
const MarkerKind kOtherMarker = {"Marker", "MRK"};

MarkerKind KindOf(const MarkerRecord& m) {
    const auto it = kMarkerKinds.find(m.Kind);
    return it == kMarkerKinds.end() ? kOtherMarker : it->second;
}

// True when no other object the pop-up could pick lies within metres of the marker.
bool StandsAlone(const MainState& s, int32_t marker, float metres) {
    const MarkerRecord& m = s.Scenery.MarkerTable[marker];
    bool alone = true;
    auto look = [&](const auto& table, const void* self) {
        for (const auto& r : table)
            if (&r != self && RhumbDistance(m.Lon, m.Lat, r.Lon, r.Lat) < metres) alone = false;
    };
    look(s.Scenery.NdbTable, nullptr);
    look(s.Scenery.VorTable, nullptr);
    look(s.Scenery.IlsTable, nullptr);
    look(s.Scenery.AirportTable, nullptr);
    look(s.Scenery.RunwayTable, nullptr);
    look(s.Scenery.MarkerTable, &m);
    look(s.World.Intersections.Records, nullptr);
    return alone;
}

std::vector<std::string> LinesOf(const DetailWindow& w) {
    std::vector<std::string> lines;
    for (int i = 0; i < w.Info()->count(); ++i)
        lines.push_back(ToCp1252(w.Info()->item(i)->text()));
    return lines;
}

class MarkerDetailsRoad : public testing::ShownDemoProgram {
  protected:
    void SetUp() override {
        ShownDemoProgram::SetUp();
        if (HasFatalFailure()) return;
        // View > Marker and View > VOR ticked through the menu; the map zoomed in.
        for (const char* item : {"MnuViewMarker", "MnuViewVOR"}) {
            auto* action = main->findChild<QAction*>(item);
            ASSERT_NE(action, nullptr) << item;
            if (!main->State().Menus.Checked(item)) action->trigger();
            ASSERT_TRUE(main->State().Menus.Checked(item)) << item;
        }
        for (int i = 0; i < 6; ++i) main->RunMenuItem("MnuViewZoomIn");
    }
    QPointF Pixel(double lon, double lat) const {
        const Canvas& c = main->Map()->Canvas();
        return {c.PixelX(lon), c.PixelY(lat)};
    }
    // The map centred on an object, then Show chosen in the pop-up over it.
    testing::PopUpSeen ShowFromThePopUp(int32_t objectId, float lon, float lat) {
        main->CentreMapOnObject(objectId, 0);
        QApplication::processEvents();
        return testing::RightClickTheMap(main->Map(), Pixel(lon, lat), kPopUpHeadline);
    }
    DetailWindow* Details() const {
        auto* w = main->findChild<DetailWindow*>();
        return w && w->isVisible() ? w : nullptr;
    }
};

TEST_F(MarkerDetailsRoad, ShowOnEachMarkerKindAfterAVor) {
    const MainState& s = main->State();
    int32_t klo = 0;
    for (int32_t i = 1; i <= s.Scenery.VorTable.UpperBound(); ++i)
        if (s.Scenery.VorTable[i].Ident == "KLO") klo = i;
    ASSERT_GT(klo, 0) << "the demo world has no VOR KLO";
    // The first marker of each kind the demo world holds, of those with no other object
    // within a kilometre, so that the pop-up offers the marker itself.
    std::map<std::string, int32_t> markers;
    for (int32_t i = 1; i <= s.Scenery.MarkerTable.UpperBound(); ++i)
        if (!markers.count(KindOf(s.Scenery.MarkerTable[i]).Text) && StandsAlone(s, i, 1000))
            markers.emplace(KindOf(s.Scenery.MarkerTable[i]).Text, i);
    for (const auto& [code, kind] : kMarkerKinds)
        EXPECT_TRUE(markers.count(kind.Text)) << "the demo world has no " << kind.Text;

    for (const auto& [text, index] : markers) {
        SCOPED_TRACE(text);
        const VorRecord& vor = s.Scenery.VorTable[klo];
        const testing::PopUpSeen seenVor =
            ShowFromThePopUp(EncodeObjectId(ObjectKind::Vor, klo), vor.Lon, vor.Lat);
        ASSERT_TRUE(seenVor.Shown);
        ASSERT_NE(Details(), nullptr) << seenVor.Headline;
        ASSERT_NE(Details()->windowTitle().indexOf("KLO"), -1);

        const MarkerRecord& m = s.Scenery.MarkerTable[index];
        const MarkerKind kind = KindOf(m);
        const testing::PopUpSeen seen =
            ShowFromThePopUp(EncodeObjectId(ObjectKind::Marker, index), m.Lon, m.Lat);
        ASSERT_TRUE(seen.Shown);
        ASSERT_EQ(seen.Headline.rfind(std::string("Show ") + kind.Text + " " + kind.Ident, 0), 0u)
            << "the pop-up picked another object: " << seen.Headline;
        DetailWindow* details = Details();
        ASSERT_NE(details, nullptr);
        std::string caption = std::string("Info : ") + kind.Text + " " + kind.Ident;
        if (!m.Name.empty() && m.Name != kind.Ident) caption += " " + m.Name;
        EXPECT_EQ(ToCp1252(details->windowTitle()), caption);
        const bool minutes = s.Core.Settings.Various.LatLonMinDegree != 0;
        const float variation = MagVarAt(s.MagVar, m.Lon, m.Lat, 5000);
        const std::vector<std::string> lines = LinesOf(*details);
        const std::vector<std::string> own = {std::string("Type: ") + kind.Text,
                                              std::string("Id  : ") + kind.Ident,
                                              "Name: " + m.Name,
                                              "Lon:  " + FormatLon(m.Lon, 1, minutes),
                                              "Lat:  " + FormatLat(m.Lat, 1, minutes),
                                              "FS-MagVar: " + FormatMagVar(variation)};
        ASSERT_GE(lines.size(), own.size());
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + own.size()), own);
        for (const std::string& line : lines)
            EXPECT_EQ(line.find("KLO"), std::string::npos) << line;
    }
    if (DetailWindow* details = Details()) details->close();
}

}  // namespace
}  // namespace vp
