// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of a pilot in the area editor and the quick finder: Edit Area of an area, a folder
// clicked in a folder picker's tree, Add Directory.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileSystemModel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <string>

#include "mainwindow/ui/main_window.h"
#include "platform/ui/stored_text.h"
#include "scenery/ui/area_chooser_dialog.h"
#include "scenery/ui/area_editor_dialog.h"
#include "scenery/ui/folder_picker.h"
#include "tools/testsupport/modal_window_script.h"

namespace vp::testing {

// The folder made current in a folder picker's tree, as a click on it makes it: the window
// lists its files.
inline void ChooseFolder(FolderPicker& picker, const std::filesystem::path& folder) {
    auto* model = dynamic_cast<QFileSystemModel*>(picker.Tree->model());
    ASSERT_NE(model, nullptr);
    const QModelIndex index = model->index(QString::fromStdString(folder.string()));
    ASSERT_TRUE(index.isValid()) << folder;
    picker.Tree->setFocus();
    picker.Tree->setCurrentIndex(index);
    QApplication::processEvents();
}

// Scenery > Create Area: the editor is handed to act, and cancelled when act leaves it open;
// any other window is closed. Returns the number of editors opened.
inline int CreateAreaFromTheMenu(Main& main, const std::function<void(SelBglForm&)>& act) {
    int editors = 0;
    ModalWindowScript script;
    script.onWindow = [&](QWidget& w) {
        auto* editor = dynamic_cast<SelBglForm*>(&w);
        if (!editor) {
            w.close();
            return;
        }
        ++editors;
        act(*editor);
        if (editor->isVisible()) editor->C_Cancel->click();
    };
    script.Start();
    main.RunMenuItem("MnuSceneryCreateArea");
    script.Stop();
    return editors;
}

// Scenery > Edit Area: the area named chosen in the chooser and Edit pressed; the editor is
// handed to act, and cancelled when act leaves it open. Returns the number of editors opened.
inline int EditAreaFromTheMenu(Main& main, const std::string& name,
                               const std::function<void(SelBglForm&)>& act) {
    int editors = 0;
    ModalWindowScript script;
    script.onWindow = [&](QWidget& w) {
        if (auto* chooser = dynamic_cast<SelArea*>(&w)) {
            const auto found = chooser->L_Area->findItems(FromCp1252(name), Qt::MatchExactly);
            if (found.size() == 1) {
                chooser->L_Area->setCurrentItem(found[0]);
                chooser->CB_Edit->click();
            }
            if (chooser->isVisible()) chooser->CB_Exit->click();
        } else if (auto* editor = dynamic_cast<SelBglForm*>(&w)) {
            ++editors;
            act(*editor);
            if (editor->isVisible()) editor->C_Cancel->click();
        } else {
            w.close();
        }
    };
    script.Start();
    main.RunMenuItem("MnuSceneryEditArea");
    script.Stop();
    return editors;
}

// The folder clicked in the editor's tree (its files are listed), then Add Directory.
inline void AddDirectoryOf(SelBglForm& editor, const std::filesystem::path& folder) {
    ASSERT_NO_FATAL_FAILURE(ChooseFolder(*editor.CXPL, folder));
    QTest::mouseClick(editor.C_AddDir, Qt::LeftButton);
}

}  // namespace vp::testing
