// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/ui/exclusion_editor_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/text/text_formats.h"
#include "platform/message_service.h"
#include "platform/ui/current_choice.h"
#include "platform/ui/default_button.h"
#include "platform/ui/painter_canvas.h"
#include "platform/ui/plain_button.h"
#include "platform/ui/shown_path_text.h"
#include "platform/ui/stored_text.h"
#include "scenery/areas/exclusion_change.h"

namespace vp {
namespace {

// Lets the user view, add and remove exclusion rectangles and find them on the map. The modeless
// list window fills its rows from the scenery tables and keeps the table index of the chosen row,
// which its Delete, Center and Size buttons act on. Add turns the map's selection rectangle into a
// pending record and hands it to the modal dialog, where a loaded area and the content kinds are
// picked. Both windows change scenery through the host's WithSceneryLoad, and the list is rebuilt
// after either change, which also drops the choice.
constexpr double kColumnLayoutShare = 0.85;

// One check box and the bit it controls in the kinds mask. The four bits 1, 2, 4 and 8 add up to
// 15, the mask's starting value, which matches all boxes starting checked.
struct KindBox {
    const char* Caption;
    int16_t Bit;
};
// The dialog walks CHK_ExclType and indexes this table with the same number, so it needs at least
// as many entries as that array has boxes.
constexpr KindBox kKindBoxes[] = {{"O: Airports and Visuals", 1},
                                  {"N: Navaids ( VOR and ILS)", 2},
                                  {"A: ADF (Markers and NDB)", 4},
                                  {"C: Communications", 8}};

}  // namespace

// The host and the areas are held by reference and must outlive the dialog; the pending record is
// copied, so picking an area changes only the dialog's own copy.
FExclAdd::FExclAdd(SceneryMapHost& host, const AreaState& areas, const ExclusionRecord& pending,
                   QWidget* parent)
    : QDialog(parent), host_(host), areas_(areas), pending_(pending) {
    setObjectName(QStringLiteral("FExclAdd"));
    setWindowTitle(QStringLiteral("Select Area to add Excude File"));
    setModal(true);
    L_Area = new QListWidget(this);
    LAB_PosLU = new QLabel(this);
    LAB_PosRB = new QLabel(this);
    LAB_SelArea = new QLabel(this);
    LAB_PathName = new QLabel(this);
    auto* kinds = new QGroupBox(QStringLiteral("BGL Content Types to be excluded:"), this);
    auto* kindLayout = new QVBoxLayout(kinds);
    for (size_t i = 0; i < CHK_ExclType.size(); ++i) {
        CHK_ExclType[i] = new QCheckBox(FromCp1252(kKindBoxes[i].Caption), kinds);
        CHK_ExclType[i]->setChecked(true);
        kindLayout->addWidget(CHK_ExclType[i]);
        connect(CHK_ExclType[i], &QCheckBox::toggled, this,
                [this, bit = kKindBoxes[i].Bit](bool on) {
                    // Sets or clears just this box's bit. Unchecking the box with bit 2 turns 15
                    // into 13, and checking it again gives 15. The cast is needed because the bit
                    // operations yield int.
                    kinds_ = static_cast<int16_t>(on ? (kinds_ | bit) : (kinds_ & ~bit));
                });
    }
    C_OK = PlainButton("OK", this);
    // OK stays off until L_Area_Click finds a target that allows it.
    C_OK->setEnabled(false);
    C_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    SetDefaultButton(C_Cancel);  // Enter cancels

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Areas loaded:"), this), 0, 0);
    layout->addWidget(L_Area, 1, 0, 4, 1);
    layout->addWidget(LAB_PosLU, 1, 1);
    layout->addWidget(LAB_PosRB, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Area Description:"), this), 3, 1);
    layout->addWidget(LAB_SelArea, 4, 1);
    layout->addWidget(new QLabel(QStringLiteral("Exclude File Name:"), this), 5, 0);
    layout->addWidget(LAB_PathName, 5, 1);
    layout->addWidget(kinds, 6, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(C_OK);
    buttons->addWidget(C_Cancel);
    layout->addLayout(buttons, 7, 0, 1, 2);

    connect(L_Area, &QListWidget::currentRowChanged, this, [this] { L_Area_Click(); });
    connect(C_OK, &QPushButton::clicked, this, [this] { C_OK_Click(); });
    connect(C_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    const ViewRect& r = pending_.Rect;
    const bool dm = host_.DegreesAndMinutes();
    LAB_PosLU->setText(FromCp1252(FormatLon(r.X1, 1, dm) + " - " + FormatLat(r.Y1, 1, dm)));
    LAB_PosRB->setText(FromCp1252(FormatLon(r.X2, 1, dm) + " - " + FormatLat(r.Y2, 1, dm)));
    // LoadedAreas is read from 1 up to and including its upper bound, so an upper bound of 0
    // leaves the list empty.
    for (int32_t j = 1; j <= areas_.LoadedAreas.UpperBound(); ++j) {
        const int32_t index = areas_.LoadedAreas[static_cast<size_t>(j)];
        auto* item = new QListWidgetItem(
            FromCp1252(areas_.AreaList[static_cast<size_t>(index)].Name), L_Area);
        // The row carries its index in AreaList, because the row number counts loaded areas only
        // and can differ from it.
        item->setData(Qt::UserRole, index);
    }
}

void FExclAdd::L_Area_Click() {
    QListWidgetItem* item = L_Area->currentItem();
    // The old target is dropped first, so that a list without a current row ends with area 0 and
    // empties what an earlier choice had set.
    target_ = ExclusionTarget{};
    pending_.AreaId = 0;
    if (item) {
        const int32_t index = item->data(Qt::UserRole).toInt();
        target_ = ChooseExclusionArea(areas_, index);
        if (target_.AreaId == 0) {
            // A full area: the choice is taken back.
            const QSignalBlocker quiet(L_Area);
            // With signals on, this would call L_Area_Click again with no current item and reset
            // target_, and the labels below would lose what the refused choice returned.
            L_Area->setCurrentRow(-1);
        }
        pending_.AreaId = target_.AreaId;
    }
    LAB_SelArea->setText(FromCp1252(target_.Description));
    LAB_PathName->setText(ShownPathText(target_.PathName));
    C_OK->setEnabled(target_.OkEnabled());
}

void FExclAdd::C_OK_Click() {
    // The method is public and can be called without the button, so the button's condition is
    // tested again here.
    if (!target_.OkEnabled()) return;
    host_.WithSceneryLoad([this](SceneryLoadContext& c) {
        AddOrRemoveExclusion(c, pending_, target_.Folder, target_.FileName, kinds_, true);
    });
    accept();
}

FExclEdit::FExclEdit(SceneryMapHost& host, const AreaState& areas, const SceneryTables& tables,
                     QWidget* parent)
    : QWidget(parent, Qt::Tool), host_(host), areas_(areas), tables_(tables) {
    setObjectName(QStringLiteral("FExclEdit"));
    setWindowTitle(QStringLiteral("Edit Exclude Areas"));
    LV_Excl = new QTreeWidget(this);
    LV_Excl->setRootIsDecorated(false);
    LV_Excl->setSortingEnabled(false);
    // Must follow setSortingEnabled(false), which also makes the header unclickable. The clicks
    // are needed for LV_Excl_ColumnClick, as the rows are sorted here and not by the widget.
    LV_Excl->header()->setSectionsClickable(true);
    auto* alter = new QGroupBox(QStringLiteral("Alter Scenery"), this);
    C_Add = PlainButton("Add", alter);
    C_Del = PlainButton("Delete", alter);
    auto* alterLayout = new QHBoxLayout(alter);
    alterLayout->addWidget(C_Add);
    alterLayout->addWidget(C_Del);
    auto* display = new QGroupBox(QStringLiteral("Display"), this);
    C_Center = PlainButton("Center", display);
    C_Size = PlainButton("Size", display);
    auto* displayLayout = new QHBoxLayout(display);
    displayLayout->addWidget(C_Center);
    displayLayout->addWidget(C_Size);
    C_Exit = PlainButton("Exit", this);
    SetChoiceButtons(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(alter);
    buttons->addWidget(display);
    buttons->addStretch();
    buttons->addWidget(C_Exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LV_Excl, 1);
    layout->addLayout(buttons);
    resize(640, 320);

    OnCurrentChoice(LV_Excl, this, [this] { LV_Excl_ItemClick(); });
    connect(LV_Excl->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { LV_Excl_ColumnClick(column); });
    connect(C_Add, &QPushButton::clicked, this, [this] { C_Add_Click(); });
    connect(C_Del, &QPushButton::clicked, this, [this] { C_Del_Click(); });
    connect(C_Center, &QPushButton::clicked, this, [this] { C_Center_Click(); });
    connect(C_Size, &QPushButton::clicked, this, [this] { C_Size_Click(); });
    connect(C_Exit, &QPushButton::clicked, this, &QWidget::close);
    // The default runner shows the dialog modally; it can be replaced once the window is
    // constructed.
    seams.RunAddDialog = [](FExclAdd& dialog) { dialog.exec(); };

    host_.SetExclusionEditorOpen(true);
    host_.DrawMap();
    FillExclusionList();
}

void FExclEdit::SetChoiceButtons(bool on) {
    C_Del->setEnabled(on);
    C_Center->setEnabled(on);
    C_Size->setEnabled(on);
}

void FExclEdit::FillExclusionList() {
    LV_Excl->clear();
    QStringList headers;
    for (const auto& c : kExclusionColumns) headers << FromCp1252(c.Caption);
    LV_Excl->setHeaderLabels(headers);
    // The qualifier is required: inside this method the plain name means the member, which hides
    // the free function that builds the rows.
    auto rows = vp::FillExclusionList(areas_, tables_, host_.DegreesAndMinutes());
    SortExclusionRows(rows, sort_);
    for (const ExclusionRow& row : rows) {
        auto* item = new QTreeWidgetItem(LV_Excl);
        for (int c = 0; c < kExclColumnCount; ++c)
            item->setText(c, FromCp1252(row.Texts[static_cast<size_t>(c)]));
        // The table index travels with the row, so the choice still points at the right record
        // after sorting has changed the order.
        item->setData(0, Qt::UserRole, row.Index);
    }
    // The list is new and nothing in it chosen: the buttons that act on the chosen entry wait
    // for the next choice (after Add and a sort as after Delete).
    selected_ = 0;
    host_.SetSelectedExclusion(0);
    SetChoiceButtons(false);
    // Sets the column widths without a real resize; the null event tells resizeEvent to skip the
    // base class.
    resizeEvent(nullptr);
}

void FExclEdit::resizeEvent(QResizeEvent* event) {
    if (event) QWidget::resizeEvent(event);
    const int width = LV_Excl->width();
    // Each column gets its share of 85 percent of the list's width, cut to whole pixels: a share
    // of 0.5 in a list 333 wide gives 141.
    for (int c = 0; c < kExclColumnCount; ++c)
        LV_Excl->setColumnWidth(
            c, static_cast<int>(width * kExclusionColumns[static_cast<size_t>(c)].Share *
                                kColumnLayoutShare));
}

// Table entries count from 1 and 0 means nothing chosen. An index beyond the table's present end
// also gives null, so callers must test the result. The pointer leads into the table itself and
// should not be kept across a change to it.
const ExclusionRecord* FExclEdit::Chosen() const {
    if (selected_ < 1 || selected_ > tables_.ExclusionTable.UpperBound()) return nullptr;
    return &tables_.ExclusionTable[static_cast<size_t>(selected_)];
}

void FExclEdit::LV_Excl_ItemClick() {
    QTreeWidgetItem* item = LV_Excl->currentItem();
    // Clearing the list can leave no current item, and then there is nothing to choose.
    if (!item) return;
    SetChoiceButtons(true);
    selected_ = item->data(0, Qt::UserRole).toInt();
    // The repaint draws the chosen frame in its own colour.
    host_.SetSelectedExclusion(selected_);
    host_.RepaintMap();
}

void FExclEdit::LV_Excl_ColumnClick(int column) {
    // The sort state is kept in the window, so later refills after Add or Delete use the same
    // order.
    sort_.Click(column);
    FillExclusionList();
}

void FExclEdit::C_Add_Click() {
    if (!host_.SelectionRectShown()) {
        ShowMessage(kExclusionNoBand, MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    // The rectangle is taken from the map now, before the dialog opens. The list is refilled
    // afterwards even when the dialog was cancelled, so the earlier choice is lost either way.
    FExclAdd dialog(host_, areas_, ExclusionFromBand(host_.MapSelection()), this);
    seams.RunAddDialog(dialog);
    FillExclusionList();
}

void FExclEdit::C_Del_Click() {
    if (!Chosen()) return;
    // The index is copied so that the deletion works on its own value, apart from the member that
    // the refill sets back to 0.
    const int32_t index = selected_;
    host_.WithSceneryLoad([index](SceneryLoadContext& c) { DeleteExclusion(c, index); });
    FillExclusionList();
}

void FExclEdit::C_Center_Click() {
    const ExclusionRecord* e = Chosen();
    if (!e) return;
    // The centre is the mean of opposite edges: X1 = 10 and X2 = 20 give 15.
    host_.CenterMap((e->Rect.X1 + e->Rect.X2) / 2, (e->Rect.Y1 + e->Rect.Y2) / 2);
    host_.RepaintMap();
}

void FExclEdit::C_Size_Click() {
    const ExclusionRecord* e = Chosen();
    if (!e) return;
    // The map is centred first and then fitted to the rectangle derived from the record, with one
    // repaint requested after both.
    host_.CenterMap((e->Rect.X1 + e->Rect.X2) / 2, (e->Rect.Y1 + e->Rect.Y2) / 2);
    host_.FitMap(ExclusionSizeRect(*e));
    host_.RepaintMap();
}

void FExclEdit::closeEvent(QCloseEvent* event) {
    // A widget can receive more than one close event; the flag lets only the first one tell the
    // host that the editor is closed and clear the marked rectangle.
    if (!closed_) {
        closed_ = true;
        host_.SetExclusionEditorOpen(false);
        host_.SetSelectedExclusion(0);
        host_.RepaintMap();
    }
    event->accept();
}

}  // namespace vp
