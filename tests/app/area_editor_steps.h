// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of a pilot in the area editor: a folder clicked in its tree, Add Directory.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <filesystem>

#include "scenery/ui/area_editor_dialog.h"
#include "scenery/ui/folder_picker.h"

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

// The folder clicked in the editor's tree (its files are listed), then Add Directory.
inline void AddDirectoryOf(SelBglForm& editor, const std::filesystem::path& folder) {
    ASSERT_NO_FATAL_FAILURE(ChooseFolder(*editor.CXPL, folder));
    QTest::mouseClick(editor.C_AddDir, Qt::LeftButton);
}

}  // namespace vp::testing
