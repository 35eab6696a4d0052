// SPDX-License-Identifier: GPL-3.0-or-later
// A line too long for its room is broken as a pilot reads a path best: after the last folder
// separator that fits, wherever it lies, so that a folder's name starts a line of its own whole
// where such a line holds it; after a later blank outside the path's names (words after the path);
// a name longer than the room after its last blank that fits, without one where the room ends.
// No letter is lost, every part fits the room, and each is as long as its kind of end allows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QStringList>
#include <optional>
#include <string>

#include "platform/ui/whole_text_box.h"
#include "tools/testsupport/box_text_fit.h"
#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

// The end of each part but the last of a line broken by the rule.
enum class EndsAfter { Separator, Blank, Room };

EndsAfter EndOf(const QString& part) {
    if (testing::IsFolderSeparatorAt(part, part.size() - 1)) return EndsAfter::Separator;
    return part.back() == QLatin1Char(' ') ? EndsAfter::Blank : EndsAfter::Room;
}

const char* const kEnds[] = {"a folder separator", "a blank", "where the room ends"};

// A scenery folder a pilot named with underscores, and the same with blanks.
const QString kTirol =
    "Eigene_Sammlung_Oesterreich_Tirol_Innsbruck_Kranebitten_Seefeld_Mittenwald_Scharnitz_Zirl_"
    "Telfs_Imst_Landeck_Oetztal";
const QString kTirolWithBlanks = QString(kTirol).replace('_', ' ');

TEST(BreakLongLines, ALineBreaksAfterItsLastFolderSeparatorThatFitsBeforeInsideAName) {
    testing::EnsureQtApplication();
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    const QString longFolder =
        "Eigene Alpen Szenerie Werdenfels Zugspitze und Umgebung Landkreis Garmisch-Partenkirchen "
        "Oberbayern Deutschland";
    struct Case {
        const char* name;
        QString line;
        // The ends of the parts in order; none: by the rule alone.
        std::vector<EndsAfter> ends;
    };
    using E = EndsAfter;
    const Case cases[] = {
        {"a path without blanks",
         "File 'C:\\FS2000\\Scenery\\AlpenSzenerie\\Werdenfels\\LandkreisGarmisch\\Zugspitze"
         "\\Umgebung\\Oberbayern\\Deutschland\\Eigene\\Alpen\\Szenerie\\Werdenfels\\AP_EDDM.bgl' "
         "not found",
         {E::Separator}},
        {"a path of folders with blanks",
         "File 'C:\\Flight Sim\\Scenery\\Eigene Alpen\\Werdenfels\\Garmisch Zug\\Umgebung\\"
         "Oberbayern\\Deutsch Land\\Eigene Alpen\\Werdenfels\\Garmisch Zug\\scenery\\AP_EDDM.bgl' "
         "not found",
         {E::Separator}},
        {"words",
         "The area holds what could be read; what these files hold beyond it is missing, and "
         "what the scan could not read is listed below with every name it has been given, in the "
         "order the scan met the files.",
         {E::Blank, E::Blank}},
        {"one word",
         "Garmisch-PartenkirchenOberbayernDeutschlandZugspitzeUmgebungWerdenfelsLandkreis"
         "EigeneAlpenSzenerieGarmisch-PartenkirchenOberbayernDeutschlandZugspitzeUmgebung",
         {E::Room, E::Room}},
        {"a path of a long folder with blanks",
         "File 'C:\\FS2000\\" + longFolder + "\\" + longFolder +
             "\\scenery\\AP_EDDM.bgl' not found",
         {}},
        // Folders whose only separators lie in the first half of the room: the name longer than
        // the room starts a line of its own and is broken where the room ends, or after its blanks.
        {"the library pass's question of a long folder without blanks",
         "Scenery file or directory 'C:\\FS\\" + kTirol +
             "/MUENCHEN_FLUGHAFEN_FRANZ_JOSEF_STRAUSS.BGL' not found.",
         {E::Separator, E::Room}},
        {"the library pass's question of a long folder with blanks",
         "Scenery file or directory 'C:\\FS\\" + kTirolWithBlanks +
             "/MUENCHEN_FLUGHAFEN_FRANZ_JOSEF_STRAUSS.BGL' not found.",
         {E::Separator, E::Blank}},
        {"a long folder name right after the drive",
         "'C:\\" + kTirol + "\\" + kTirol + "\\AP_EDDM.bgl'",
         {E::Separator, E::Room}},
    };
    // The folder is longer than the room.
    ASSERT_GT(metrics.horizontalAdvance(kTirol), 500);
    for (const Case& c : cases) {
        for (const int width : {300, 500}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(width) + " px");
            ASSERT_GT(metrics.horizontalAdvance(c.line), 2 * width);
            const QStringList parts = BreakLongLines(c.line, metrics, width).split('\n');
            EXPECT_EQ(parts.join(QString()), c.line);
            for (const QString& part : parts)
                EXPECT_LE(metrics.horizontalAdvance(part), width) << part.toStdString();
            for (const std::string& p : testing::LineBreakProblems(c.line, parts, metrics, width))
                ADD_FAILURE() << p;
            for (size_t i = 0; i < c.ends.size() && i + 1 < static_cast<size_t>(parts.size()); ++i)
                EXPECT_STREQ(kEnds[static_cast<int>(EndOf(parts[i]))],
                             kEnds[static_cast<int>(c.ends[i])])
                    << "part " << i << " \"" << parts[i].toStdString() << "\"";
        }
    }
}

}  // namespace
}  // namespace vp
