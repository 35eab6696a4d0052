// SPDX-License-Identifier: GPL-3.0-or-later
// The map pick on the whole demo world: the grid index against the plain pick with every
// layer on, and the pop-up's headline and details for a right click on Frankfurt.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "chartdesign/map_pick.h"
#include "chartdesign/map_pick_hook.h"
#include "core/start/name_tables.h"
#include "mainwindow/map/map_mouse.h"
#include "mainwindow/map/object_details.h"
#include "platform/recording_canvas.h"
#include "tools/demotables/demo_tables.h"
#include "tools/testsupport/source_tree.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

// Holds the demo world's tables for both tests, since Demo() loads them on first use and the test
// environment frees them after the last test. One test sends random clicks through the grid index
// and the linear pick and wants the same object from both. The other copies the tables into a main
// window state and follows a right click through the picker and the pop-up to the object's
// details.
demo::DemoTables* g_demo = nullptr;

class DemoWorldEnvironment : public ::testing::Environment {
  public:
    void TearDown() override {
        // Deleting a null pointer does nothing, so this also holds when no test asked for the
        // tables.
        delete g_demo;
        g_demo = nullptr;
    }
};
// GoogleTest takes ownership of the environment and deletes it itself. Registering it in a
// global's initialiser puts it in place before the tests run.
const auto* g_env = ::testing::AddGlobalTestEnvironment(new DemoWorldEnvironment);

const demo::DemoTables& Demo() {
    if (!g_demo) {
        // The folder is only needed while loading and goes at the end of this block; the tables
        // stay.
        testing::TempFolder folder;
        g_demo = new demo::DemoTables();
        std::string error;
        // ASSERT_TRUE returns without a value, so it cannot be used in a function that returns a
        // reference. After a failed load the pointer stays set and later calls do not try again.
        EXPECT_TRUE(demo::LoadDemoTables(kRepo, folder.path(), *g_demo, &error)) << error;
    }
    return *g_demo;
}

int32_t AirportIndexOf(const SceneryTables& t, const std::string& icao) {
    for (int32_t i = 1; i <= t.AirportTable.UpperBound(); ++i)
        if (t.AirportTable[i].Icao == icao) return i;
    return 0;
}

TEST(MapPick, IndexAgreesWithThePlainPickOnTheDemoWorld) {
    const demo::DemoTables& d = Demo();
    // Besides showing that the world was loaded, the counts must not be zero because the clicks
    // below take remainders by them.
    ASSERT_GT(d.Scenery.AirportTable.Count(), 1000);
    ASSERT_GT(d.World.Intersections.Records.Count(), 1000);
    const MapPickTables tables{d.Scenery, d.World.Intersections, false};
    MapPickIndex index;
    std::mt19937 rng(109);
    // Clicks near random airports and intersections, and anywhere.
    auto click = [&](float& x, float& y) {
        const int which = static_cast<int>(rng() % 3);
        std::uniform_real_distribution<float> jitter(-0.05f, 0.05f);
        if (which == 0) {
            // The remainder runs from 0 to Count - 1, and adding 1 makes it an index of a table
            // that counts from 1.
            const auto& a = d.Scenery.AirportTable[1 + rng() % d.Scenery.AirportTable.Count()];
            x = static_cast<float>(a.Lon) + jitter(rng),
            y = static_cast<float>(a.Lat) + jitter(rng);
        } else if (which == 1) {
            const auto& p =
                d.World.Intersections.Records[1 + rng() % d.World.Intersections.Records.Count()];
            x = p.Lon + jitter(rng), y = p.Lat + jitter(rng);
        } else {
            x = std::uniform_real_distribution<float>(-180, 180)(rng);
            y = std::uniform_real_distribution<float>(-80, 80)(rng);
        }
    };
    int found = 0;
    for (double zoom : {1.0, 16.0, 256.0}) {
        for (int k = 0; k < 2000; ++k) {
            MapPickQuery q;
            // Each layer is on in about three clicks out of four, so the two picks are compared
            // over many mixtures of layers.
            for (bool& b : q.Shown) b = rng() % 4 != 0;
            q.IntersectionsAtNavaids = rng() % 2;
            click(q.X, q.Y);
            // Half the width of the view in degrees: 180 at zoom 1, 11.25 at 16 and about 0.7 at
            // 256. The view is cut off at the edges of the world.
            const float half = static_cast<float>(180 / zoom);
            q.View = ViewRect{std::max(-180.f, q.X - half), std::max(-90.f, q.Y - half / 2),
                              std::min(180.f, q.X + half), std::min(90.f, q.Y + half / 2)};
            // The radius shrinks with zoom and with the cosine of the latitude: at the equator it
            // is about 472 km at zoom 1 and 1.8 km at zoom 256.
            q.RadiusMetres = static_cast<float>(5 * 0.85 / zoom * 111130.5556 *
                                                std::cos(q.Y * 0.017453292519943295));
            const int32_t want = PickMapObjectLinear(tables, q);
            ASSERT_EQ(index.Pick(tables, q), want) << zoom << " " << q.X << " " << q.Y;
            found += want > 0;
        }
    }
    EXPECT_GT(found, 3000);  // most clicks find something
}

