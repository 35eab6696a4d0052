// SPDX-License-Identifier: GPL-3.0-or-later
#include "weather/ui/forecasts_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>

#include "core/start/settings_file.h"
#include "core/text/text_formats.h"
#include "mainwindow/map/map_geometry.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/map_widget.h"
#include "mainwindow/ui/qt_place_dialog.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/name_box_text.h"
#include "platform/ui/painter_canvas.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/text_box_room.h"
#include "weather/area_weather_text.h"
#include "weather/forecast_lists.h"
#include "weather/station_conversion.h"
#include "weather/ui/simulator_weather.h"
#include "weather/weather_text.h"

namespace vp {

namespace {

// Builds and runs the dialog that picks a simulator weather file, lists its stations and shows the
// selected station's report. The constructor lays out the controls and connects them; FormLoad
// must follow to fill them from the shared WeatherState, which the window refers to but does not
// own. Combo entries carry an index into WeatherFiles and list rows an index into WxStations, so
// both must be refilled when those tables change. Choosing a file runs CB_FS2kWX_Click, which
// reads it if needed, refills the stations and redraws the map. RegisterForecastsWindow ties the
// window's life to a menu entry.
constexpr const char* kRefreshTip = "Refresh WX List";

// The parent owns the button; the object name identifies the control apart from its caption.
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // The window has no default button: Return typed in its file box or station list must not
    // set a default weather file (Qt would make its first button the default).
    b->setAutoDefault(false);
    return b;
}

// Read-only rather than disabled, so the text can still be selected and copied.
QPlainTextEdit* LockedText(QWidget* parent, const char* name) {
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(name);
    t->setReadOnly(true);
    return t;
}

QLineEdit* LockedLine(QWidget* parent, const char* name) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    t->setReadOnly(true);
    return t;
}

}  // namespace

