// The window part shared by the file dialogs over a catalogue (charts, flight plans): the tree,
// the name box and the Load/Save/Rename/Delete/Cancel buttons, bound to a CatalogueFileModel.
// Each dialog says what Load does.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "charts/catalogue_file_model.h"
#include "core/ui/tree_widget_binding.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace vp {

class StoredTextNote;

// Without signals or slots of its own (controls connect to lambdas), so it needs no moc.
class CatalogueFileDialog : public QDialog {
  public:
    ~CatalogueFileDialog() override;

    // Form_Load over the visible map rectangle; false when the dialog closes at once.
    bool FormLoad(const ViewRect& view);

    QGroupBox* Frame1 = nullptr;
    QTreeWidget* TV_Main = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPushButton* C_Load = nullptr;
    QPushButton* C_Save = nullptr;
    QPushButton* C_Rename = nullptr;
    QPushButton* C_Del = nullptr;
    QPushButton* C_Cancel = nullptr;

    virtual void C_Load_Click() = 0;
    void C_Save_Click();
    void C_Rename_Click();
    void C_Del_Click();

    TreeWidgetBinding& Binding() { return *binding_; }

  protected:
    // Which changes of the name box reach the model: the user's edits only, or every change
    // (then the ones the dialog makes itself are held back by the filling mode).
    enum class NameReports { Edits, Changes };

    // dialogMode: the catalogue's dialog mode, set to fillingMode while the dialog itself
    // writes the name box.
    CatalogueFileDialog(CatalogueFileModel& model, std::string& dialogMode, const char* fillingMode,
                        QWidget* parent);

    // Makes the controls (parented, for the dialog to place) and binds them to the model.
    void BuildControls(const QString& treeCaption, const QString& nameCaption, NameReports reports);
    // The tree's frame over the name's frame over the row of buttons; each frame keeps the
    // style's margin between its caption and its control.
    void LayOutControls();
    void ShowState();
    void reject() override;  // Escape and the close box: as Cancel

    QLineEdit* NameBox() const { return name_; }

  private:
    // Widens the dialog until the names of its tree and its name box show whole, as far as the
    // screen has room; shown, it is placed centred on its owner again, as its opener placed it,
    // unless the pilot has moved it elsewhere: there it grows around where he put it.
    void WidenForNames();
    // Writes the name box as the dialog's own change, not the user's.
    void FillName(const std::string& name);
    // Save and Rename stay off while the name holds letters that cannot be stored.
    void RefuseUnstorableName();

    CatalogueFileModel& model_;
    std::string& dialogMode_;
    const char* fillingMode_;
    QLineEdit* name_ = nullptr;
    StoredTextNote* unstorable_ = nullptr;
    std::unique_ptr<TreeWidgetBinding> binding_;
};

}  // namespace vp
