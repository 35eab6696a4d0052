// SPDX-License-Identifier: GPL-3.0-or-later
// Names as the stored files keep them (8-bit text) and as the system names files (UTF-8): which
// letters a name box refuses, and the file names made from stored text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>

#include "platform/paths.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/stored_text_note.h"
#include "platform/windows_1252.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

TEST(StoredNames, TheLettersThatCannotBeStored) {
    const struct {
        const char* utf8;
        const char* unstorable;
    } rows[] = {
        {"Z\u00fcrich ../\\:*? \u00c4\u00d6\u00dc \u00df \u00e9", ""},
        {"\u20ac \u0160\u0161 \u0152\u0153 \u017d \u2122 \u201cquoted\u201d", ""},
        {"Z\u00fcrich ../\\:*? \u6771\u4eac", "\u6771\u4eac"},
        {"\u0141\u00f3d\u017a", "\u0141\u017a"},        // o acute and Z caron are kept
        {"\u6771\u4eac \u6771\u4eac", "\u6771\u4eac"},  // each letter once
        {"Plane \U0001F6E9", "\U0001F6E9"},             // beyond 16 bits: one letter
        {"\u0391\u03b8\u03ae\u03bd\u03b1", "\u0391\u03b8\u03ae\u03bd\u03b1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.utf8);
        const QString text = QString::fromUtf8(row.utf8);
        EXPECT_EQ(UnstorableLetters(text), QString::fromUtf8(row.unstorable));
        EXPECT_EQ(IsStorable(text), *row.unstorable == 0);
        // A storable name comes back from the stored bytes as typed.
        if (IsStorable(text)) EXPECT_EQ(FromCp1252(ToCp1252(text)), text);
    }
}

// The input method's letters committed at the cursor of box.
void Commit(QLineEdit* box, const char* utf8) {
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8(utf8));
    QApplication::sendEvent(box, &commit);
}

// A box taken as it is typed: refused letters never get in, the cursor stays where the pilot
// types, and the note names every one refused until the box gets another text.
TEST(StoredNames, AKeepOutBoxDropsTheLettersAsTheyAreTyped) {
    testing::EnsureQtApplication();
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* note = new StoredTextNote(&window);
    note->KeepOut(box);
    int changes = 0;
    note->OnChange([&] { ++changes; });
    QTest::keyClicks(box, "Fix");
    box->setCursorPosition(1);
    Commit(box, "\u6771i\u4eac");
    EXPECT_EQ(box->text(), "Fiix");
    EXPECT_EQ(box->cursorPosition(), 2);
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->text(), QString::fromUtf8("These letters cannot be stored: \u6771 \u4eac"));
    EXPECT_GT(changes, 0);
    // Only refused letters: the box keeps its text, the note names them with the earlier ones.
    Commit(box, "\U0001F6E9");
    EXPECT_EQ(box->text(), "Fiix");
    EXPECT_EQ(note->text(),
              QString::fromUtf8("These letters cannot be stored: \u6771 \u4eac \U0001F6E9"));
    // The pilot's next letters keep the note; another text from the window ends it.
    QTest::keyClicks(box, "X");
    EXPECT_EQ(box->text(), "FiXix");
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->text(),
              QString::fromUtf8("These letters cannot be stored: \u6771 \u4eac \U0001F6E9"));
    box->setText("Fix");
    EXPECT_TRUE(note->isHidden());
    // Such a box needs no button: Storable() speaks of the boxes stored by one.
    EXPECT_TRUE(note->Storable());
    const std::vector<StoredTextBox> listed = StoredTextBoxes(window);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].Box, box);
    EXPECT_TRUE(listed[0].Store.empty());
}

// Each letter typed as a key, as a keyboard that has it sends it.
void TypeLetters(QLineEdit* box, const char* utf8) {
    for (const QChar letter : QString::fromUtf8(utf8)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(box, &release);
    }
}

// The note names every letter refused since the box's last text, also when storable letters
// were typed between them; it goes when the window stores the text.
TEST(StoredNames, AKeepOutNoteNamesEveryLetterRefusedSinceTheBoxsLastText) {
    testing::EnsureQtApplication();
    const struct {
        const char* typed;
        const char* kept;
        const char* note;
    } rows[] = {
        {"x \u0142 y \u0105 z", "x  y  z", "These letters cannot be stored: \u0142 \u0105"},
        {"\u0141\u00f3d\u017a", "\u00f3d", "These letters cannot be stored: \u0141 \u017a"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        QWidget window;
        auto* box = new QLineEdit(&window);
        auto* note = new StoredTextNote(&window);
        note->KeepOut(box);
        TypeLetters(box, row.typed);
        EXPECT_EQ(box->text(), QString::fromUtf8(row.kept));
        EXPECT_FALSE(note->isHidden());
        EXPECT_EQ(note->text(), QString::fromUtf8(row.note));
        TextsStored(window);
        EXPECT_TRUE(note->isHidden());
        EXPECT_EQ(box->text(), QString::fromUtf8(row.kept));
    }
}

// Letters an input method commits one at a time are all named; the note's place stays free
// while it is hidden, so nothing beside it moves when it shows; it goes when the window stores
// the text and when the window gives the box another text.
TEST(StoredNames, AKeepOutNoteNamesEveryLetterKeepsItsPlaceAndGoesWhenStored) {
    testing::EnsureQtApplication();
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* box = new QLineEdit(&window);
    auto* note = new StoredTextNote(&window);
    auto* below = new QPushButton("Save", &window);
    column->addWidget(box);
    column->addWidget(note);
    column->addWidget(below);
    column->addStretch(1);
    note->KeepOut(box);
    window.resize(320, 240);
    window.show();
    QApplication::processEvents();
    const QRect placed = below->geometry();
    QTest::keyClicks(box, "Tokyo ");
    for (const char* letter : {"\u6771", "\u4eac"}) Commit(box, letter);
    QApplication::processEvents();
    EXPECT_EQ(box->text(), "Tokyo ");
    ASSERT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QString::fromUtf8("These letters cannot be stored: \u6771 \u4eac"));
    EXPECT_EQ(below->geometry(), placed);
    EXPECT_GE(note->height(), note->heightForWidth(note->width()));

    TextsStored(window);
    QApplication::processEvents();
    EXPECT_TRUE(note->isHidden());
    EXPECT_EQ(box->text(), "Tokyo ");
    EXPECT_EQ(below->geometry(), placed);

    Commit(box, "\u6771");
    ASSERT_TRUE(note->isVisible());
    box->setText("Osaka");
    EXPECT_TRUE(note->isHidden());
}

