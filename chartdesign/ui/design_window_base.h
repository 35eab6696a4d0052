// SPDX-License-Identifier: GPL-3.0-or-later
// The one window the four chart design windows share: layout, event handlers and the deferred
// map repaint, built from a per-kind configuration. The SID, STAR, approach and en-route windows
// derive from it and add only their own airport choice and leg commands.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "chartdesign/design_activation.h"
#include "charts/design_window.h"
#include "platform/hook_list.h"
#include "platform/ui/combo_width.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace vp {

class DesignGridSelection;
class SpinButton;

struct DesignWindowConfig {
    int Kind = kChartSid;
    std::string Caption = "SID Design";
    std::string AirportCombo = "CB_ApDept";
    std::string AirportLabel = "Dept.";
    std::vector<std::string> Tabs{kTabWaypoint, kTabNavaids, kTabProc, kTabArea};
    std::array<const char*, 2> DistanceTags{"0.1", "1"};  // fine, coarse (NM)
    bool EnRoute = false;
    std::string PopUpCaption = "Context Menu";   // MnuPopUp
    std::string StayOnTopText = "Stay on &Top";  // MnuPopUpStayOnTop
};
DesignWindowConfig DesignConfigForKind(int kind);

// What the window draws and asks of the map.
struct DesignMapServices {
    std::function<void()> Repaint;
    std::function<void()> DrawMap;
    std::function<void(float lon, float lat)> Centre;
    std::function<void(int32_t segment)> EditHandle;
    std::function<void(int32_t segment)> ReferenceLines;
    std::function<void(float lon, float lat)> DragFeedback;
    std::function<void(int32_t segment)> HoldingPreview;
    std::function<void(int32_t segment, int32_t leg, int32_t position)> ProcTurnPreview;
};

template <HooksOf<DesignMapServices> Hooks, typename Visit>
void ForEachHook(Hooks& h, Visit&& visit) {
    visit("Repaint", h.Repaint);
    visit("DrawMap", h.DrawMap);
    visit("Centre", h.Centre);
    visit("EditHandle", h.EditHandle);
    visit("ReferenceLines", h.ReferenceLines);
    visit("DragFeedback", h.DragFeedback);
    visit("HoldingPreview", h.HoldingPreview);
    visit("ProcTurnPreview", h.ProcTurnPreview);
}
VP_HOOKS_LISTED(DesignMapServices, 8);

class DesignWindowBase : public QWidget, public DesignWindow {
    Q_OBJECT
  public:
    // stayOnTop: the kind's setting (-1/0), written back when the pop-up item is clicked.
    DesignWindowBase(DesignWindowConfig config, ChartDesignState& design, ChartEnv env,
                     DesignMapServices map, DesignShell* shell, int32_t& stayOnTop,
                     QWidget* parent = nullptr);
    ~DesignWindowBase() override;

    // Form load: menus, stay on top, grid layout, the loaded or the new chart, caption.
    void FormLoad();
    // The grid's current row: every handler works on the row the tabs show. The other end of
    // the grid's selection (RowSel) only tells Remove Route which rows to take.
    int32_t Row() const;

    // DesignWindow
    int Kind() const override { return config_.Kind; }
    DesignControls& Controls() override { return controls_; }
    ChartDesignState& Design() override { return design_; }
    const ChartEnv& Env() const override { return env_; }
    // The settings changed while the window was open (the options' variation of VORs): the
    // window computes with them from now on.
    void TakeEnv(const ChartEnv& env) { env_ = env; }
    const DesignMapServices& MapServices() const { return map_; }
    DesignMapServices& MapServices() { return map_; }
    void Beep() override;
    void ArmSpinTimer(const std::string& tag, int interval) override;
    void RepaintMap() override;
    void DrawMap() override;
    void CentreMap(float lon, float lat) override;
    void DrawFixEditHandle(int32_t segment) override;
    void DrawFixReferenceLines(int32_t segment) override;
    void DrawDragFeedback(float lon, float lat) override;
    void DrawHoldingPreview(int32_t segment) override;
    void DrawProcTurnPreview(int32_t segment, int32_t leg, int32_t position) override;
    void ControlsChanged() override;

    // Brings the window to the front and makes it the active design window.
    void TakeFocus();

    // Handlers the main window calls on the active window.
    virtual void CB_Del_Click();
    void CB_Exit_Click();

