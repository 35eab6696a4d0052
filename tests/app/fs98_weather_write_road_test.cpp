// SPDX-License-Identifier: GPL-3.0-or-later
// Extras > Weather > Write for a pilot with Flight Simulator 98: the program reads the weather of
// the simulator's situation at start and writes it from the menu as the situation "VPWeather" in
// the simulator's Pilots folder, followed by the situation tail kept in the home's db\System
// folder. The written bytes are checked against values stated here: the title, the departure
// area before the destination area, each named with at most 31 characters (the situation's own
// names, or the airports' labels once a plan has put its weather there), the global, departure
// and destination weather in that order, and the tail copied unchanged.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "mainwindow/shell/main_commands.h"
#include "platform/whole_file.h"
#include "tests/app/demo_program_test.h"
#include "tools/weatherfixtures/weather_fixtures.h"
#include "tools/weatherfixtures/weather_install.h"

namespace vp {
namespace {

const std::filesystem::path kRepo = std::filesystem::path(VP_TEST_DATA_DIR) / ".." / "..";

// Area names longer than the 32 bytes a situation holds: it keeps their first 32 (no NUL),
// Windows-1252.
const std::string kDepartureName = "Gen\xE8ve Cointrin, departure weather area";
const std::string kDestinationName = "Wien Schwechat, arrival weather and holds";
// QNH (hPa) of the global, departure and destination weather.
constexpr std::array<int, 3> kQnh = {1013, 1021, 1004};

int16_t Word(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int16_t>(b.at(at) | b.at(at + 1) << 8);
}
int32_t Long(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(b.at(at)) | b.at(at + 1) << 8 |
                                b.at(at + 2) << 16 | static_cast<uint32_t>(b.at(at + 3)) << 24);
}
std::string Text(const std::vector<uint8_t>& b, size_t at, size_t size) {
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at),
                       b.begin() + static_cast<std::ptrdiff_t>(at + size));
}

class Fs98WeatherWriteRoad : public testing::DemoProgramTest {
  protected:
    void SetUp() override {
        DemoProgramTest::SetUp();
        std::string error;
        ASSERT_TRUE(demo::WriteDemoInstallation(kRepo, home.path(), sim.path(), registry, &error,
                                                testing::TestSimulator::Fs98))
            << error;
        WriteTheSituation();
        ASSERT_NO_FATAL_FAILURE(WriteTheTail());
    }
    // The simulator's one situation: Geneva and Vienna areas, a weather block each with its QNH.
    void WriteTheSituation() {
        std::array<std::array<int16_t, 47>, 3> blocks{};
        for (size_t b = 0; b < blocks.size(); ++b) {
            blocks[b][42 + 1] = 8;                               // surface wind, kt
            blocks[b][22] = static_cast<int16_t>(kQnh[b] * 16);  // QNH
        }
        std::array<std::array<int16_t, 10>, 3> details{};
        for (auto& d : details) d[9] = 1000;  // 10 statute miles
        const auto area = [](double lat, double lon, const std::string& name) {
            fixtures::HandArea a;
            a.Lat1 = a.Lat2 = static_cast<int32_t>(lat * 111130.5556);
            a.Lon1 = a.Lon2 = static_cast<int32_t>(lon * 11930464.71110912);
            a.Name = name;
            return a;
        };
        fixtures::HandBytes stn;
        fixtures::AppendChunk(
            stn, 126,
            fixtures::WeatherChunkData(area(46.24, 6.11, kDepartureName),
                                       area(48.11, 16.57, kDestinationName), blocks));
        fixtures::AppendChunk(stn, 133, fixtures::DetailChunkData(details));
        fixtures::WritePilotsFile(sim.path(), "Alpine.STN", stn.Bytes(), 5000);
    }
    // The tail of every written situation, our own: a chunk of text and one of a few bytes.
    void WriteTheTail() {
        fixtures::HandBytes b;
        fixtures::AppendChunk(b, 201, {'t', 'a', 'i', 'l', 0xFF, 0x00, 0x80});
        fixtures::AppendChunk(b, 202, {1, 2, 3});
        tail = b.Bytes();
        std::filesystem::create_directories(home.path() / "db" / "System");
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(home.path() / "db" / "System" / "S3DE.dbf", tail, &error))
            << error;
    }

    // Extras > Weather > Write: the message names the situation; its bytes as written, the
    // chunks before and after the weather checked.
    std::vector<uint8_t> WriteFromTheMenu() {
        messages.Clear();  // the demo home's own start-up questions
        main->RunMenuItem("MnuExtrasWeatherWrite");
        EXPECT_EQ(messages.shown().size(), 1u);
        if (!messages.shown().empty())
            EXPECT_EQ(messages.shown()[0].text, WeatherWrittenMessage("VPWeather"));
        std::vector<uint8_t> b;
        std::string error;
        EXPECT_TRUE(ReadWholeFile(sim.path() / "Pilots" / "VPWeather.STN", b, &error)) << error;
        if (b.size() != 830 + tail.size()) {
            ADD_FAILURE() << "written " << b.size() << " bytes";
            return {};
        }
        // Title, the byte 2, the description.
        EXPECT_EQ(Word(b, 0), 0);
        EXPECT_EQ(Word(b, 2), 35);
        EXPECT_EQ(Text(b, 4, 31), std::string("VPWeather") + std::string(22, '\0'));
        EXPECT_EQ(Word(b, 35), 1);
        EXPECT_EQ(Word(b, 37), 5);
        EXPECT_EQ(b[39], 2);
        EXPECT_EQ(Word(b, 40), 2);
        EXPECT_EQ(Word(b, 42), 260);
        EXPECT_EQ(Text(b, 44, 42), std::string("Vantorplanner generated Weather Situation") + '\0');
        // The weather and its cloud details, then the tail as the home keeps it.
        EXPECT_EQ(Word(b, 300), 126);
        EXPECT_EQ(Word(b, 302), 466);
        EXPECT_EQ(Word(b, 766), 133);
        EXPECT_EQ(Word(b, 768), 64);
        EXPECT_EQ(std::vector<uint8_t>(b.begin() + 830, b.end()), tail);
        return b;
    }

    std::vector<uint8_t> tail;
};

