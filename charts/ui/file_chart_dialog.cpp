// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/ui/file_chart_dialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "charts/chart_store_commands.h"
#include "core/ui/catalogue_tree_images.h"
#include "platform/ui/twips.h"

namespace vp {

namespace {

// Layout in twips.
constexpr int kWidth = 5370;
constexpr int kHeight = 7500;
struct TwipsRect {
    int x, y, w, h;
};
constexpr TwipsRect kFrame1{30, 60, 5295, 6165};
constexpr TwipsRect kTree{120, 210, 5055, 5805};
constexpr TwipsRect kFrame2{30, 6330, 5295, 675};
constexpr TwipsRect kName{120, 240, 5040, 288};
constexpr TwipsRect kLoad{60, 7140, 1020, 300};
constexpr TwipsRect kRename{1500, 7140, 1020, 300};
constexpr TwipsRect kDelete{2940, 7140, 1020, 300};
constexpr TwipsRect kCancel{4320, 7140, 1020, 300};

QString Text(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

std::string Bytes(const QString& s) {
    return s.toLatin1().toStdString();
}

void Place(QWidget* w, const TwipsRect& r) {
    const QScreen* s = w->screen();
    w->setGeometry(TwipsToPixels(r.x, s), TwipsToPixels(r.y, s), TwipsToPixels(r.w, s),
                   TwipsToPixels(r.h, s));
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

}  // namespace

FileChart::FileChart(DataStore& store, ChartDesignState& design, FileChartServices services,
                     QWidget* parent)
    : QDialog(parent), model_(store, design, std::move(services)), design_(design) {
    setWindowTitle(QString::fromLatin1(kFileChartCaption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixels(kWidth, screen()), TwipsToPixels(kHeight, screen()));
    BuildControls();
}

FileChart::~FileChart() = default;

void FileChart::BuildControls() {
    Frame1 = new QGroupBox(QStringLiteral("Available Charts:"), this);
    Place(Frame1, kFrame1);
    TV_Main = new QTreeWidget(Frame1);
    TV_Main->setHeaderHidden(true);
    Place(TV_Main, kTree);
    Frame2 = new QGroupBox(QStringLiteral("Chart Name:"), this);
    Place(Frame2, kFrame2);
    T_ChartName = new QLineEdit(Frame2);
    Place(T_ChartName, kName);
    C_Load = new QPushButton(QStringLiteral("&Load"), this);
    Place(C_Load, kLoad);
    C_Save = new QPushButton(QStringLiteral("&Save"), this);
    Place(C_Save, kLoad);
    C_Rename = new QPushButton(QStringLiteral("R&ename"), this);
    Place(C_Rename, kRename);
    C_Del = new QPushButton(QStringLiteral("&Delete"), this);
    Place(C_Del, kDelete);
    C_Cancel = new QPushButton(QString::fromLatin1(kCancelCaption), this);
    Place(C_Cancel, kCancel);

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
    connect(T_ChartName, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.NameChanged(Bytes(text));
        binding_->Sync();
        ShowState();
    });
    connect(C_Load, &QPushButton::clicked, this, [this] { C_Load_Click(); });
    connect(C_Save, &QPushButton::clicked, this, [this] { C_Save_Click(); });
    connect(C_Rename, &QPushButton::clicked, this, [this] { C_Rename_Click(); });
    connect(C_Del, &QPushButton::clicked, this, [this] { C_Del_Click(); });
    connect(C_Cancel, &QPushButton::clicked, this, [this] { C_Cancel_Click(); });
}

bool FileChart::FormLoad(const ViewRect& view) {
    const bool open = model_.Load(view);
    binding_->Sync();
    // The name placed in the box is no edit of the user's.
    const std::string mode = design_.ChartFileDialogMode;
    design_.ChartFileDialogMode = kChartDialogFilling;
    T_ChartName->setText(Text(model_.Name()));
    T_ChartName->selectAll();
    design_.ChartFileDialogMode = mode;
    ShowState();
    if (model_.SaveAsMode()) T_ChartName->setFocus();
    return open;
}

void FileChart::ShowState() {
    setWindowTitle(Text(model_.Caption()));
    const FileChartButtons& b = model_.Buttons();
    Apply(C_Load, b.Load);
    Apply(C_Save, b.Save);
    Apply(C_Rename, b.Rename);
    Apply(C_Del, b.Delete);
    C_Cancel->setText(Text(b.CancelCaption));
    C_Save->setDefault(b.SaveIsDefault);
    C_Load->setDefault(!b.SaveIsDefault);
    if (Bytes(T_ChartName->text()) != model_.Name()) T_ChartName->setText(Text(model_.Name()));
}

void FileChart::C_Load_Click() {
    ChartLoadOutcome outcome;
    {
        WaitCursor wait;
        outcome = model_.LoadSelected();
    }
    if (!outcome.Close) return;
    loadedKind_ = outcome.LoadedKind;
    done(QDialog::Rejected);
}

void FileChart::C_Save_Click() {
    bool saved = false;
    {
        WaitCursor wait;
        saved = model_.SaveClicked();
    }
    if (saved) done(QDialog::Accepted);
}

void FileChart::C_Rename_Click() {
    {
        WaitCursor wait;
        model_.RenameClicked();
    }
    binding_->Sync();
    ShowState();
}

void FileChart::C_Del_Click() {
    model_.DeleteClicked();
    binding_->Sync();
    ShowState();
}

void FileChart::C_Cancel_Click() {
    reject();
}

void FileChart::reject() {
    model_.Cancel();
    QDialog::reject();
}

}  // namespace vp
