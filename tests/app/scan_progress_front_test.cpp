// SPDX-License-Identifier: GPL-3.0-or-later
// While a scan reads the object bands of a scenery file, the progress window comes to the front
// after each band, so a window the pilot opened meanwhile does not hide the scan's progress; and
// the note "Reserving Memory ..." reaches the screen while a table of the scan is given room.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>
#include <string>
#include <vector>

#include "scenery/scan/scan_progress.h"
#include "scenery/ui/scan_progress_window.h"
#include "tests/app/demo_program_test.h"
#include "tests/app/file_panel_paints.h"

namespace vp {
namespace {

// Counts the times the scan progress window is brought to the front while its band bar shows a
// band of an object section (between 0 and 100 percent).
class RaiseCounter : public QObject {
  public:
    RaiseCounter() { qApp->installEventFilter(this); }
    ~RaiseCounter() override { qApp->removeEventFilter(this); }
    int raisedAfterABand = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ZOrderChange) {
            auto* progress = qobject_cast<ScanProgressWindow*>(watched);
            const int band = progress ? progress->PNL_Lat->value() : 0;
            if (progress && progress->isVisible() && band > 0 && band < 100) ++raisedAfterABand;
        }
        return false;
    }
};

class ScanProgressFront : public testing::DemoProgramTest {};

TEST_F(ScanProgressFront, TheProgressWindowComesToTheFrontWhileTheBandsAreRead) {
    WriteTheDemoInstallation();
    main = std::make_unique<Main>(home.str());
    wiring = std::make_unique<ProgramWiring>(*main);
    ASSERT_TRUE(LoadTheProgram());
    RaiseCounter counter;
    ASSERT_TRUE(demo::LoadDemoAreaFromTheMenu(*main));
    EXPECT_GT(counter.raisedAfterABand, 0);
}

// The demo's taxiways and ground surfaces grow the scan's empty tables: each time the file panel
// is painted with "Reserving Memory ..." at once, and with the file's own text again afterwards.
TEST_F(ScanProgressFront, ReservingMemoryIsPaintedWhileTheTablesGrow) {
    WriteTheDemoInstallation();
    main = std::make_unique<Main>(home.str());
    wiring = std::make_unique<ProgramWiring>(*main);
    ASSERT_TRUE(LoadTheProgram());
    testing::FilePanelPaints panel;
    ASSERT_TRUE(demo::LoadDemoAreaFromTheMenu(*main));
    std::vector<std::string> p;
    for (const QString& text : panel.painted) p.push_back(text.toStdString());
    const auto note = std::find(p.begin(), p.end(), kReservingMemoryText);
    ASSERT_NE(note, p.end()) << p.size() << " paints, none of the note";
    // The next text painted is a file's again ("NAME.BGL (i of n)").
    const auto after =
        std::find_if(note, p.end(), [](const std::string& t) { return t != kReservingMemoryText; });
    ASSERT_NE(after, p.end());
    EXPECT_NE(after->find(" of "), std::string::npos) << *after;
}

}  // namespace
}  // namespace vp