struct WrittenArea {
    const char* what;
    size_t at;  // of the area in the file
    double lat;
    std::string name;  // as written, with its NULs
};

// The departure area, then the destination's, each around its station and named.
void ExpectAreas(const std::vector<uint8_t>& b, const std::array<WrittenArea, 2>& areas) {
    for (const WrittenArea& a : areas) {
        SCOPED_TRACE(a.what);
        EXPECT_EQ(Word(b, a.at), 1);
        EXPECT_NEAR(Long(b, a.at + 36) / 111130.5556, a.lat, 0.25);
        EXPECT_EQ(Word(b, a.at + 52), 16384);
        EXPECT_EQ(Text(b, a.at + 54, 32), a.name);
    }
}

// Straight after the start: the situation's areas, their 32-byte names cut to 31, and its
// global, departure and destination weather in that order (told by their QNH).
TEST_F(Fs98WeatherWriteRoad, TheSituationReadAtTheStartIsWrittenWithItsNamesCut) {
    main = std::make_unique<Main>(home.str());
    wiring = std::make_unique<ProgramWiring>(*main);
    ASSERT_TRUE(LoadTheProgram());
    ASSERT_EQ(main->State().Core.PreferredSimulator, kSimFs98);
    ASSERT_TRUE(main->State().Conditions.WeatherLoaded);
    const std::vector<uint8_t> b = WriteFromTheMenu();
    ASSERT_FALSE(b.empty());
    const std::string nul(1, '\0');
    ExpectAreas(b, {{{"departure", 308, 46.24, "Gen\xE8ve Cointrin, departure weat" + nul},
                     {"destination", 394, 48.11, "Wien Schwechat, arrival weather" + nul}}});
    for (size_t k = 0; k < kQnh.size(); ++k)
        EXPECT_EQ(Word(b, 480 + 94 * k + 44), kQnh[k] * 16) << "weather block " << k;
}

// A plan LSZH - EDDM copies all its forecasts to the simulator's reports (==> on its weather tab):
// the written areas lie at its airports and carry their labels, Munich's cut to 31 characters.
TEST_F(Fs98WeatherWriteRoad, APlansAirportsNameTheWrittenAreas) {
    std::string error;
    ASSERT_TRUE(demo::AddDemoCharts(home.path(), &error)) << error;
    ASSERT_NO_FATAL_FAILURE(StartOnTheDemoArea());
    ASSERT_NO_FATAL_FAILURE(NewPlanOnTheWeatherTab());
    auto* all = wiring->PlanWindow->findChild<QPushButton*>("C_VPToWxAll");
    ASSERT_NE(all, nullptr);
    ASSERT_TRUE(all->isEnabled());
    all->click();
    QApplication::processEvents();
    const std::vector<uint8_t> b = WriteFromTheMenu();
    ASSERT_FALSE(b.empty());
    ExpectAreas(
        b,
        {{{"departure", 308, 47.46, "Zurich (LSZH)" + std::string(19, '\0')},
          {"destination", 394, 48.35, "Muenchen Franz-Josef Strauss (E" + std::string(1, '\0')}}});
}

}  // namespace
}  // namespace vp
