// SPDX-License-Identifier: GPL-3.0-or-later
// A stored name quoted in a message box shows the letters the stored files hold, whatever they
// are: every byte from 0x80 to 0xFF, and pairs that also read as UTF-8 ("ÆŒ" is C6 8C, "ƌ" in
// UTF-8). En-route charts saved under each name, then from the menus: the window's Exit asks
// its save question, File > Open Chart's Delete its delete question, and Scenery > Load Area of
// an empty area of that name says so; the text of the box as it shows (the program's own
// message service) is checked. A text of the system (a path the file chooser gives, with letters
// beyond ASCII) shows in the system's own letters in the boxes about the package at that path.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "chartdesign/ui/design_window_base.h"
#include "chartdesign/ui/design_windows.h"
#include "charts/ui/file_chart_dialog.h"
#include "core/areas/scenery_area.h"
#include "core/charts/chart_codes.h"
#include "packages/flight_package.h"
#include "packages/scenery_package.h"
#include "platform/file_chooser.h"
#include "platform/ui/stored_text.h"
#include "platform/whole_file.h"
#include "platform/windows_1252.h"
#include "tests/app/area_scan_steps.h"
#include "tests/app/demo_plan_program.h"
#include "tools/democharts/demo_charts.h"
#include "tools/demoscenery/demo_scenery.h"
#include "tools/testsupport/program_message_boxes.h"
#include "tools/testsupport/tree_items.h"

namespace vp {
namespace {

// The stored names: pairs that are also UTF-8, and the whole upper half of the code page.
std::vector<std::string> StoredNames() {
    std::vector<std::string> names = {"Alpen Route \xC6\x8C", "Copyright \xC2\xA9",
                                      "Espa\xC3\xB1"
                                      "a",
                                      "Euro \xE2\x82\xAC sign"};
    constexpr int kPerName = 16;
    for (int from = 0x80; from <= 0xFF; from += kPerName) {
        std::string name = "Letters " + std::to_string(from) + " ";
        for (int b = from; b < from + kPerName; ++b) name += static_cast<char>(b);
        names.push_back(name);
    }
    return names;
}

class StoredNamesInMessages : public testing::DemoPlanProgram {
  protected:
    StoredNamesInMessages() {
        demo::DemoChartWorld world;
        demo::BuildDemoChartWorld(world);
        for (const std::string& name : StoredNames()) {
            Chart chart = demo::BuildDemoEnRouteChart(world);
            chart.Header.Name = name;
            extraCharts.push_back(std::move(chart));
        }
    }

