#!/usr/bin/env bash
# check_window_seams_test.sh [source folder]: the seam check on a copy of the program's sources,
# clean and with a seam planted outside a listed struct in each place it looks (a member of a
# window with a seam struct, of a base class, of a window without one and of an engine class, the
# second declarator of a line, a virtual a window or a widget declares itself (also after an
# attribute or a macro), a variable in the window's source file, a second walk in VisitSeams).
# Each planted copy must fail naming the plant; the clean copy must pass.
set -euo pipefail
source_dir="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
check="$source_dir/scripts/check_window_seams.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
folders=(platform core scenery mainwindow charts chartdesign weather flightplan output simlink
         packages app)

fresh_copy() {
    rm -rf "$work/src"
    mkdir -p "$work/src"
    (cd "$source_dir" && cp -r "${folders[@]}" "$work/src/")
}

# plant <file> <after this line> <line to add> <text the check must name>
cases=(
    "weather/ui/forecasts_window.h|    WeatherCastSeams seams_;|    std::function<void()> stationsFilled_;|stationsFilled_"
    "chartdesign/ui/design_window_base.h|  private:|    std::vector<std::function<void(int)>> rowListeners_;|DesignWindowBase: hook member rowListeners_"
    "packages/ui/export_flight_package_window.h|  private:|    std::function<void()> chartsListed_;|FExport: hook member chartsListed_"
    "weather/ui/weather_page.h|    explicit WeatherPage(WeatherPageContext context, QWidget* parent = nullptr);|    virtual void RefreshStations();|WeatherPage: virtual RefreshStations"
    "weather/ui/weather_page.h|    QPointF WidgetOf(QPointF picture) const;|    virtual bool Dragging() const { return false; }|WindCompass: virtual Dragging"
    "flightplan/ui/calculator_tab.h|    CalculatorTabSeams seams_;|    std::function<bool()> filling_;|CalculatorTab: hook member filling_"
    "scenery/scan/scenery_decompress.h|    std::function<void()> yieldEvents;  // lets windows repaint once before the start|    std::function<void(int)> fileDone;|DecompressSettings: hook member fileDone"
    "weather/ui/weather_page.h|    explicit WeatherPage(WeatherPageContext context, QWidget* parent = nullptr);|    [[nodiscard]] virtual bool StationsShown() const;|WeatherPage: virtual StationsShown"
    "weather/ui/weather_page.h|    QPointF WidgetOf(QPointF picture) const;|    Q_INVOKABLE virtual void Spin(int degrees);|WindCompass: virtual Spin"
    "packages/ui/export_flight_package_window.h|  private:|    std::function<void()> *borrowed_ = nullptr, listed_;|FExport: hook member listed_"
    "weather/ui/forecasts_window.cpp|namespace vp {|static std::function<void(int)> g_filled;|g_filled"
    "weather/ui/forecasts_window.h|        ForEachHook(self.seams_, visit);|        visit(\"Extra\", self.seams_.RefreshWeatherTab);|VisitSeams walks more"
)

# One copy, planted in rounds: a round plants the next case of each file (so that every planted
# file holds one plant, as its case alone would leave it), the check runs once over the copy and
# must fail naming each plant of the round; then the files are put back.
fresh_copy
"$check" "$work/src" >/dev/null || { echo "the clean sources fail the check"; exit 1; }
declare -A planted_in
round_of=()
rounds=0
for c in "${cases[@]}"; do
    file="${c%%|*}"
    round_of+=("${planted_in[$file]:-0}")
    planted_in[$file]=$((${planted_in[$file]:-0} + 1))
    ((planted_in[$file] > rounds)) && rounds=${planted_in[$file]}
done
for ((round = 0; round < rounds; round++)); do
    files=()
    for i in "${!cases[@]}"; do
        ((round_of[i] == round)) || continue
        IFS='|' read -r file after line named <<<"${cases[i]}"
        grep -qxF -- "$after" "$work/src/$file" || { echo "no line '$after' in $file"; exit 1; }
        awk -v after="$after" -v line="$line" '{ print } $0 == after && !done { print line; done = 1 }' \
            "$source_dir/$file" >"$work/src/$file"
        files+=("$file")
    done
    if out="$("$check" "$work/src" 2>&1)"; then
        echo "not found: any plant of round $((round + 1)) in ${files[*]}"
        exit 1
    fi
    for i in "${!cases[@]}"; do
        ((round_of[i] == round)) || continue
        IFS='|' read -r file after line named <<<"${cases[i]}"
        grep -qF -- "$named" <<<"$out" ||
            { echo "the check did not name '$named' (planted: $line in $file):"; echo "$out"; exit 1; }
    done
    for file in "${files[@]}"; do cp "$source_dir/$file" "$work/src/$file"; done
done
echo "${#cases[@]} planted seams found in $rounds checks, the clean sources pass"