// A box stored by a button keeps what is typed; the window lists it with its button.
TEST(StoredNames, AWatchedBoxIsListedWithTheButtonThatStoresIt) {
    testing::EnsureQtApplication();
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* save = new QPushButton("Save", &window);
    auto* note = new StoredTextNote(&window);
    note->Watch(box, {save});
    Commit(box, "Jet \u6771\u4eac");
    EXPECT_EQ(box->text(), QString::fromUtf8("Jet \u6771\u4eac"));
    EXPECT_FALSE(note->Storable());
    EXPECT_FALSE(note->isHidden());
    const std::vector<StoredTextBox> listed = StoredTextBoxes(window);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].Box, box);
    ASSERT_EQ(listed[0].Store.size(), 1u);
    EXPECT_EQ(listed[0].Store[0], save);
    EXPECT_EQ(StorableLettersOf(box->text()), "Jet ");
    EXPECT_FALSE(IsTextNotStored(box));
    MarkTextNotStored(box);
    EXPECT_TRUE(IsTextNotStored(box));
}

TEST(StoredNames, StoredTextAndUtf8) {
    const std::string stored = "Z\xfcrich \xc4\xd6\xdc \xdf \xe9 \x80";
    const std::string utf8 = "Z\u00fcrich \u00c4\u00d6\u00dc \u00df \u00e9 \u20ac";
    EXPECT_FALSE(IsUtf8(stored));
    EXPECT_TRUE(IsUtf8(utf8));
    EXPECT_EQ(Cp1252ToUtf8(stored), utf8);
    EXPECT_EQ(Utf8ToCp1252(utf8), stored);
    // Every byte there and back.
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_TRUE(IsUtf8(Cp1252ToUtf8(all)));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    // No 8-bit form: letters the code page lacks, and bytes that are no UTF-8.
    EXPECT_EQ(Utf8ToCp1252("\u6771\u4eac"), std::nullopt);
    for (const char* bad : {"\xc3", "\xc3(", "\xc0\xaf", "\xed\xa0\x80", "\xf8\x88\x80\x80\x80"})
        EXPECT_FALSE(IsUtf8(bad)) << bad;
}

// A file named from stored text is written with a UTF-8 name and found again by the same text,
// also without regard to case, and a listing gives the stored text back.
TEST(StoredNames, FileNamesFromStoredTextAreUtf8OnDisk) {
    TempFolder dir;
    const std::string stored = "Z\xfcrich \xc4\xd6\xdc \xdf \xe9";
    const std::string utf8 = "Z\u00fcrich \u00c4\u00d6\u00dc \u00df \u00e9";
    const fs::path native = NativePath(JoinProgramPath(dir.str(), "Pilots\\" + stored + ".WX"));
    EXPECT_EQ(native, dir.path() / "Pilots" / (utf8 + ".WX"));
    fs::create_directories(native.parent_path());
    std::ofstream(native) << "x";
    const std::vector<fs::path> listed = ListMatchingFiles(dir.path() / "Pilots", "*.wx");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_TRUE(IsUtf8(listed[0].filename().string()));
    EXPECT_EQ(ProgramName(listed[0].filename()), stored + ".WX");
    // Found again through the stored text, with ASCII letters in another case.
    EXPECT_EQ(NativePath(JoinProgramPath(dir.str(), "PILOTS\\" + stored + ".wx")), native);
    // A folder the system named (UTF-8 from a file dialog) is kept as it is, and so is a name
    // without an 8-bit form.
    const std::string chosen = dir.str() + "/J\u00fcrgen/\u6771\u4eac";
    EXPECT_EQ(NativePath(chosen + "\\" + stored), fs::path(chosen) / utf8);
    EXPECT_EQ(ProgramName("\u6771\u4eac"), "\u6771\u4eac");
    EXPECT_EQ(NativeName(ProgramName("J\u00fcrgen")), "J\u00fcrgen");
}

}  // namespace
}  // namespace vp
