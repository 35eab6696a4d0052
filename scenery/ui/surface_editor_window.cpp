// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/ui/surface_editor_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/ui/busy_pointer.h"
#include "platform/ui/painter_canvas.h"
#include "platform/ui/plain_button.h"
#include "platform/ui/stored_text.h"

namespace vp {
namespace {

// Runs a modeless window that lists surfaces from the shared scenery tables by perimeter class and
// lets the user hide, show or centre the chosen one. The constructor opens the area through
// editor_ and then fills the list. Each row carries its table index, which Current() checks and
// turns into a record. edited_ holds the chosen index, 0 for none, and is passed on to the host
// with each change. Exit, Cancel and the close box all end in closeEvent, which does the clean-up
// once.
constexpr const char* kHideShow = "Hide/Show";

}  // namespace

FSrfcEdit::FSrfcEdit(SceneryMapHost& host, const std::filesystem::path& home, AreaState& areas,
                     SceneryTables& tables, ScanState& scan, SaveScanFlags& keepFlags,
                     QWidget* parent)
    : QWidget(parent, Qt::Tool),
      host_(host),
      tables_(tables),
      editor_(home, areas, tables, scan, keepFlags) {
    setObjectName(QStringLiteral("FSrfcEdit"));
    setWindowTitle(QStringLiteral("Edit Ground Surfaces"));

    auto* frame = new QGroupBox(QStringLiteral("Perimeter (ft)"), this);
    auto* classes = new QHBoxLayout(frame);
    for (size_t i = 0; i < kSurfaceClasses.size(); ++i) {
        O_Len[i] = new QRadioButton(FromCp1252(kSurfaceClasses[i].Caption), frame);
        classes->addWidget(O_Len[i]);
        connect(O_Len[i], &QRadioButton::toggled, this, [this](bool on) {
            // A change of class toggles two buttons, one off and one on; testing on fills the list
            // only once.
            if (on) FillSurfaceList();
        });
    }
    L_Srfc = new QListWidget(this);
    C_Exit = PlainButton("Exit", this);
    C_HideShow = PlainButton(kHideShow, this);
    C_HideShow->setEnabled(false);
    C_Cancel = PlainButton("Cancel", this);
    C_Refresh = PlainButton("Refresh", this);
    C_ScaleCenter = PlainButton("Scale && Center", this);
    C_Center = PlainButton("Center", this);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {C_Exit, C_HideShow, C_Cancel, C_Refresh, C_ScaleCenter, C_Center})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(new QLabel(
        QStringLiteral(
            "Perimeter Points        Extent (lon,lat)                    Center (lon,lat)"),
        this));
    layout->addWidget(L_Srfc, 1);
    layout->addLayout(buttons);
    resize(620, 380);

    connect(L_Srfc, &QListWidget::currentRowChanged, this, [this] { L_Srfc_Click(); });
    connect(C_HideShow, &QPushButton::clicked, this, [this] { C_HideShow_Click(); });
    connect(C_Center, &QPushButton::clicked, this, [this] { C_Center_Click(); });
    connect(C_ScaleCenter, &QPushButton::clicked, this, [this] { C_ScaleCenter_Click(); });
    connect(C_Refresh, &QPushButton::clicked, this, [this] { FillSurfaceList(); });
    connect(C_Exit, &QPushButton::clicked, this, [this] { C_Exit_Click(); });
    connect(C_Cancel, &QPushButton::clicked, this, [this] { C_Cancel_Click(); });

    // Opening: the stored area first, so that the list names the surfaces in the tables. The
    // load shows on the main window (hourglass and gauge) as every area load does.
    host_.SetSurfaceEditorOpen(true);
    SetEdited(0);
    host_.WithSceneryLoad([this](SceneryLoadContext& c) { editor_.Open(c.window); });
    {
        // Blocked because the check would otherwise fill the list through toggled, and the call
        // below would then fill it a second time.
        const QSignalBlocker quiet(O_Len[kOpeningSurfaceClass]);
        O_Len[kOpeningSurfaceClass]->setChecked(true);
    }
    FillSurfaceList();
}

int FSrfcEdit::SelectedClass() const {
    for (size_t i = 0; i < O_Len.size(); ++i)
        if (O_Len[i]->isChecked()) return static_cast<int>(i);
    return kOpeningSurfaceClass;
}

// Changes edited_ and the host's copy together; setting edited_ alone would leave the map working
// with the old choice.
void FSrfcEdit::SetEdited(int32_t index) {
    edited_ = index;
    host_.SetEditedSurfaceIndex(index);
}

const SurfaceRecord* FSrfcEdit::Current() const {
    QListWidgetItem* item = L_Srfc->currentItem();
    if (!item) return nullptr;
    const int32_t i = item->data(Qt::UserRole).toInt();
    // Valid surfaces start at index 1, and a row may have been filled before the table changed, so
    // both ends are checked. The returned pointer leads into the table itself and should not be
    // kept across a change to it.
    if (i < 1 || i > tables_.SurfaceTable.UpperBound()) return nullptr;
    return &tables_.SurfaceTable[static_cast<size_t>(i)];
}

