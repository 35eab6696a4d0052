// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the flight-plan window under a real window manager (openbox on Xvfb: the ctest
// entries PlanTexts.*, at the screens, desktop fonts and scales they name), looked at once the
// window has settled at its own width: on the Generate page every path and file name the program
// wrote shows whole where its box has room for it, else its end (the file's name, the last
// folder), never only its start, also when the pilot chooses another file; on the Weather page the
// height scale's numbers and labels stay inside the scale's frame, which nothing written breaks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "flightplan/ui/export_page.h"
#include "platform/ui/gauge_control.h"
#include "tests/app/demo_plan_program.h"
#include "tools/testsupport/file_dialog_typing.h"
#include "tools/testsupport/modal_window_script.h"
#include "tools/testsupport/temp_folder.h"
#include "tools/testsupport/window_fit.h"
#include "tools/testsupport/x11_window_manager.h"

namespace vp {
namespace plan_texts {

std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems) text += "\n  " + p;
    return text;
}

class PlanTextsUnderAWindowManager : public testing::DemoPlanProgram {
  protected:
    void SetUp() override {
        testing::EnsureQtApplication();
        if (QGuiApplication::platformName() != "xcb" || !testing::XConnection())
            GTEST_SKIP() << "runs under a window manager (the ctest entries PlanTexts.*)";
        ASSERT_EQ(testing::WindowManagerNotReady(), "");
        DemoPlanProgram::SetUp();
        main->show();
        std::string why;
        ASSERT_TRUE(testing::SettledFrame(*main, &why))
            << "the main window did not settle: " << why;
        ASSERT_TRUE(NewPlanWithChart());
        plan = wiring->PlanWindow;
    }
    // The tab clicked on the strip and the window looked at once it has settled.
    void ShowTab(int tab) {
        ClickTab(*plan, tab);
        ASSERT_EQ(plan->TAB_Main->currentIndex(), tab);
        std::string why;
        ASSERT_TRUE(testing::SettledFrame(*plan, &why))
            << "the plan window did not settle: " << why;
    }

    // The Generate page shown, the pilot having FS 2000's plan written (the demo's simulator is
    // FS 2000).
    void ShowGenerateWithFs2000() {
        ASSERT_NO_FATAL_FAILURE(ShowTab(FAdventure::kGenerate));
        QCheckBox* fs2000 = plan->Export->Target(ExportTarget::Fs2000).Check;
        if (fs2000->checkState() != Qt::Checked) {
            QTest::mouseClick(fs2000, Qt::LeftButton, Qt::NoModifier,
                              QPoint(8, fs2000->height() / 2));
            QApplication::processEvents();
        }
        ASSERT_EQ(fs2000->checkState(), Qt::Checked);
    }

    FAdventure* plan = nullptr;
};

// The box shows its text whole, or its end: the cursor after the last letter, in view.
std::string PathShownProblem(const QLineEdit& box, bool& cut) {
    const std::string name = testing::ControlName(box) + " " + std::to_string(box.width()) +
                             " wide, \"" + box.text().toStdString() + "\"";
    const int room = box.contentsRect().width();
    cut = box.fontMetrics().horizontalAdvance(box.text()) + 4 > room;
    if (!cut) return {};
    if (box.cursorPosition() != static_cast<int>(box.text().size()))
        return name + ": cut, and shows from letter " + std::to_string(box.cursorPosition()) +
               ", not its end";
    // (Where the box draws its cursor, as it tells an input method: the cursor in its middle.)
    const QRect end = box.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QRect contents = box.contentsRect();
    if (end.center().x() < contents.left() || end.center().x() > contents.right())
        return name + ": its end at " + std::to_string(end.center().x()) + " out of view";
    return {};
}

