// SPDX-License-Identifier: GPL-3.0-or-later
#include "flightplan/ui/plan_file_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "charts/chart_upkeep.h"
#include "core/ui/catalogue_tree_images.h"
#include "flightplan/main_plan_state.h"
#include "flightplan/ui/plan_window.h"
#include "mainwindow/map/map_geometry.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "mainwindow/ui/qt_place_dialog.h"

namespace vp {

namespace {

constexpr int kCentreOnOwner = -1;
constexpr int kPlaceBesideMain = 4;

QString Text(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

std::string Bytes(const QString& s) {
    return s.toLatin1().toStdString();
}

void Apply(QPushButton* button, const ButtonState& state) {
    button->setVisible(state.Visible);
    button->setEnabled(state.Enabled);
}

// The hourglass for the length of a click's work.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

FileAdvServices ServicesOf(Main& main, FAdventure& planWindow) {
    FileAdvServices services;
    services.Label = [&main](const std::string& name, const std::string& icao) {
        return FormatAirportName(name, icao, main.Core().Settings.Various.ShowAptNamesType != 0);
    };
    services.OpenPlan = [&main, &planWindow](int32_t slot) {
        PlaceDialog(&main, &planWindow, kPlaceBesideMain);
        if (planWindow.LoadFAdventure(slot)) return true;
        planWindow.hide();
        return false;
    };
    return services;
}

ViewRect MapViewOf(Main& main) {
    return main.Map() ? GetMapViewRect(main.Map()->Canvas()) : ViewRect{};
}

// Loads the dialog with the main window disabled; null when it closed itself.
FileAdv* LoadDialog(Main& main, FAdventure& planWindow, PlanState& plans, QWidget* owner) {
    auto* dialog = new FileAdv(main.State().Store, plans, ServicesOf(main, planWindow), owner);
    main.setEnabled(false);
    const bool open = dialog->FormLoad(MapViewOf(main));
    main.setEnabled(true);
    if (!open) {
        plans.PlanFileDialogResult = -1;
        delete dialog;
        return nullptr;
    }
    PlaceDialog(owner, dialog, kCentreOnOwner);
    return dialog;
}

bool RunPlanFileDialog(Main& main, FAdventure& planWindow, PlanState& plans, QWidget* owner) {
    FileAdv* dialog = LoadDialog(main, planWindow, plans, owner);
    if (!dialog) return plans.PlanFileDialogMode == kPlanDialogSaveAs;
    if (plans.PlanFileDialogMode == kPlanDialogSaveAs) {
        dialog->exec();
        delete dialog;
        return true;
    }
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return true;
}

}  // namespace

FileAdv::FileAdv(DataStore& store, PlanState& plans, FileAdvServices services, QWidget* parent)
    : QDialog(parent), model_(store, plans, std::move(services)), plans_(plans) {
    setWindowTitle(QString::fromLatin1(kFilePlanCaption));
    BuildControls();
}

FileAdv::~FileAdv() = default;

void FileAdv::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    Frame1 = new QGroupBox(QStringLiteral("Available Flightplans:"));
    TV_Main = new QTreeWidget;
    TV_Main->setHeaderHidden(true);
    (new QVBoxLayout(Frame1))->addWidget(TV_Main);
    layout->addWidget(Frame1);
    Frame2 = new QGroupBox(QStringLiteral("Flightplan Name:"));
    T_AdvName = new QLineEdit;
    (new QVBoxLayout(Frame2))->addWidget(T_AdvName);
    layout->addWidget(Frame2);
    auto* buttons = new QGridLayout;
    C_Load = new QPushButton(QStringLiteral("&Load"));
    C_Save = new QPushButton(QStringLiteral("&Save"));
    C_Rename = new QPushButton(QStringLiteral("R&ename"));
    C_Del = new QPushButton(QStringLiteral("&Delete"));
    C_Cancel = new QPushButton(QString::fromLatin1(kCancelCaption));
    buttons->addWidget(C_Load, 0, 0);
    buttons->addWidget(C_Save, 0, 0);
    buttons->addWidget(C_Rename, 0, 1);
    buttons->addWidget(C_Del, 0, 2);
    buttons->addWidget(C_Cancel, 0, 3);
    layout->addLayout(buttons);

