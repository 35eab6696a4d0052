// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/mergefixtures/random_merge_tables.h"

#include <cmath>
#include <random>
#include <string>

namespace vp::fixtures {

namespace {

// Generates airport, runway, NDB and marker tables whose records crowd around common sites. Each
// function makes a SiteSource, picks a site for every record and shifts the record a little from
// it. The sites depend on the shape alone, while the draws for the records also depend on a salt,
// so tables made with one shape describe the same places with different records. Results repeat
// for equal arguments with the same standard library, as the standard leaves the algorithms of the
// distributions open.
constexpr double kMetresPerDegree = 111130.55555555556;

struct Site {
    double lon, lat;
    int direction;  // first runway number of the site, 1..18
};

class SiteSource {
  public:
    // Uses two generators: siteRng takes the seed alone and gives the same sites for each table of
    // a shape, while rng_ mixes in the salt so that the records differ from table to table.
    SiteSource(const RandomSceneryShape& shape, uint32_t salt)
        : shape_(shape), rng_(shape.Seed * 7919u + salt) {
        std::mt19937 siteRng(shape.Seed);
        std::uniform_real_distribution<double> pos(-shape.RegionDegrees / 2,
                                                   shape.RegionDegrees / 2);
        std::uniform_int_distribution<int> dir(1, 18);
        for (int32_t i = 0; i < shape.Sites; ++i)
            sites_.push_back({pos(siteRng), 45 + pos(siteRng), dir(siteRng)});
    }
    // Needs at least one site, because the upper limit is the size less one.
    const Site& Pick() {
        return sites_[std::uniform_int_distribution<size_t>(0, sites_.size() - 1)(rng_)];
    }
    double Spread() {
        return std::uniform_real_distribution<double>(-shape_.SiteSpread, shape_.SiteSpread)(rng_);
    }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double Real(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng_);
    }

