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

// The folder clicked in the editor's tree (its files are listed), then Add Directory.
inline void AddDirectoryOf(SelBglForm& editor, const std::filesystem::path& folder) {
    auto* model = dynamic_cast<QFileSystemModel*>(editor.CXPL->Tree->model());
    ASSERT_NE(model, nullptr);
    const QModelIndex index = model->index(QString::fromStdString(folder.string()));
    ASSERT_TRUE(index.isValid()) << folder;
    editor.CXPL->Tree->setFocus();
    editor.CXPL->Tree->setCurrentIndex(index);
    QApplication::processEvents();
    QTest::mouseClick(editor.C_AddDir, Qt::LeftButton);
}

}  // namespace vp::testing
