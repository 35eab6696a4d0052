// SPDX-License-Identifier: GPL-3.0-or-later
// The folder picker on its own: a program path ("…\Scenery\") is shown and selected as this
// system names it, and a folder that cannot be read gives "Error: " with the system's text.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileSystemModel>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

#include "platform/message_service.h"
#include "scenery/ui/folder_picker.h"
#include "tools/testsupport/qt_app.h"
#include "tools/testsupport/temp_folder.h"
#include "tools/testsupport/tree_click.h"

namespace vp {
namespace {

namespace fs = std::filesystem;

struct FolderPickers : ::testing::Test {
    void SetUp() override { testing::EnsureQtApplication(); }
    testing::TempFolder root;
    ScopedScriptedMessages messages;
    int reentry = 0;
    FolderAnswer answer;
};

TEST_F(FolderPickers, AProgramPathIsShownAndSelectedInThisSystemsForm) {
    fs::create_directories(root.path() / "sim" / "Scenery");
    const std::string native = (root.path() / "sim" / "Scenery").string();
    FolderPicker picker(reentry, answer);
    picker.SetFolder(root.path().string() + "/sim\\Scenery\\");
    EXPECT_EQ(picker.Drive->currentText().toStdString(), native);
    EXPECT_EQ(picker.Folder(), native);
    // The tree is rooted at the file system's root, so every folder stays reachable.
    const auto* model = static_cast<const QFileSystemModel*>(picker.Tree->model());
    EXPECT_EQ(model->filePath(picker.Tree->rootIndex()).toStdString(),
              root.path().root_path().string());
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(reentry, 0);
}

TEST_F(FolderPickers, AFolderThatCannotBeReadShowsTheSystemsErrorText) {
    const fs::path gone = root.path() / "Gone";
    fs::create_directories(gone);
    std::vector<std::string> chosen;
    answer = [&](const std::string& f) { chosen.push_back(f); };
    FolderPicker picker(reentry, answer);
    picker.SetFolder(gone.string());
    const int entry = picker.Drive->currentIndex();
    ASSERT_EQ(picker.Drive->itemText(entry).toStdString(), gone.string());
    fs::remove(gone);
    // The pilot picks the root, then the folder's entry again.
    picker.Drive->setCurrentIndex(0);
    ASSERT_EQ(chosen.size(), 1u);
    messages.Clear();
    picker.Drive->setCurrentIndex(entry);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Error: " + std::make_error_code(std::errc::no_such_file_or_directory).message());
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(chosen.size(), 1u);  // nothing chosen: the windows go on with an empty path
    EXPECT_EQ(reentry, 0);
}

TEST_F(FolderPickers, AClickSelectsTheRowUnderThePointerAndTheTreeStaysStill) {
    // A scenery folder of many sibling folders, as the simulators' are.
    const fs::path scenery = root.path() / "sim" / "Scenery";
    for (int i = 0; i < 60; ++i)
        fs::create_directories(scenery / ("Area" + std::to_string(100 + i)));
    for (const char* name : {"Bad", "Big", "DemoWorld"}) fs::create_directories(scenery / name);
    FolderPicker picker(reentry, answer);
    picker.resize(300, 240);
    picker.SetFolder((scenery / "Area130").string());
    picker.show();
    QTreeView& tree = *picker.Tree;
    auto currentShown = [&tree] {
        const QModelIndex current = tree.currentIndex();
        return current.isValid() && tree.viewport()->rect().contains(tree.visualRect(current));
    };
    // The model has read and sorted the scenery folder (Area130, the folder set, is its 31st
    // row), the view shows it, and has laid out and drawn all it was going to.
    const auto* model = static_cast<const QFileSystemModel*>(tree.model());
    const QPersistentModelIndex folder = model->index(QString::fromStdString(scenery.string()));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return model->rowCount(folder) == 63 && tree.currentIndex().row() == 30 &&
                   currentShown();
        },
        10000));
    ASSERT_TRUE(testing::RunUntilIdle({&tree}));
    // The tree keeps its rows whole; a last row shown in part (a tree the picker did not size)
    // would be scrolled into sight by the view after a click, which the picker stops too.
    const QRect area = tree.viewport()->rect();
    const auto clicks = testing::ClickRowsOfTheView(tree, [&] {
        fs::create_directories(scenery / "Aardvark");
        return scenery / "Aardvark";
    });
    for (const testing::TreeClick& c : clicks) EXPECT_TRUE(c.Still()) << c.Told();
    EXPECT_EQ(picker.Folder(), (scenery / clicks.back().current).string());
    // The keys still bring the row they move to into sight.
    for (int i = 0; i < 8; ++i) QTest::keyClick(&tree, Qt::Key_Down);
    EXPECT_TRUE(area.contains(tree.visualRect(tree.currentIndex())));
}