    // Runs go with the program's own message boxes; returns the text of each box as it showed
    // (each answered No), other modal windows handed to act.
    std::vector<QString> BoxTexts(const std::function<void()>& go,
                                  const std::function<void(QWidget&)>& act = {}) {
        std::vector<QString> texts;
        testing::RunWithMessageBoxes(
            go,
            [&](QMessageBox& box) {
                texts.push_back(box.text());
                testing::Answer(box, QMessageBox::No);
            },
            act);
        return texts;
    }
    // In File > Open Chart, the chart of that stored name chosen; then, inside the dialog, then
    // runs.
    static std::function<void(QWidget&)> OnTheChart(const std::string& name,
                                                    const std::function<void(FileChart&)>& then) {
        return [name, then](QWidget& w) {
            auto* dialog = dynamic_cast<FileChart*>(&w);
            if (!dialog) return;
            std::string missing;
            QTreeWidgetItem* chart = testing::FindTreePath(
                dialog->TV_Main, {"LSZH", "Departures to", "EDDM", Cp1252ToUtf8(name)}, &missing);
            if (!chart) {
                ADD_FAILURE() << "no tree entry " << missing;
                return dialog->C_Cancel->click();
            }
            testing::ChooseTreeItem(dialog->TV_Main, chart);
            then(*dialog);
        };
    }
};

TEST_F(StoredNamesInMessages, QuestionsQuoteTheStoredLetters) {
    for (const std::string& name : StoredNames()) {
        SCOPED_TRACE(Cp1252ToUtf8(name));
        const QString shown = FromCp1252(name);
        main->activateWindow();
        {
            SCOPED_TRACE("the en-route window's Exit");
            const auto loading =
                BoxTexts([&] { main->RunMenuItem("MnuFileOpenChart"); },
                         OnTheChart(name, [](FileChart& d) { d.C_Load->click(); }));
            EXPECT_TRUE(loading.empty());
            DesignWindowBase* window = wiring->Designs->Window(kChartEnRoute);
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(window->isVisible());
            ASSERT_EQ(window->windowTitle(), "En Route: " + shown);
            const auto texts =
                BoxTexts([&] { window->findChild<QPushButton*>("CB_Exit")->click(); });
            EXPECT_EQ(texts, std::vector<QString>{"Do you want to save the changes to chart "
                                                  "'En Route: " +
                                                  shown + "' ?"});
            ASSERT_FALSE(window->isVisible());
        }
        {
            SCOPED_TRACE("File > Open Chart's Delete");
            main->activateWindow();
            const auto texts = BoxTexts([&] { main->RunMenuItem("MnuFileOpenChart"); },
                                        OnTheChart(name, [](FileChart& d) {
                                            d.C_Del->click();
                                            d.C_Cancel->click();
                                        }));
            EXPECT_EQ(texts, std::vector<QString>{"Do you really want to delete the chart\n'" +
                                                  shown + "' ?"});
        }
        {
            SCOPED_TRACE("Scenery > Load Area of an empty area");
            SceneryArea area;
            area.Name = name;
            area.AreaId = 9000 + static_cast<int32_t>(main->State().Areas.AreaList.size());
            main->State().Areas.AreaList.push_back(area);
            main->activateWindow();
            const auto texts = BoxTexts(
                [&] { testing::LoadAreaFromTheScenery(*main, "MnuSceneryLoadArea", name); });
            EXPECT_EQ(texts, std::vector<QString>{"The scenery area '" + shown + "' is empty !"});
        }
    }
}

// Packages in a folder whose name the file system gives in UTF-8 ("Flüge Ærø"): each box that
// quotes the package's path shows the path as the system names it.
TEST_F(StoredNamesInMessages, BoxesQuoteTheSystemsPathInItsOwnLetters) {
    const std::filesystem::path folder = home.path() / "Fl\xC3\xBCge \xC3\x86r\xC3\xB8";
    std::filesystem::create_directories(folder);
    // A flight package, and the package of the demo area (its scan stored at the start).
    const std::vector<uint8_t> flight = EncodeFlightPackage(FlightPackage{});
    const std::filesystem::path area = folder / "Demo.sca";
    const AreaState& areas = main->State().Areas;
    const SceneryArea* demo = nullptr;
    for (int32_t i = 1; i <= areas.AreaCount(); ++i)
        if (areas.AreaList[static_cast<size_t>(i)].Name == demo::kDemoAreaName)
            demo = &areas.AreaList[static_cast<size_t>(i)];
    ASSERT_NE(demo, nullptr);
    ASSERT_TRUE(ExportSceneryArea(home.path(), area, "", *demo));
    std::vector<uint8_t> scenery;
    ASSERT_TRUE(ReadWholeFile(area, scenery));
    const struct {
        const char* item;
        const char* file;
        std::vector<uint8_t> bytes;  // none: no such file
        const char* says;
    } cases[] = {
        {"MnuSceneryImport", "Pl\xC3\xA4ne.fpk", flight, "is a Flight Package"},
        {"MnuExtrasImport",
         "Geb\xC3\xAF"
         "et.sca",
         scenery, "is a Scenery Area package"},
        {"MnuSceneryImport", "Kurz.sca", {scenery.begin(), scenery.begin() + 10}, "is damaged"},
        {"MnuSceneryImport", "Fehlt.sca", {}, "cannot be read"},
    };
    ScopedScriptedFileChooser files;
    for (const auto& c : cases) {
        const std::filesystem::path package = folder / c.file;
        SCOPED_TRACE(std::string(c.item) + " of " + package.string());
        if (!c.bytes.empty()) ASSERT_TRUE(WriteFileAtomically(package, c.bytes));
        files.QueuePath(package);
        main->activateWindow();
        const auto texts = BoxTexts([&] { main->RunMenuItem(c.item); });
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_TRUE(texts[0].contains(QString::fromStdString(package.string())))
            << texts[0].toStdString();
        EXPECT_TRUE(texts[0].contains(QString::fromLatin1(c.says))) << texts[0].toStdString();
    }
}

}  // namespace
}  // namespace vp
