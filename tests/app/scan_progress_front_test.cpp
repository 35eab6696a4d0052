// SPDX-License-Identifier: GPL-3.0-or-later
// While a scan reads the object bands of a scenery file, the progress window comes to the front
// after each band, so a window the pilot opened meanwhile does not hide the scan's progress.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QProgressBar>

#include "scenery/ui/scan_progress_window.h"
#include "tests/app/demo_program_test.h"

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

}  // namespace
}  // namespace vp