// Other programs add and remove folders beside the chosen one at any time (a temporary folder's
// neighbours come and go by the second): the clicked row stays where the pilot clicked it at
// every step, not only once the tree has settled.
TEST_F(FolderPickers, FoldersComingAndGoingAboveTheChosenOneNeverMoveItsRow) {
    const fs::path scenery = root.path() / "sim" / "Scenery";
    for (int i = 0; i < 60; ++i)
        fs::create_directories(scenery / ("Area" + std::to_string(100 + i)));
    FolderPicker picker(reentry, answer);
    picker.resize(300, 240);
    picker.SetFolder((scenery / "Area130").string());
    picker.show();
    QTreeView& tree = *picker.Tree;
    const auto* model = static_cast<const QFileSystemModel*>(tree.model());
    const QPersistentModelIndex folder = model->index(QString::fromStdString(scenery.string()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(folder) == 60; }, 10000));
    // Read, sorted (Area130 is the 31st folder) and shown.
    auto chosenShown = [&] {
        const QModelIndex c = tree.currentIndex();
        return c.row() == 30 && tree.viewport()->rect().contains(tree.visualRect(c));
    };
    ASSERT_TRUE(QTest::qWaitFor(chosenShown, 10000));
    // The pilot clicks the chosen folder.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                      tree.visualRect(tree.currentIndex()).center());
    const QPersistentModelIndex clicked = tree.currentIndex();
    ASSERT_TRUE(clicked.isValid());
    ASSERT_EQ(clicked.parent(), QModelIndex(folder));
    const int top = tree.visualRect(clicked).top();
    // Whatever looks at the tree once the model has told of a change sees the row in place.
    std::vector<int> seen;
    auto look = [&] { seen.push_back(tree.visualRect(clicked).top()); };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &picker, look);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, &picker, look);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, &picker, look);
    // Folders far above it go and come back.
    for (int i = 0; i < 4; ++i) {
        const fs::path above = scenery / ("Area" + std::to_string(100 + i));
        const QString name = QString::fromStdString(above.string());
        fs::remove(above);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->index(name).isValid(); }, 10000));
        fs::create_directories(above);
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->index(name).isValid(); }, 10000));
    }
    EXPECT_GE(seen.size(), 8u);
    for (int at : seen) EXPECT_EQ(at, top);
    EXPECT_EQ(tree.visualRect(clicked).top(), top);
    EXPECT_EQ(tree.currentIndex(), QModelIndex(clicked));
}

// Records, with each box, whether the tree's change that led to it was over when it showed.
class BoxesAfterTheChange : public ScopedScriptedMessages {
  public:
    bool changeOver = false;
    std::vector<bool> overAtBox;
    MsgAnswer Show(const std::string& text, MsgButtons buttons, MsgIcon icon,
                   const std::string& title) override {
        overAtBox.push_back(changeOver);
        return ScopedScriptedMessages::Show(text, buttons, icon, title);
    }
};

// The tree moves to a folder that cannot be read (gone before the model has heard of it, as when
// the model removes the current row and the tree moves to its neighbour): the "Error: " box
// comes once the tree's change of its current folder is done, never from inside it, where its
// event loop would let the model change its rows in the middle of the tree's change.
TEST_F(FolderPickers, AFolderThatCannotBeReadIsToldOnceTheTreesChangeIsDone) {
    const fs::path scenery = root.path() / "sim" / "Scenery";
    for (const char* name : {"Area", "Gone", "Zulu"}) fs::create_directories(scenery / name);
    std::vector<std::string> chosen;
    answer = [&](const std::string& f) { chosen.push_back(f); };
    FolderPicker picker(reentry, answer);
    picker.resize(300, 240);
    picker.SetFolder((scenery / "Area").string());
    picker.show();
    QTreeView& tree = *picker.Tree;
    const auto* model = static_cast<const QFileSystemModel*>(tree.model());
    const QPersistentModelIndex folder = model->index(QString::fromStdString(scenery.string()));
    const QPersistentModelIndex gone =
        model->index(QString::fromStdString((scenery / "Gone").string()));
    // Read and sorted: Area, Gone, Zulu.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return model->rowCount(folder) == 3 && gone.row() == 1 &&
                   tree.currentIndex().row() == 0;
        },
        10000));
    BoxesAfterTheChange boxes;
    // Connected after the picker's own handler: told once the picker has handled the change.
    QObject::connect(tree.selectionModel(), &QItemSelectionModel::currentChanged, &picker,
                     [&] { boxes.changeOver = true; });
    fs::remove(scenery / "Gone");
    tree.setFocus();
    QTest::keyClick(&tree, Qt::Key_Down);
    ASSERT_EQ(tree.currentIndex(), QModelIndex(gone));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.shown().empty(); }, 10000));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "Error: " + std::make_error_code(std::errc::no_such_file_or_directory).message());
    EXPECT_EQ(boxes.shown()[0].icon, MsgIcon::Warning);
    EXPECT_TRUE(boxes.overAtBox[0]) << "the box was shown inside the tree's change";
    EXPECT_TRUE(chosen.empty());  // nothing chosen: the window goes on with an empty path
    EXPECT_EQ(reentry, 0);
}

}  // namespace
}  // namespace vp
