// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/ui/save_scan_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/close_request.h"
#include "platform/ui/default_button.h"
#include "platform/ui/name_box_text.h"
#include "platform/ui/stored_text.h"
#include "scenery/scan/save_scan_texts.h"

namespace vp {

namespace {

// Asks which categories of scanned data to save, with one check box per category grouped into
// titled frames. The caller's choice and flags are held by reference and must outlive the dialog.
// Each click writes its flag at once and recalculates the disk space, so changed flags remain even
// after Don't save; the answer itself is in SaveScanAccepted.
struct FrameOfBoxes {
    const char* title;
    int first, last;  // categories
};
// Both ends of a range are included, so the categories of a frame must have consecutive numbers.
constexpr FrameOfBoxes kFrames[] = {
    {"Navaids:", kSaveNdb, kSaveMarkers},
    {"Airports and Runways:", kSaveAirports, kSaveRunways},
    {"Airport Vincinity:", kSaveTaxiways, kSaveSurfaces},
    {"Visual Navigation:", kSaveRoads, kSaveRivers},
};

// Flag 1 is checked and 2 partly checked; any other value shows as unchecked. FlagOf is the way
// back.
Qt::CheckState StateOf(int32_t flag) {
    if (flag == 1) return Qt::Checked;
    if (flag == 2) return Qt::PartiallyChecked;
    return Qt::Unchecked;
}

int32_t FlagOf(Qt::CheckState state) {
    if (state == Qt::Checked) return 1;
    if (state == Qt::PartiallyChecked) return 2;
    return 0;
}

}  // namespace

SaveScanDialog::SaveScanDialog(SaveScanChoice& choice, SaveScanFlags& flags, QWidget* parent)
    : QDialog(parent), choice_(choice), flags_(flags) {
    setWindowTitle(QStringLiteral("Save scanned Scenery"));
    // No close box: only Save or Don't Save answers the question.
    RemoveCloseBox(*this);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Save the following Information to the Database:"), this));
    for (const auto& f : kFrames) {
        auto* frame = new QGroupBox(FromCp1252(f.title), this);
        auto* column = new QVBoxLayout(frame);
        for (int i = f.first; i <= f.last; ++i) {
            auto* box = new QCheckBox(FromCp1252(SaveCategoryCaption(choice_, i)), frame);
            // Only a box that opens with flag 2 has the third state. Clicks take it from 2 to 1,
            // then 0, then 2 again, while other boxes switch between 0 and 1.
            box->setTristate(flags_[static_cast<size_t>(i)] == 2);
            box->setCheckState(StateOf(flags_[static_cast<size_t>(i)]));
            // The clicked signal does not fire for setCheckState, so filling the boxes leaves the
            // flags untouched.
            connect(box, &QCheckBox::clicked, this, [this, i] { CHK_Save_Click(i); });
            CHK_Save[static_cast<size_t>(i)] = box;
            column->addWidget(box);
        }
        layout->addWidget(frame);
    }
    auto* diskRow = new QHBoxLayout;
    diskRow->addWidget(new QLabel(QStringLiteral("Appr. Disk Space required:"), this));
    T_DiskRequired = new QLineEdit(this);
    T_DiskRequired->setReadOnly(true);
    diskRow->addWidget(T_DiskRequired);
    layout->addLayout(diskRow);
    auto* save = new QPushButton(QStringLiteral("Save"), this);
    auto* dontSave = new QPushButton(QStringLiteral("Don't save"), this);
    // Return saves, as the pilot who scanned most likely wants.
    SetDefaultButton(save);
    connect(save, &QPushButton::clicked, this, [this] { C_Save_Click(); });
    connect(dontSave, &QPushButton::clicked, this, [this] { C_DontSave_Click(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(dontSave);
    layout->addLayout(buttons);
    // A fixed dialog: as large as its controls, and the pilot cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ShowTotal(false);
    // The answer is no until C_Save_Click says otherwise, whatever an earlier use left in the
    // choice.
    choice_.SaveScanAccepted = false;
    QApplication::beep();
}

void SaveScanDialog::ShowTotal(bool afterClick) {
    ShowNameText(T_DiskRequired,
                 FromCp1252(SaveTotalText(GetSizeOfSelectedFiles(choice_, flags_), afterClick)));
}

void SaveScanDialog::CHK_Save_Click(int index) {
    // The flag is stored before ShowTotal, which adds up the sizes from the flags and not from the
    // boxes.
    flags_[static_cast<size_t>(index)] = FlagOf(CHK_Save[static_cast<size_t>(index)]->checkState());
    ShowTotal(true);
}

void SaveScanDialog::C_Save_Click() {
    choice_.SaveScanAccepted = true;
    done(QDialog::Accepted);
}

void SaveScanDialog::C_DontSave_Click() {
    choice_.SaveScanAccepted = false;
    // Calls done directly, because reject is overridden to do nothing, which also keeps Escape
    // from closing the dialog.
    done(QDialog::Rejected);
}

}  // namespace vp