    binding_ = std::make_unique<TreeWidgetBinding>(TV_Main, model_.Tree(), CatalogueTreeImage);
    binding_->OnExpand([this](TreeNodeId id) {
        WaitCursor wait;
        model_.Expand(id);
    });
    binding_->OnCollapse([this](TreeNodeId id) { model_.Collapse(id); });
    binding_->OnClick([this](TreeNodeId id) {
        model_.NodeClick(id);
        ShowState();
    });
    connect(T_AdvName, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (plans_.PlanFileDialogMode == kPlanDialogFilling) return;
        model_.NameChanged(Bytes(text));
        binding_->Sync();
        ShowState();
    });
    connect(C_Load, &QPushButton::clicked, this, [this] { C_Load_Click(); });
    connect(C_Save, &QPushButton::clicked, this, [this] { C_Save_Click(); });
    connect(C_Rename, &QPushButton::clicked, this, [this] { C_Rename_Click(); });
    connect(C_Del, &QPushButton::clicked, this, [this] { C_Del_Click(); });
    connect(C_Cancel, &QPushButton::clicked, this, [this] { reject(); });
}

bool FileAdv::FormLoad(const ViewRect& view) {
    const bool open = model_.Load(view);
    binding_->Sync();
    // The name placed in the box is no edit of the user's.
    const std::string mode = plans_.PlanFileDialogMode;
    plans_.PlanFileDialogMode = kPlanDialogFilling;
    T_AdvName->setText(Text(model_.Name()));
    T_AdvName->selectAll();
    plans_.PlanFileDialogMode = mode;
    ShowState();
    if (model_.SaveAsMode()) T_AdvName->setFocus();
    return open;
}

void FileAdv::ShowState() {
    setWindowTitle(Text(model_.Caption()));
    const FileAdvButtons& b = model_.Buttons();
    Apply(C_Load, b.Load);
    Apply(C_Save, b.Save);
    Apply(C_Rename, b.Rename);
    Apply(C_Del, b.Delete);
    C_Cancel->setText(Text(b.CancelCaption));
    C_Save->setDefault(b.SaveIsDefault);
    C_Load->setDefault(!b.SaveIsDefault);
    if (Bytes(T_AdvName->text()) != model_.Name()) {
        const std::string mode = plans_.PlanFileDialogMode;
        plans_.PlanFileDialogMode = kPlanDialogFilling;
        T_AdvName->setText(Text(model_.Name()));
        plans_.PlanFileDialogMode = mode;
    }
}

void FileAdv::C_Load_Click() {
    bool opened = false;
    {
        WaitCursor wait;
        opened = model_.LoadSelected();
    }
    if (opened) done(QDialog::Accepted);
}

void FileAdv::C_Save_Click() {
    bool saved = false;
    {
        WaitCursor wait;
        saved = model_.SaveClicked();
    }
    if (saved) done(QDialog::Accepted);
}

void FileAdv::C_Rename_Click() {
    {
        WaitCursor wait;
        model_.RenameClicked();
    }
    binding_->Sync();
    ShowState();
}

void FileAdv::C_Del_Click() {
    model_.DeleteClicked();
    binding_->Sync();
    ShowState();
}

void FileAdv::reject() {
    model_.Cancel();
    QDialog::reject();
}

PlanFileDialogOpener MakePlanFileDialogOpener(Main& main, FAdventure& planWindow) {
    return [&main, &planWindow](PlanState& plans) {
        return RunPlanFileDialog(main, planWindow, plans, &main);
    };
}

int SaveAdvAs(Main& main, FAdventure& planWindow) {
    PlanState& plans = PlanOf(main.State());
    return ShowSaveFlightPlanAsDialog(plans.CurrentPlan, plans, [&](PlanState& p) {
        return RunPlanFileDialog(main, planWindow, p, &planWindow);
    });
}

void InstallPlanFileDialog(Main& main, FAdventure& planWindow) {
    planWindow.SetPlanFileDialogOpener(MakePlanFileDialogOpener(main, planWindow));
}

}  // namespace vp