  protected:
    // A stored chart opened from the catalogue (the kinds' own windows show its airport).
    virtual void ShowLoadedChart();
    // A new chart: the airports of the visible map (the kinds' own windows).
    virtual void ListAirports() {}
    void activateEvent();
    // For the kinds' own windows: their controls and one handler run with the state copied back.
    QComboBox* AirportComboWidget() const { return airports_; }
    QPushButton* NewLegButton() const { return newLeg_; }
    QPushButton* LegPropButton() const { return legProp_; }
    QTabWidget* TabsWidget() const { return tabs_; }
    // After the state is copied to the widgets: the kinds' own controls follow.
    virtual void SyncKindControls() {}
    // An airport list may come to hold any airport of the table: it is as wide as the widest.
    void SizeAirportList(const QComboBox* combo, bool icaoFirst);
    // The combo boxes as wide as their texts, after a kind's own lists were filled.
    void FitListsToTexts();
    // An altitude spin of the grid's row (step in feet; the approach window limits it by leg).
    virtual void SpinRowAltitude(float step);
    // A navaid chosen in CB_Ref(slot) and a restriction in C_AltTyp, for the grid's row.
    virtual void ChooseSegmentNavaid(int slot, int32_t navaid);
    virtual void ChooseAltitudeType(int32_t altitudeType);
    void RunHandler(const std::function<void()>& f);
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    const DesignWindowConfig config_;

  private:
    void BuildLayout();
    void Connect();
    // The pilot's selection (G_Fix_SelChange): the tabs show the current row.
    void GridSelectionChanged(int32_t row, int32_t rowSel);
    void SyncToWidgets();
    // The shown tab's controls read again from the chart for the current row.
    void FollowChart();
    // Scrolls the grid so that the state's top row is its first row.
    void ScrollGridToTopRow();
    void SpinTimerExpired();
    template <typename F>
    void Handle(F&& f);

    ChartDesignState& design_;
    ChartEnv env_;
    DesignMapServices map_;
    DesignShell* shell_;
    int32_t& stayOnTop_;
    DesignControls controls_;
    int activatedOnce_ = 0;
    bool syncing_ = false;

    // Controls (object names as the handlers know them).
    QComboBox* airports_ = nullptr;
    QComboBox* legs_ = nullptr;
    QPushButton *newLeg_ = nullptr, *legProp_ = nullptr;
    QTableWidget* grid_ = nullptr;
    DesignGridSelection* gridSelection_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QLineEdit *fixId_ = nullptr, *fixName_ = nullptr;
    QLabel *course_ = nullptr, *altitude_ = nullptr;
    std::array<SpinButton*, 2> altSpins_{};
    QComboBox* altType_ = nullptr;
    std::array<QRadioButton*, 3> lineType_{};
    QCheckBox* flyOver_ = nullptr;
    std::array<SpinButton*, 2> icptSpins_{}, icptRadSpins_{};
    QLabel *icpt_ = nullptr, *icptRad_ = nullptr, *segTypNav_ = nullptr;
    std::array<QRadioButton*, 3> repPoint_{};
    std::array<QComboBox*, 2> ref_{};
    std::array<QLabel*, 2> rad_{}, dist_{};
    std::array<SpinButton*, 4> hdgSpins_{}, distSpins_{};  // indices 0, 1, 10, 11 as 0..3
    std::array<QCheckBox*, 2> chkHdg_{}, chkDist_{};
    QCheckBox *hold_ = nullptr, *holdMandatory_ = nullptr, *proc_ = nullptr;
    QGroupBox *holdFrame_ = nullptr, *procFrame_ = nullptr;
    QLabel *holdCourse_ = nullptr, *procAngle_ = nullptr;
    std::array<SpinButton*, 2> holdSpins_{}, procSpins_{};
    std::array<QRadioButton*, 2> holdPattern_{}, procPattern_{};
    QListWidget* areas_ = nullptr;
    QLineEdit* scenAreaName_ = nullptr;
    QPushButton *loadArea_ = nullptr, *addArea_ = nullptr;
    QPushButton *exit_ = nullptr, *insert_ = nullptr, *delete_ = nullptr;
    QTimer* spinTimer_ = nullptr;
    ComboWidthKeeper comboWidths_;
    QMenu* popUp_ = nullptr;
    QAction* stayOnTopItem_ = nullptr;
    int shownTab_ = 0;
};

}  // namespace vp