TEST(MapPopUp, RightClickOnFrankfurtNamesItAndShowListsItsRunways) {
    const demo::DemoTables& d = Demo();
    const int32_t eddf = AirportIndexOf(d.Scenery, "EDDF");
    ASSERT_GT(eddf, 0);
    auto state = std::make_unique<MainState>();
    state->Scenery = d.Scenery;
    state->World = d.World;
    state->Areas = d.Areas;
    InitComTypeNames(state->Core.ComTypeName);
    const AirportRecord& a = state->Scenery.AirportTable[eddf];
    RecordingCanvas pane(1024, 768, 15);
    // One degree wide and half a degree high with the airport in the middle; the larger latitude
    // comes first as the top edge.
    pane.SetScale(a.Lon - 0.5, a.Lat + 0.25, a.Lon + 0.5, a.Lat - 0.25);
    state->View.MapCosLat = static_cast<float>(std::cos(a.Lat * 0.017453292519943295));
    MapRenderer renderer(state->View, state->Style, state->Scenery, state->World);

    std::string headline;
    std::vector<int32_t> shown;
    MapMouseWindow w;
    w.MainVisible = [] { return true; };
    // Plays the pilot's part: keeps the headline's caption and returns its key as the chosen item,
    // which leads to StartShowNavaid.
    w.ShowPopUp = [&](const MapPopUpMenu& m) {
        headline = m.Item(kPopUpHeadline).Caption;
        return std::string(kPopUpHeadline);
    };
    w.StartShowNavaid = [&](float, float, int32_t id) { shown.push_back(id); };
    MapMouse mouse(*state, renderer, pane, w);
    const MapPickHook hook = MakeMapPickHook(*state, pane);
    // The picker has to be set before the click, as the pop-up finds its object through it.
    mouse.SetObjectPicker(hook.Picker);
    mouse.MouseDown(kRightButton, 0, static_cast<float>(a.Lon), static_cast<float>(a.Lat));

    EXPECT_EQ(headline, "Show APT EDDF " + a.Name);
    // The id carries the kind of object as well as its place: an airport is 400000 plus its table
    // index.
    ASSERT_EQ(shown, std::vector<int32_t>{400000 + eddf});
    EXPECT_EQ(hook.Picked->Ident, "EDDF");

    const ObjectDetailSources src{state->Scenery, state->World, state->Areas, state->MagVar,
                                  state->Core.ComTypeName};
    const ObjectDetailText t = FillObjectDetails(src, shown[0]);
    EXPECT_EQ(t.Lines[2].Text, "ICAO: EDDF");
    std::vector<std::string> runways;
    // Searching backwards from position 0 can only match at the very start, so this keeps the
    // lines that begin with the word.
    for (const DetailLine& l : t.Lines)
        if (l.Text.rfind("Runway ", 0) == 0) runways.push_back(l.Text);
    // Frankfurt's four runways: 07C/25C, 07R/25L, 07L/25R and 18/36.
    EXPECT_EQ(runways.size(), 4u);
    EXPECT_NE(std::find(runways.begin(), runways.end(), "Runway 18/36"), runways.end());
}

}  // namespace
}  // namespace vp