void FSrfcEdit::FillSurfaceList() {
    BusyScope busy;
    std::vector<SurfaceListItem> items;
    // The vp:: is needed: inside the class the member of the same name hides the free function.
    const bool listed = vp::FillSurfaceList(tables_, host_.MapViewRect(), host_.ZoomFactor(),
                                            kSurfaceClasses[static_cast<size_t>(SelectedClass())],
                                            host_.DegreesAndMinutes(), items);
    {
        // Clearing and filling can move the current row. Unblocked, that would run L_Srfc_Click,
        // with its map repaint, on a half-built list.
        const QSignalBlocker quiet(L_Srfc);
        L_Srfc->clear();
        for (const SurfaceListItem& s : items) {
            auto* row = new QListWidgetItem(FromCp1252(s.Text), L_Srfc);
            row->setData(Qt::UserRole, s.Index);
        }
    }
    // The old choice went with the old rows, and the blocked signal could not report that, so the
    // index and button are reset by hand.
    SetEdited(0);
    C_HideShow->setEnabled(false);
    C_HideShow->setText(FromCp1252(kHideShow));
    if (listed) host_.RepaintMap();
}

// Also runs when no row is current, and then takes back the choice, the button and the highlight.
void FSrfcEdit::L_Srfc_Click() {
    const SurfaceRecord* s = Current();
    if (!s) {
        SetEdited(0);
        C_HideShow->setEnabled(false);
        C_HideShow->setText(FromCp1252(kHideShow));
        host_.RepaintMap();
        return;
    }
    SetEdited(L_Srfc->currentItem()->data(Qt::UserRole).toInt());
    C_HideShow->setEnabled(true);
    // A positive PointCount counts as shown and offers Hide; zero or a negative one offers Show.
    C_HideShow->setText(s->PointCount > 0 ? QStringLiteral("Hide") : QStringLiteral("Show"));
    // The repaint highlights the chosen surface.
    host_.RepaintMap();
}

void FSrfcEdit::C_HideShow_Click() {
    if (edited_ == 0) return;
    // Row and edited_ are both used around the refill, which resets the choice: the toggle must
    // come before it, and the row must be saved before it.
    const int row = L_Srfc->currentRow();
    editor_.ToggleHidden(edited_);
    host_.DrawMap();
    FillSurfaceList();
    // The row is restored by position. If the refilled list has become too short for it, nothing
    // stays chosen.
    if (row >= 0 && row < L_Srfc->count()) {
        L_Srfc->setCurrentRow(row);
        // Called directly as well, because setCurrentRow emits nothing when the row is already
        // current.
        L_Srfc_Click();
    }
}

void FSrfcEdit::C_Center_Click() {
    const SurfaceRecord* s = Current();
    if (!s) return;
    host_.CenterMap(s->CentreLon, s->CentreLat);
}

void FSrfcEdit::C_ScaleCenter_Click() {
    if (!Current()) return;
    const SurfaceFit fit =
        ScaleCenterFit(tables_, L_Srfc->currentItem()->data(Qt::UserRole).toInt());
    host_.FitMap(fit.Box);
    // The zoom factor is read after FitMap, so the new zoom starts from what the fit left. In the
    // other order the fit would work on top of the changed zoom.
    host_.SetZoomFactor(ScaleCenterZoom(host_.ZoomFactor()));
    host_.SetZoomInAllowed(fit.ZoomInAllowed);
}

void FSrfcEdit::C_Exit_Click() {
    // The write shows on the main window as the area's other saves do.
    host_.WithSceneryLoad([this](SceneryLoadContext& c) {
        // The choice and flags go to the host by reference, so the user's answer comes back to the
        // editor. Exit has to finish before close(), because closeEvent calls editor_.Close().
        editor_.Exit([this](SaveScanChoice& choice,
                            SaveScanFlags& flags) { host_.AskSaveScan(choice, flags); },
                     c.window);
    });
    close();
}

void FSrfcEdit::C_Cancel_Click() {
    editor_.Cancel();
    close();
}

void FSrfcEdit::keyPressEvent(QKeyEvent* event) {
    // Esc presses Hide/Show, the window's cancel button.
    if (event->key() == Qt::Key_Escape) {
        // Esc is used up even while the button is disabled, so it does not reach the base class.
        if (C_HideShow->isEnabled()) C_HideShow_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FSrfcEdit::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        // Set before the work starts, so a second close event, even one arriving during the
        // clean-up, is just accepted.
        closed_ = true;
        if (editor_.Close()) host_.DrawMap();
        SetEdited(0);
        host_.SetSurfaceEditorOpen(false);
        host_.RepaintMap();
    }
    event->accept();
}

}  // namespace vp