TEST_F(PlanTextsUnderAWindowManager, TheGeneratePagesPathsAndFileNamesShowWholeOrTheirEnd) {
    ASSERT_NO_FATAL_FAILURE(ShowGenerateWithFs2000());
    ExportPage& page = *plan->Export;
    QTest::mouseClick(page.C_OrvenstackSetName, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(ShowTab(FAdventure::kGenerate));

    std::vector<std::string> problems;
    int cutBoxes = 0;
    for (const QLineEdit* box : {static_cast<QLineEdit*>(page.T_OrvenstackFltPlnFile),
                                 static_cast<QLineEdit*>(page.Target(ExportTarget::Fs2000).Dir),
                                 static_cast<QLineEdit*>(page.Target(ExportTarget::Fs2000).File)}) {
        ASSERT_TRUE(box->isVisible());
        ASSERT_FALSE(box->text().isEmpty()) << testing::ControlName(*box);
        bool cut = false;
        if (const std::string p = PathShownProblem(*box, cut); !p.empty()) problems.push_back(p);
        cutBoxes += cut ? 1 : 0;
    }
    EXPECT_TRUE(problems.empty()) << "window " << testing::RectText(plan->frameGeometry())
                                  << Joined(problems);
    // The window's own width is narrower than the names: what is tried is their ends.
    EXPECT_GT(cutBoxes, 0) << "every name whole at " << plan->width() << " px";
}

// The FS 2000 plan's file chosen anew with Change, twice, each time in a deeper folder of longer
// names typed into the Save As dialog: the boxes filled again show the new names' ends as when
// the page was first filled.
TEST_F(PlanTextsUnderAWindowManager, TheGeneratePagesBoxesShowTheEndOfEachFileChosenAnew) {
    ASSERT_NO_FATAL_FAILURE(ShowGenerateWithFs2000());
    ExportPage& page = *plan->Export;
    const ExportPage::TargetControls& fs2000 = page.Target(ExportTarget::Fs2000);
    ASSERT_TRUE(fs2000.Change->isEnabled());
    testing::ScopedOwnFileDialogs ownDialogs;
    testing::TempFolder out;
    const std::filesystem::path chosen[] = {
        out.path() / "Eigene Flugplaene" / "Alpenfluege im Winter" /
            "LSZH Zuerich Kloten nach EDDM Muenchen.PLN",
        out.path() / "Eigene Flugplaene" / "Alpenfluege im Winter" / "Ueber die Zugspitze" /
            "Mit Zwischenlandung in Innsbruck Kranebitten" /
            "LSZH Zuerich Kloten nach EDDM Muenchen Franz Josef Strauss ueber Innsbruck.PLN"};
    for (const std::filesystem::path& file : chosen) {
        SCOPED_TRACE(file.string());
        std::filesystem::create_directories(file.parent_path());
        int dialogs = 0;
        testing::ModalWindowScript script;
        script.onWindow = [&](QWidget& w) {
            auto* dialog = qobject_cast<QFileDialog*>(&w);
            if (!dialog) return;
            ++dialogs;
            bool listShown = false;
            for (const std::string& p : testing::TypeIntoFileName(
                     *dialog, QString::fromStdString(file.string()), &listShown))
                ADD_FAILURE() << p;
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
            // Enter with the completion list showing closes the list; the next accepts.
            if (dialog->isVisible()) QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        };
        script.Start();
        QTest::mouseClick(fs2000.Change, Qt::LeftButton);
        script.Stop();
        ASSERT_EQ(dialogs, 1) << "Change showed no file dialog";
        ASSERT_NO_FATAL_FAILURE(ShowTab(FAdventure::kGenerate));
        ASSERT_EQ(fs2000.File->text().toStdString(), file.filename().string());
        ASSERT_TRUE(fs2000.Dir->text().endsWith(
            QString::fromStdString(file.parent_path().filename().string())))
            << fs2000.Dir->text().toStdString();

        std::vector<std::string> problems;
        bool cut = false;
        for (const QLineEdit* box : {static_cast<const QLineEdit*>(fs2000.Dir),
                                     static_cast<const QLineEdit*>(fs2000.File)})
            if (const std::string p = PathShownProblem(*box, cut); !p.empty())
                problems.push_back(p);
        EXPECT_TRUE(problems.empty())
            << "window " << testing::RectText(plan->frameGeometry()) << Joined(problems);
        // The folder is longer than the window has room for: what is tried is its end.
        EXPECT_TRUE(cut) << "the folder whole at " << plan->width() << " px";
    }
}

// The frame of a vertical gauge's scale as painted: the rows from the first to the last of the
// frame's colour down its left edge.
struct PaintedFrame {
    int Top = -1, Bottom = -1;
};
PaintedFrame FrameDownTheLeftEdge(const QImage& picture, QRgb frame) {
    PaintedFrame f;
    for (int y = 0; y < picture.height(); ++y)
        if (picture.pixel(0, y) == frame) {
            if (f.Top < 0) f.Top = y;
            f.Bottom = y;
        }
    return f;
}

TEST_F(PlanTextsUnderAWindowManager, TheHeightScalesNumbersStayInsideItsFrame) {
    ASSERT_NO_FATAL_FAILURE(ShowTab(FAdventure::kWeather));
    auto* scale = plan->findChild<GaugeControl*>("LG_Weather");
    ASSERT_NE(scale, nullptr);
    ASSERT_TRUE(scale->isVisible());
    QImage picture(scale->size(), QImage::Format_RGB32);
    scale->render(&picture);
    const QRgb frameColour = scale->palette().color(QPalette::Mid).rgb();
    const PaintedFrame frame = FrameDownTheLeftEdge(picture, frameColour);
    ASSERT_GE(frame.Top, 0) << "no frame painted";
    const std::string where = "scale " + std::to_string(scale->width()) + "x" +
                              std::to_string(scale->height()) + ", frame rows " +
                              std::to_string(frame.Top) + "-" + std::to_string(frame.Bottom);
    // The frame's upper and lower lines run unbroken across the scale.
    for (const int y : {frame.Top, frame.Bottom}) {
        int broken = 0, from = -1;
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != frameColour) {
                if (from < 0) from = x;
                ++broken;
            }
        EXPECT_EQ(broken, 0) << where << ": the frame's line at y " << y << " is broken in "
                             << broken << " pixels from x " << from;
    }
    // The scale's numbers and the layers' labels, the lowest number among them, stand inside the
    // frame.
    bool zero = false;
    for (const GaugeControl::PlacedCaption& text : scale->PlaceCaptions()) {
        if (text.Kind == GaugeControl::TextKind::Caption) continue;  // above or below the scale
        if (text.Text == "0") zero = true;
        EXPECT_TRUE(text.Box.top() > frame.Top && text.Box.bottom() < frame.Bottom)
            << where << ": \"" << text.Text.toStdString() << "\" at "
            << testing::RectText(text.Box);
    }
    EXPECT_TRUE(zero) << where << ": no \"0\" written";
}

}  // namespace plan_texts
}  // namespace vp
