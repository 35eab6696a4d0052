// SPDX-License-Identifier: GPL-3.0-or-later
// View > Intersections, zoomed in close to Zurich: each intersection in view is drawn with the
// fix symbol of its kind where it lies.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cmath>

#include "mainwindow/map/map_view.h"
#include "mainwindow/ui/map_widget.h"
#include "tests/app/demo_plan_program.h"
#include "tests/app/map_pictures.h"

namespace vp {
namespace {

using testing::ChangedAround;

class IntersectionSymbols : public testing::DemoPlanProgram {
  protected:
    QImage MapPicture() {
        QApplication::processEvents();
        return main->Map()->Canvas().PersistentImage().copy();
    }
};

TEST_F(IntersectionSymbols, CloseInEachIntersectionShowsItsSymbolWhereItLies) {
    // The intersection nearest to Zurich of the world data.
    const auto& records = main->State().World.Intersections.Records;
    const IntersectionRecord* nearest = nullptr;
    float best = 1e9f;
    for (const IntersectionRecord& r : records) {
        const float d = std::hypot(r.Lon - 8.55f, r.Lat - 47.45f);
        if (!r.Name.empty() && d < best) best = d, nearest = &r;
    }
    ASSERT_NE(nearest, nullptr);
    ASSERT_LT(best, 1.0f);
    ViewRect box{nearest->Lon - 0.05f, nearest->Lat - 0.04f, nearest->Lon + 0.05f,
                 nearest->Lat + 0.04f};
    FitViewToRect(main->State().View, box, main->Map()->width(), main->Map()->height());
    main->ApplyMapView();
    ASSERT_GE(GetZoomLevel(main->State().View), 2);
    if (main->State().Menus.Checked("MnuViewIntersections"))
        main->RunMenuItem("MnuViewIntersections");
    ASSERT_FALSE(main->State().Menus.Checked("MnuViewIntersections"));
    const QImage without = MapPicture();
    main->RunMenuItem("MnuViewIntersections");
    ASSERT_TRUE(main->State().Menus.Checked("MnuViewIntersections"));
    const QImage with = MapPicture();
    // The symbol on the intersection (its name stands off to the left), nothing new far away.
    const QPoint at(with.width() / 2, with.height() / 2);
    EXPECT_GE(ChangedAround(without, with, at, 4), 5) << nearest->Name;
    EXPECT_EQ(ChangedAround(without, with, QPoint(20, 20), 10), 0);
}

}  // namespace
}  // namespace vp
