// SPDX-License-Identifier: GPL-3.0-or-later
// What a full disk and a settings file made read-only tell the pilot in the whole program: a
// weather template the disk cannot take stays out of the list, and its message names the file
// in the letters of the pilot's home folder with the system's reason; a read-only settings
// file is kept, with its mode, and File > Exit says once that it could not be written.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <filesystem>

#include "core/start/settings_file.h"
#include "platform/message_text.h"
#include "platform/ui/qt_message_service.h"
#include "platform/write_refusal.h"
#include "tests/app/demo_plan_program.h"
#include "weather/ui/weather_page.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

// "Pilot Home Ünïcødé" as the system names the folder (UTF-8).
constexpr const char* kPilotHome =
    "Pilot Home \xC3\x9Cn\xC3\xAF"
    "c\xC3\xB8"
    "d\xC3\xA9";

class FullDiskRoad : public testing::DemoPlanProgram {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        pilotHome = home.path() / kPilotHome;
        fs::create_directories(pilotHome);
        ASSERT_NO_FATAL_FAILURE(InstallAndStart(pilotHome));
        messages.Clear();  // the start's questions about the missing files
    }
    template <typename W>
    W* Child(const char* name) {
        auto* w = wiring->PlanWindow->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The text of the next message box as the pilot reads it, answered with Ok.
    QString ShownBoxOf(const std::function<void()>& action) {
        QtMessageService boxes;
        SetMessageService(&boxes);
        QString seen;
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seen = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        action();
        SetMessageService(&messages);
        return seen;
    }

    fs::path pilotHome;
};

TEST_F(FullDiskRoad, ATemplateTheFullDiskCannotTakeStaysOutOfTheList) {
    ASSERT_NO_FATAL_FAILURE(NewPlanOnTheWeatherTab());
    auto* templates = Child<QComboBox>("CB_WeTemplate");
    auto* add = Child<QPushButton>("C_WeTemplAdd");
    auto* apply = Child<QPushButton>("C_WeTemplUse");
    auto* remove = Child<QPushButton>("C_WeTemplDelete");
    const fs::path file = pilotHome / "db" / "FlpTpl.dat";
    const bool hadFile = fs::is_regular_file(file);
    const std::string before = hadFile ? testing::ReadText(file) : "";
    const int listed = templates->count();
    const size_t held = TemplatesOf(main->State()).WeatherTemplates.size();

    templates->setFocus();
    templates->lineEdit()->selectAll();
    QTest::keyClicks(templates->lineEdit(), "Alpine Foehn");
    ASSERT_TRUE(add->isEnabled());
    QString shown;
    {
        const ScopedWriteRefusal disk({ENOSPC, WriteStep::Bytes, "FlpTpl.dat"});
        shown = ShownBoxOf([add] { add->click(); });
    }
    const QString path = QString::fromUtf8((pilotHome / "db" / "FlpTpl.dat").string());
    QString expected =
        "Error: File '" + path + "' could not be written !\nReason: No space left on device";
    if (hadFile) expected += "\nThe previous file has been kept.";
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(shown.contains(QString::fromUtf8("Pilot Home \u00dcn\u00efc\u00f8d\u00e9")));
    // The list as the file holds it: the name typed, not listed, not to apply nor delete.
    EXPECT_EQ(templates->count(), listed);
    EXPECT_LT(templates->findText("Alpine Foehn"), 0);
    EXPECT_EQ(TemplatesOf(main->State()).WeatherTemplates.size(), held);
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(fs::is_regular_file(file), hadFile);
    if (hadFile) EXPECT_EQ(testing::ReadText(file), before);

    // With room on the disk again the same Add stores it.
    messages.Clear();
    add->click();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_GE(templates->findText("Alpine Foehn"), 0);
    EXPECT_NE(testing::ReadText(file).find("Alpine Foehn"), std::string::npos);
}

TEST_F(FullDiskRoad, ASettingsFileMadeReadOnlyIsKeptAndExitSaysSoOnce) {
    const fs::path file = pilotHome / kSettingsFileName;
    ASSERT_TRUE(fs::is_regular_file(file));
    fs::permissions(file, fs::perms(0444));
    const std::string before = testing::ReadText(file);
    messages.Clear();
    main->RunMenuItem("MnuFileExit");
    QApplication::processEvents();
    EXPECT_FALSE(main->isVisible());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Error: File '" + MessagePath(file) +
                                            "' could not be written !\r\nReason: Permission "
                                            "denied\r\nThe settings of this session have not "
                                            "been saved.");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(testing::ReadText(file), before);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0444));
    fs::permissions(file, fs::perms(0644));
}

}  // namespace
}  // namespace vp