// Leaves the combo and the station list empty. Nothing is read from a weather file until FormLoad
// runs.
FWeatherCast::FWeatherCast(Main& main, SimulatorWeather& weather, QWidget* parent)
    : QDialog(parent), main_(main), weather_(weather) {
    setObjectName("FWeatherCast");
    setWindowTitle("Weather Forcasts");
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    const QFont fixed("Courier New", 9);

    frame_ = new QGroupBox(this);
    frame_->setObjectName("F_Main");
    files_ = new QComboBox(frame_);
    files_->setObjectName("CB_FS2kWX");
    files_->setFont(fixed);
    files_->setToolTip("Weather Files of FS 2000");
    defaultFile_ = LockedLine(frame_, "T_WxDefFile");
    setDefault_ = Button(frame_, "C_DefWXSetUnst", "Set as Default");
    setNewest_ = Button(frame_, "C_WXSetNewest", "Newest as Deafult");
    auto* fill = Button(frame_, "C_FillWXStations", "Fill missing Forecasts");
    auto* winds = Button(frame_, "CB_BuildWindsAloft", "Build Winds Aloft");
    auto* top = new QGridLayout(frame_);
    top->addWidget(files_, 0, 0, 1, 2);
    top->addWidget(new QLabel("Current Default WX File:", frame_), 1, 0);
    top->addWidget(defaultFile_, 1, 1);
    top->addWidget(setDefault_, 2, 0);
    top->addWidget(setNewest_, 2, 1);
    top->addWidget(fill, 3, 0);
    top->addWidget(winds, 3, 1);

    auto* list = new QGroupBox("Available Weather Stations ", this);
    stations_ = new QListWidget(list);
    stations_->setObjectName("L_FS2kWxFile");
    stations_->setFont(fixed);
    onMapOnly_ = new QCheckBox("List Weather Stations on Map only", list);
    onMapOnly_->setObjectName("CHK_WXOnMap");
    onMapOnly_->setChecked(true);
    stationName_ = LockedText(list, "T_StatNam");
    metar_ = LockedText(list, "T_Metar");
    metar_->setFont(fixed);
    centreLon_ = LockedLine(list, "T_CenterLon");
    centreLat_ = LockedLine(list, "T_CenterLat");
    centre_ = Button(list, "C_CenterToStation", "Center Map");
    // Stays off until L_FS2kWxFile_Click finds a selected report that belongs to a station.
    centre_->setEnabled(false);
    auto* mid = new QGridLayout(list);
    mid->addWidget(stations_, 0, 0, 6, 1);
    mid->addWidget(onMapOnly_, 6, 0);
    mid->addWidget(new QLabel("Full Station Name", list), 0, 1);
    mid->addWidget(stationName_, 1, 1);
    mid->addWidget(new QLabel("METAR Report", list), 2, 1);
    mid->addWidget(metar_, 3, 1);
    mid->addWidget(new QLabel("Center Lon", list), 4, 1);
    mid->addWidget(centreLon_, 4, 2);
    mid->addWidget(new QLabel("Center Lat", list), 5, 1);
    mid->addWidget(centreLat_, 5, 2);
    mid->addWidget(centre_, 6, 1);
    // A wider window widens the station list as much as the station's texts beside it.
    mid->setColumnStretch(0, 1);
    // The two equal stretches share extra width; the third column has none and keeps about the
    // width its fields need.
    mid->setColumnStretch(1, 1);

    auto* exit = Button(this, "C_Exit", "Exit");
    auto* reload = Button(this, "C_STXRefresh", "Reload Weather");
    auto* reloadList = Button(this, "C_WxRefresh", "Reload WX File List");
    for (QPushButton* b : {exit, reload, reloadList}) b->setToolTip(kRefreshTip);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exit);
    buttons->addWidget(reload);
    buttons->addWidget(reloadList);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_);
    layout->addWidget(list);
    layout->addLayout(buttons);

    // The activated signal comes from a choice by the user and not from setCurrentIndex, so code
    // that selects an entry has to call the handler itself. It also comes when the same entry is
    // picked again.
    connect(files_, qOverload<int>(&QComboBox::activated), this, [this] { CB_FS2kWX_Click(); });
    connect(reload, &QPushButton::clicked, this, [this] { C_STXRefresh_Click(); });
    connect(reloadList, &QPushButton::clicked, this, [this] { C_WxRefresh_Click(); });
    connect(setDefault_, &QPushButton::clicked, this, [this] { C_DefWXSetUnst_Click(); });
    connect(setNewest_, &QPushButton::clicked, this, [this] { C_WXSetNewest_Click(); });
    connect(fill, &QPushButton::clicked, this, [this] { C_FillWXStations_Click(); });
    connect(winds, &QPushButton::clicked, this, [this] { CB_BuildWindsAloft_Click(); });
    connect(onMapOnly_, &QCheckBox::clicked, this, [this] { CHK_WXOnMap_Click(); });
    // Follows the current row, so moving with the arrow keys updates the texts just as a click
    // does.
    connect(stations_, &QListWidget::currentRowChanged, this, [this] { L_FS2kWxFile_Click(); });
    connect(stations_, &QListWidget::itemDoubleClicked, this, [this] { CenterToStation(); });
    connect(centre_, &QPushButton::clicked, this, [this] { CenterToStation(); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

// Call once after construction and before showing. The file already loaded is selected by name
// without a reload request, so opening the window does not read it a second time.
void FWeatherCast::FormLoad() {
    const CoreState& core = main_.Core();
    frame_->setTitle(
        FromCp1252("Selected WX File from " + core.SimulatorTable[core.PreferredSimulator].Name));
    FillWeatherFileCombo(false, true, weather_.State().CurrentWxFileName);
    ShowDefaultFile();
}

// The default is kept for each simulator separately, and an empty name stands for the newest file.
void FWeatherCast::ShowDefaultFile() {
    const CoreState& core = main_.Core();
    const std::string& name = core.Settings.FlightPlanner.DefaultWxFiles[core.PreferredSimulator];
    ShowNameText(defaultFile_, FromCp1252(name.empty() ? kNewestWxFileText : name));
}

// Looks the name up through the index stored in the combo entry, so the result is right only while
// WeatherFiles is the list the combo was filled from. It gives an empty string when nothing is
// selected or the index is outside the list.
std::string FWeatherCast::ChosenName() const {
    const int index = files_->currentIndex();
    if (index < 0) return "";
    const int file = files_->itemData(index).toInt();
    const auto& files = weather_.State().WeatherFiles;
    return file >= 1 && static_cast<size_t>(file) < files.size()
               ? files[static_cast<size_t>(file)].Name
               : std::string();
}

// Rebuilds the combo from WeatherFiles and, with selectWanted, selects a file and runs the click
// handler for it. An empty wanted name means to keep the present choice, which has to be read
// before the combo is cleared.
void FWeatherCast::FillWeatherFileCombo(bool reload, bool selectWanted, std::string wanted) {
    if (wanted.empty()) wanted = ChosenName();
    const auto& files = weather_.State().WeatherFiles;
    const QSignalBlocker block(files_);
    files_->clear();
    for (size_t i = 1; i < files.size(); ++i) {
        const QDateTime when = QDateTime::fromSecsSinceEpoch(files[i].FileTime);
        const QLocale locale;
        const std::string text = WeatherFileEntryText(
            files[i], ToCp1252(locale.toString(when.date(), QLocale::ShortFormat)),
            ToCp1252(locale.toString(when.time(), QLocale::ShortFormat)));
        // The stored number is the index into WeatherFiles. It is one more than the combo
        // position, as element 0 of that list is empty.
        files_->addItem(FromCp1252(text), static_cast<int>(i));
    }
    if (files_->count() == 0 || !selectWanted) return;
    // Position 0 is the first file in the list, the newest, and is used when the wanted name is
    // not found.
    int pick = 0;
    for (int e = 0; e < files_->count(); ++e)
        if (files[static_cast<size_t>(files_->itemData(e).toInt())].Name == wanted) pick = e;
    // The flag makes the handler read the file even if it is the current one. It is cleared again
    // after the call because the handler can return early without doing so.
    reloadRequest_ = reload;
    files_->setCurrentIndex(pick);
    CB_FS2kWX_Click();
    reloadRequest_ = false;
}

// Handles a choice by the user as well as calls from the refill and reload functions. It reads the
// file before filling the list, since the rows are made from the reports in WeatherState.
void FWeatherCast::CB_FS2kWX_Click() {
    CoreState& core = main_.Core();
    const std::string name = ChosenName();
    if (name.empty()) {
        stations_->clear();
        stationName_->clear();
        metar_->clear();
        setDefault_->setEnabled(false);
        return;
    }
    // The file may have been deleted since the list was made. Clearing the selection makes
    // ChosenName return an empty name, so the missing file cannot be set as the default.
    if (!std::filesystem::exists(NativePath(WeatherFilePath(core, name)))) {
        ShowMessage("WX-File " + name + " no longer exists !", MsgButtons::Ok, MsgIcon::Warning);
        files_->setCurrentIndex(-1);
        setDefault_->setEnabled(false);
        return;
    }
    WeatherState& state = weather_.State();
    // Reading is skipped when the chosen file is already current and no reload was asked for. The
    // busy pointer is confined to this block and ends with the read.
    if (name != state.CurrentWxFileName || reloadRequest_) {
        BusyScope busy;
        ReadChosenWeatherFile(state, core, files_->currentData().toInt(),
                              ReportTimeOf(std::time(nullptr)));
    }
    reloadRequest_ = false;
    // Also done when nothing was read, because the map section or the list option may have changed
    // since the last fill.
    FillStationList();
    stationName_->clear();
    metar_->clear();
    // There is nothing to set when the chosen file is already the default.
    setDefault_->setEnabled(name !=
                            core.Settings.FlightPlanner.DefaultWxFiles[core.PreferredSimulator]);
    main_.DrawMap();
    // The callback is optional. If it returns true, focus goes back to the file box, but not
    // during FormLoad, when the window is not visible yet.
    if (seams_.RefreshWeatherTab && seams_.RefreshWeatherTab() && isVisible()) files_->setFocus();
}

// Rebuilds the rows from the loaded reports, limited to the map's present view when the box is
// checked.
void FWeatherCast::FillStationList() {
    BusyScope busy;
    // Clearing and adding rows can change the current row, which would run L_FS2kWxFile_Click on a
    // half-filled list.
    const QSignalBlocker block(stations_);
    stations_->clear();
    const ViewRect view = GetMapViewRect(main_.Map()->Canvas());
    for (const StationListEntry& e :
         FillStationListBox(weather_.State(), onMapOnly_->isChecked(), view,
                            main_.Core().Settings.Various.ShowAptNamesType)) {
        auto* item = new QListWidgetItem(FromCp1252(e.Text), stations_);
        // The row keeps its report number, because a filtered list's row numbers differ from the
        // report indexes.
        item->setData(Qt::UserRole, e.Report);
    }
    // The longest station name shows whole where the screen has room.
    WidenForTexts(this);
    // Signals are still blocked here, so the handler is called directly to empty the texts and
    // switch off the centre button.
    stations_->setCurrentRow(-1);
    L_FS2kWxFile_Click();
}

// Reads the chosen file again even though its name has not changed, to pick up what the simulator
// has written since.
void FWeatherCast::C_STXRefresh_Click() {
    reloadRequest_ = true;
    CB_FS2kWX_Click();
}

void FWeatherCast::C_WxRefresh_Click() {
    // The entries number the list as it is now: the chosen name is read before it changes.
    const std::string chosen = ChosenName();
    BusyScope busy;
    weather_.Load();
    const CoreState& core = main_.Core();
    // A stored default takes precedence over the file chosen before, so a refresh returns to the
    // default. Without one the earlier choice is kept if it is still listed.
    const std::string& wanted = core.Settings.FlightPlanner.DefaultWxFiles[core.PreferredSimulator];
    // The file the load just read is not read again (a damaged one would warn twice); another
    // wanted file is read when the combo picks it.
    FillWeatherFileCombo(false, true, wanted.empty() ? chosen : wanted);
}

// Stores the name rather than a position, since positions shift as soon as a newer file appears.
void FWeatherCast::C_DefWXSetUnst_Click() {
    const std::string name = ChosenName();
    if (name.empty()) {
        ShowMessage("Please select a weather filr first", MsgButtons::Ok, MsgIcon::None);
        return;
    }
    CoreState& core = main_.Core();
    core.Settings.FlightPlanner.DefaultWxFiles[core.PreferredSimulator] = name;
    ShowDefaultFile();
    // The chosen file is now the default, so setting it again would change nothing.
    setDefault_->setEnabled(false);
    SaveFlightPlannerSettings(core);
}

void FWeatherCast::C_WXSetNewest_Click() {
    CoreState& core = main_.Core();
    // An empty name is how the newest file is stored as the default; ShowDefaultFile turns it into
    // text.
    core.Settings.FlightPlanner.DefaultWxFiles[core.PreferredSimulator].clear();
    ShowDefaultFile();
    // No file is the default by name any more, so the chosen one can be set again.
    setDefault_->setEnabled(true);
    SaveFlightPlannerSettings(core);
}

void FWeatherCast::C_FillWXStations_Click() {
    BusyScope busy;
    weather_.FillMissing();
    main_.DrawMap();
}

void FWeatherCast::CB_BuildWindsAloft_Click() {
    weather_.BuildWindsAloftCommand();
    main_.DrawMap();
}

// The list is filled for the new filter first, then the map is drawn again.
void FWeatherCast::CHK_WXOnMap_Click() {
    FillStationList();
    main_.DrawMap();
}

// Shows the texts of the selected report. It also runs with no row selected, which is how the
// fields are emptied after a refill.
void FWeatherCast::L_FS2kWxFile_Click() {
    QListWidgetItem* item = stations_->currentItem();
    const WeatherState& state = weather_.State();
    // Without an item the number is 0, the element that stands for none, so the same test covers a
    // missing selection and an index beyond the reports.
    const int32_t r = item ? item->data(Qt::UserRole).toInt() : 0;
    if (r < 1 || static_cast<size_t>(r) >= state.WxStations.size()) {
        for (QPlainTextEdit* t : {stationName_, metar_}) t->clear();
        for (QLineEdit* t : {centreLon_, centreLat_}) t->clear();
        centre_->setEnabled(false);
        return;
    }
    const WxStation& report = state.WxStations[static_cast<size_t>(r)];
    const int32_t p = report.StationIndex;
    // The global report has index -1. It and reports outside the position table get a general
    // title and no coordinates, but their report text is still shown.
    const bool station = p >= 0 && static_cast<size_t>(p) < state.StationPositions.size();
    if (!station) {
        stationName_->setPlainText("Global Weather");
        centreLon_->clear();
        centreLat_->clear();
    } else {
        const StationPosition& pos = state.StationPositions[static_cast<size_t>(p)];
        stationName_->setPlainText(FromCp1252(pos.Icao + " - " + ReportStationName(state, r)));
        const bool dm = main_.Core().Settings.Various.LatLonMinDegree != 0;
        ShowNameText(centreLon_, FromCp1252(FormatLon(pos.Lon, 0, dm)));
        ShowNameText(centreLat_, FromCp1252(FormatLat(pos.Lat, 0, dm)));
    }
    // Centring needs a position, so the button follows the kind of report.
    centre_->setEnabled(station);
    const bool metric = main_.Core().Settings.Various.UseMetricWeatherScales != 0;
    metar_->setPlainText(FromCp1252(FullReportText(report, metric)));
}

// Reached by the button and by a double click. The double click does not depend on the button
// being enabled, so the selection and the position are tested again here.
void FWeatherCast::CenterToStation() {
    QListWidgetItem* item = stations_->currentItem();
    const WeatherState& state = weather_.State();
    const int32_t r = item ? item->data(Qt::UserRole).toInt() : 0;
    if (r < 1 || static_cast<size_t>(r) >= state.WxStations.size()) return;
    const int32_t p = state.WxStations[static_cast<size_t>(r)].StationIndex;
    if (p < 0 || static_cast<size_t>(p) >= state.StationPositions.size()) return;
    MapView& view = main_.State().View;
    // The new centre is stored in the shared view before the two calls that apply it and refresh
    // the map.
    view.MapCentreLon = state.StationPositions[static_cast<size_t>(p)].Lon;
    view.MapCentreLat = state.StationPositions[static_cast<size_t>(p)].Lat;
    main_.ApplyMapView();
    main_.RefreshMap();
}

// Creates no window yet; it is made when the menu entry is first used. Both callbacks hold
// references to main or weather or a shared pointer, so main and weather must outlive the
// callbacks.
void RegisterForecastsWindow(Main& main, SimulatorWeather& weather,
                             std::function<bool()> refreshWeatherTab) {
    // Both callbacks share this one pointer, which lives as long as either of them. QPointer turns
    // null when the window is deleted, so a closed window is noticed without further bookkeeping.
    auto window = std::make_shared<QPointer<FWeatherCast>>();
    main.SetMenuTarget("MnuExtrasWeather", [&main, &weather, window, refreshWeatherTab] {
        // A window still open is reused and keeps its selection. A new one gets its refresher
        // before FormLoad, because FormLoad already runs the file handler that calls it, and it
        // deletes itself on closing.
        if (!*window) {
            *window = new FWeatherCast(main, weather, &main);
            (*window)->SetWeatherTabRefresher(refreshWeatherTab);
            (*window)->setAttribute(Qt::WA_DeleteOnClose);
            (*window)->FormLoad();
            OpenAtDesignedSize(*window);
            // Its designed width, or more where the longest station name wants it.
            WidenForTexts(*window);
        }
        // Done at each use of the menu entry, so a window already open is placed again and brought
        // to the front.
        PlaceDialog(&main, *window, 4, kNoDesignCascade);
        (*window)->show();
        (*window)->raise();
    });
    // Lets the weather side close the window without knowing its type; with no window open the
    // call does nothing.
    weather.SetForecastsWindowCloser([window] {
        if (*window) (*window)->close();
    });
}

}  // namespace vp