  private:
    RandomSceneryShape shape_;
    std::mt19937 rng_;
    std::vector<Site> sites_;
};

std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

Table1<AirportRecord> RandomAirports(int32_t count, int16_t source,
                                     const RandomSceneryShape& shape) {
    SiteSource src(shape, 11u + source);
    Table1<AirportRecord> t;
    t.reserve(count + 1);
    static const float kFreqs[] = {118.1f, 119.25f, 121.9f, 124.35f, 127.8f};
    for (int32_t i = 0; i < count; ++i) {
        const Site& s = src.Pick();
        AirportRecord a;
        const double lat = s.lat + src.Spread(), lon = s.lon + src.Spread();
        // Half the box side, 100 to 2000 m turned into degrees; 1000 m is about 0.009. The same
        // figure serves for latitude and longitude.
        const double half = src.Real(100, 2000) / kMetresPerDegree;
        a.Box = {static_cast<float>(lon - half), static_cast<float>(lat + half),
                 static_cast<float>(lon + half), static_cast<float>(lat - half)};
        // Taken from the float edges and not from lat and lon, so the point is the middle of the
        // box as stored, after rounding.
        a.Lat = (a.Box.North + a.Box.South) / 2;
        a.Lon = (a.Box.West + a.Box.East) / 2;
        a.MergeCount = 1;
        a.Elevation = src.Int(0, 500);
        a.FreqCount = src.Int(0, 3);
        // Frequencies are counted from 1; slot 0 is not written.
        for (int k = 1; k <= a.FreqCount; ++k) a.Freq[k] = {src.Int(1, 8), kFreqs[src.Int(0, 4)]};
        a.Source = source;
        a.Name = "Airport " + std::to_string(i);
        // About half the airports get a code and a third a city. The inner draw happens only then,
        // so the number of draws varies from record to record.
        if (src.Int(0, 1)) a.Icao = "K" + std::to_string(src.Int(100, 999));
        if (src.Int(0, 2) == 0) a.City = "City " + std::to_string(src.Int(1, 50));
        // Counts from 0, while the table numbers its records from 1.
        a.FileIndex = i;
        t.push_back(a);
    }
    return t;
}

Table1<RunwayRecord> RandomRunways(int32_t count, int16_t source, const RandomSceneryShape& shape) {
    SiteSource src(shape, 23u + source);
    Table1<RunwayRecord> t;
    t.reserve(count + 1);
    static const char* kSuffix[] = {"", "", "L", "R", "C"};
    for (int32_t i = 0; i < count; ++i) {
        const Site& s = src.Pick();
        RunwayRecord r;
        // A quarter of the airports' spread, at most 0.005 degrees by default.
        r.Lat = s.lat + src.Spread() / 4;
        r.Lon = s.lon + src.Spread() / 4;
        const int number = s.direction + 3 * src.Int(0, 1);  // two directions per site
        const bool reverse = src.Int(0, 1) == 1;
        // The opposite end's number, kept within 1 to 36: 5 becomes 23, and 21 becomes 38 % 36 + 1
        // = 3.
        const int n0 = reverse ? (number + 18 - 1) % 36 + 1 : number;
        // Up to 4 degrees off the painted number; the remainder wraps at north, so number 36 gives
        // 357 or 3 for an offset of -3 or 3.
        r.Heading = static_cast<float>(std::fmod(n0 * 10 + src.Real(-4, 4) + 360, 360));
        const std::string suffix = kSuffix[src.Int(0, 4)];
        r.Designator = {TwoDigits(n0) + suffix, TwoDigits((n0 + 17) % 36 + 1) + suffix};
        r.Length = static_cast<float>(src.Real(1500, 10000));
        r.Width = 100;
        // Either 0 or the full frequency, at even odds.
        r.AtisFreq = {static_cast<float>(src.Int(0, 1)) * 120.5f, 0};
        r.IlsFreq = {static_cast<float>(src.Int(0, 1)) * 110.3f, 0};
        r.IlsCourse = {r.Heading, 0};
        r.Source = source;
        r.Text = "RWY " + r.Designator[0];
        r.FileIndex = i;
        t.push_back(r);
    }
    return t;
}

Table1<NdbRecord> RandomNdbs(int32_t count, const RandomSceneryShape& shape) {
    SiteSource src(shape, 31u);
    Table1<NdbRecord> t;
    t.reserve(count + 1);
    // Some idents differ in case alone, such as abc, ABC and Abc.
    static const char* kIdents[] = {"abc", "ABC", "Abc", "XY", "xy", "QRS"};
    for (int32_t i = 0; i < count; ++i) {
        const Site& s = src.Pick();
        NdbRecord n;
        // Ten times the airports' spread, up to 0.2 degrees by default.
        n.Lat = static_cast<float>(s.lat + src.Spread() * 10);
        n.Lon = static_cast<float>(s.lon + src.Spread() * 10);
        n.Ident = kIdents[src.Int(0, 5)];
        // Runs from 300 to 399 and starts again, so records 0 and 100 share a frequency.
        n.Frequency = 300 + i % 100;
        n.FileIndex = i;
        t.push_back(n);
    }
    return t;
}

Table1<MarkerRecord> RandomMarkers(int32_t count, const RandomSceneryShape& shape) {
    SiteSource src(shape, 37u);
    Table1<MarkerRecord> t;
    t.reserve(count + 1);
    for (int32_t i = 0; i < count; ++i) {
        const Site& s = src.Pick();
        MarkerRecord m;
        // A twentieth of the spread, at most 0.001 degrees by default, so the markers of a site
        // lie close together.
        m.Lat = static_cast<float>(s.lat + src.Spread() / 20);
        m.Lon = static_cast<float>(s.lon + src.Spread() / 20);
        m.Kind = static_cast<int16_t>(src.Int(4, 6));
        m.Name = "M" + std::to_string(i);
        t.push_back(m);
    }
    return t;
}

}  // namespace vp::fixtures
