// SPDX-License-Identifier: GPL-3.0-or-later
// A line too long for its room is broken as a pilot reads a path best: each part but the last in
// the last half of the room and as long as the rule lets it be, after the last folder separator
// there; without one there, after the last blank there; without either, where the room ends.
// No letter is lost, and every part fits the room.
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

// What ends each part but the last of a broken line.
enum class EndsAfter { Separator, Blank, Room };

// Where the next part, put after a part that ends so, would first hold an end the rule takes
// before it: a folder separator after a separator; a separator or a blank after a blank; any
// letter after a part that ends where the room ends.
int NextEnd(const QString& next, EndsAfter ends) {
    for (int i = 0; i < next.size(); ++i) {
        const bool separator = testing::IsFolderSeparatorAt(next, i);
        const bool blank = next[i] == QLatin1Char(' ');
        if (ends == EndsAfter::Room || separator || (ends == EndsAfter::Blank && blank))
            return i + 1;
    }
    return -1;
}

EndsAfter EndOf(const QString& part) {
    if (testing::IsFolderSeparatorAt(part, part.size() - 1)) return EndsAfter::Separator;
    return part.back() == QLatin1Char(' ') ? EndsAfter::Blank : EndsAfter::Room;
}

TEST(BreakLongLines, APathBreaksAfterItsLastFolderInTheLastHalfOfTheRoom) {
    testing::EnsureQtApplication();
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    const QString longFolder =
        "Eigene Alpen Szenerie Werdenfels Zugspitze und Umgebung Landkreis Garmisch-Partenkirchen "
        "Oberbayern Deutschland";
    struct Case {
        const char* name;
        QString line;
        std::optional<EndsAfter> ends;  // none: by the rule, part by part
    };
    const Case cases[] = {
        {"a path without blanks",
         "File 'C:\\FS2000\\Scenery\\AlpenSzenerie\\Werdenfels\\LandkreisGarmisch\\Zugspitze"
         "\\Umgebung\\Oberbayern\\Deutschland\\Eigene\\Alpen\\Szenerie\\Werdenfels\\AP_EDDM.bgl' "
         "not found",
         EndsAfter::Separator},
        {"a path of folders with blanks",
         "File 'C:\\Flight Sim\\Scenery\\Eigene Alpen\\Werdenfels\\Garmisch Zug\\Umgebung\\"
         "Oberbayern\\Deutsch Land\\Eigene Alpen\\Werdenfels\\Garmisch Zug\\scenery\\AP_EDDM.bgl' "
         "not found",
         EndsAfter::Separator},
        {"words",
         "The area holds what could be read; what these files hold beyond it is missing, and "
         "what the scan could not read is listed below with every name it has been given, in the "
         "order the scan met the files.",
         EndsAfter::Blank},
        {"one word",
         "Garmisch-PartenkirchenOberbayernDeutschlandZugspitzeUmgebungWerdenfelsLandkreis"
         "EigeneAlpenSzenerieGarmisch-PartenkirchenOberbayernDeutschlandZugspitzeUmgebung",
         EndsAfter::Room},
        // A folder name longer than half the room: after its blanks where no separator lies in
        // the last half.
        {"a path of a long folder",
         "File 'C:\\FS2000\\" + longFolder + "\\" + longFolder +
             "\\scenery\\AP_EDDM.bgl' not found",
         std::nullopt},
    };
    for (const Case& c : cases) {
        for (const int width : {300, 500}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(width) + " px");
            ASSERT_GT(metrics.horizontalAdvance(c.line), 2 * width);
            const QStringList parts = BreakLongLines(c.line, metrics, width).split('\n');
            EXPECT_EQ(parts.join(QString()), c.line);
            for (int i = 0; i < parts.size(); ++i) {
                const QString& part = parts[i];
                SCOPED_TRACE("\"" + part.toStdString() + "\"");
                EXPECT_LE(metrics.horizontalAdvance(part), width);
                if (i + 1 == parts.size()) break;
                for (const std::string& p : testing::BreakProblems(part, metrics, width, width))
                    ADD_FAILURE() << p;
                const EndsAfter ends = EndOf(part);
                if (c.ends) EXPECT_EQ(static_cast<int>(ends), static_cast<int>(*c.ends));
                // As late as its end allows: the next end the rule would take first does not fit.
                const int next = NextEnd(parts[i + 1], ends);
                if (next > 0)
                    EXPECT_GT(metrics.horizontalAdvance(part + parts[i + 1].left(next)), width)
                        << "a later end fits";
            }
        }
    }
}

}  // namespace
}  // namespace vp
