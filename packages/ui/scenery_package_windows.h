// FExportScn, "Export Scenery Area", and FImportScn, "Import Scenery Area".
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <filesystem>
#include <vector>

#include "core/areas/scenery_area.h"
#include "packages/scenery_package.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace vp {

class FExportScn : public QDialog {
    Q_OBJECT
  public:
    FExportScn(const std::filesystem::path& home, const AreaState& state,
               QWidget* parent = nullptr);
    // Export of the selected area; false when cancelled or failed.
    bool Export();

  private:
    std::filesystem::path home_;
    const AreaState& state_;
    QListWidget* list_;
    QPlainTextEdit* description_;
    QPushButton* export_;
};

class FImportScn : public QDialog {
    Q_OBJECT
  public:
    FImportScn(const std::filesystem::path& home, AreaState& state, QWidget* parent = nullptr);
    // Asks for the package and reads it; false (the window closed) when cancelled or refused.
    bool Load();
    // The new area's index; 0 when the import failed.
    int32_t Import();

  private:
    std::filesystem::path home_;
    AreaState& state_;
    SceneryPackage package_;
    QLineEdit *fileName_, *name_, *author_;
    QPlainTextEdit* description_;
};

}  // namespace vp
