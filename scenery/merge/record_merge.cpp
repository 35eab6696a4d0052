// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery/merge/record_merge.h"

#include <algorithm>
#include <cmath>

#include "core/geo/geodesy.h"
#include "scenery/merge/airport_match.h"

namespace vp {

namespace {

// Combines two records of one airport or runway, ranked by the low five bits of Source. A copy of
// the winner is taken, the loser fills in chosen fields, and the source bits of both are united so
// that later merges can tell what the record already holds. Airports are merged into base, runways
// into a separate result.
constexpr int kMaxAirportFrequencies = 20;
constexpr int kSourceMask = 31;

int16_t SourceValue(int16_t source) {
    return static_cast<int16_t>(source & kSourceMask);
}

void AddSource(RunwayRecord& r, int bits) {
    r.Source = static_cast<int16_t>(r.Source | bits);
}

// Two runway-list entries, one per end of the same runway, become one runway.
void JoinRunwayListEnds(const RunwayRecord& base, const RunwayRecord& other, RunwayRecord& result) {
    // Headings are normalised first so that -130 counts as 230 and the entry heading 50 is the one
    // kept as end 0.
    const bool baseFirst = Normalize360(base.Heading) < Normalize360(other.Heading);
    result = baseFirst ? base : other;
    const RunwayRecord& loser = baseFirst ? other : base;
    result.Lat = (base.Lat + other.Lat) / 2;
    result.Lon = (base.Lon + other.Lon) / 2;
    const float blon = static_cast<float>(base.Lon), blat = static_cast<float>(base.Lat);
    const float olon = static_cast<float>(other.Lon), olat = static_cast<float>(other.Lat);
    const float c = CourseBetween(blon, blat, olon, olat);
    // The short way round: a runway of heading 359 whose other end lies at course 1 is ahead.
    const float t = std::fabs(NegateAngle180(c - base.Heading));
    const double d = FlatDistance(blon, blat, olon, olat);
    const double meanLength = (static_cast<double>(base.Length) + other.Length) / 2;
    // The distance between the positions is added when other lies ahead of base along its heading,
    // else subtracted. Two 6000 ft entries 100 m apart give about 6328 ft or 5672 ft.
    result.Length = static_cast<float>(t < 10 ? meanLength + d * kMetresToFeet
                                              : meanLength - d * kMetresToFeet);
    // A list entry holds its ILS data at end 0, so the loser's moves to end 1 of the joined
    // runway. The source bit set next makes a later merge copy both ends.
    CopyRunwayEndIls(result, 1, loser, 0);
    AddSource(result, kSourceRunwayEnd1);
}

}  // namespace

void MergeFrequencyLists(AirportRecord& airport, const AirportRecord& other) {
    // The clamped counts bound the loops and the 1-based indexes whatever the records claim. An
    // airport with 18 entries takes two of four new frequencies and drops the others.
    const int before = std::clamp(airport.FreqCount, 0, kMaxAirportFrequencies);
    const int count = std::clamp(other.FreqCount, 0, kMaxAirportFrequencies);
    airport.FreqCount = before;
    for (int i = 1; i <= count; ++i) {
        const AirportFrequency& e = other.Freq[i];
        bool found = false;
        // Only the entries present at the start are searched, so those just appended from other
        // are not compared.
        for (int k = 1; k <= before; ++k) {
            if (airport.Freq[k].Mhz == e.Mhz) {
                airport.Freq[k].Kind |= e.Kind;
                found = true;
            }
        }
        if (!found && airport.FreqCount < kMaxAirportFrequencies)
            airport.Freq[++airport.FreqCount] = e;
    }
}

bool MergeAirportRecords(AirportRecord& base, const AirportRecord& other) {
    const int bs = SourceValue(base.Source), os = SourceValue(other.Source);
    const bool baseWins = bs > os;
    AirportRecord winner = baseWins ? base : other;
    const AirportRecord& loser = baseWins ? other : base;
    WidenAirportBox(winner, loser);
    const int ws = winner.Source, ls = loser.Source;
    // Names are ranked without bit 16: a winner of source 16 compares as 0 and takes the name of a
    // loser of source 8.
    if ((ls & 15) >= (ws & 15)) winner.Name = loser.Name;
    // Only bits 4 and 8 count here, and equality favours the loser, so a loser of source 1 still
    // supplies its code and city to a winner of source 16. Empty values never replace existing
    // ones.
    if ((ls & 12) >= (ws & 12)) {
        if (!loser.Icao.empty()) winner.Icao = loser.Icao;
        if (!loser.City.empty()) winner.City = loser.City;
    }
    MergeFrequencyLists(winner, loser);
    winner.Source = static_cast<int16_t>((winner.Source | loser.Source) & kSourceMask);
    // Base is overwritten last because loser may refer to it.
    base = std::move(winner);
    return bs >= os;
}

void CopyRunwayEndIls(RunwayRecord& destination, int destinationEnd, const RunwayRecord& source,
                      int sourceEnd) {
    destination.AtisFreq[destinationEnd] = source.AtisFreq[sourceEnd];
    destination.IlsFreq[destinationEnd] = source.IlsFreq[sourceEnd];
    destination.IlsCourse[destinationEnd] = source.IlsCourse[sourceEnd];
}

bool MergeRunwayRecords(const RunwayRecord& base, const RunwayRecord& other, RunwayRecord& result) {
    const int bs = SourceValue(base.Source), os = SourceValue(other.Source);
    // A base of 8 keeps its place against 16, while a base of 4 loses to it.
    const bool otherWins = bs + 8 < os;
    RunwayRecord merged = otherWins ? other : base;
    const RunwayRecord& loser = otherWins ? base : other;
    const int ws = SourceValue(merged.Source), ls = SourceValue(loser.Source);
    // Ranks are tested from the highest down, so the first branch that fits decides which of the
    // loser's fields are used.
    if (ws >= kSourceSceneryCode) {
        if (ls >= kSourceRunwayEnd1) {
            merged.Text = loser.Text;
            CopyRunwayEndIls(merged, 0, loser, 0);
            CopyRunwayEndIls(merged, 1, loser, 1);
            AddSource(merged, kSourceRunwayEnd1);
        } else if (ls >= kSourceRunwayEnd0) {
            merged.Text = loser.Text;
            // A list bit already set means end 0 has been filled, so this entry's data goes to end
            // 1.
            CopyRunwayEndIls(merged, (merged.Source & kSourceRunwayList) ? 1 : 0, loser, 0);
            AddSource(merged, kSourceRunwayEnd0);
        } else if (ls == kSourceRunwayList) {
            merged.Text = loser.Text;
            // The first list entry fills end 0 and sets the bit; the second finds the bit set and
            // fills end 1.
            if (merged.Source & kSourceRunwayList) {
                CopyRunwayEndIls(merged, 1, loser, 0);
            } else {
                CopyRunwayEndIls(merged, 0, loser, 0);
                AddSource(merged, kSourceRunwayList);
            }
        }
    } else if (ws >= kSourceRunwayEnd1) {
        // The winner keeps its own ILS data for both ends here; the loser gives at most its text
        // and source bits.
        if (ls >= kSourceRunwayEnd0) {
            merged.Text = loser.Text;
            AddSource(merged, kSourceRunwayEnd0);
        } else if (ls == kSourceRunwayList) {
            AddSource(merged, kSourceRunwayList);
        }
    } else if (ws >= kSourceRunwayEnd0) {
        if (ls >= kSourceRunwayList) {
            CopyRunwayEndIls(merged, 0, loser, 0);
            AddSource(merged, kSourceRunwayList);
        }
    } else if (ws == kSourceRunwayList && ls == kSourceRunwayList) {
        // The join picks its starting record by heading, so it replaces the copy made above.
        JoinRunwayListEnds(base, other, merged);
    }
    merged.Source =
        static_cast<int16_t>((merged.Source | base.Source | other.Source) & kSourceMask);
    // Writing result only now lets it be the same object as base or other.
    result = std::move(merged);
    return !otherWins;
}

}  // namespace vp
