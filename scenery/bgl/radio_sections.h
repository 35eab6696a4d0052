// NDB, VOR/ILS and marker sections of a scenery file into NdbTable, VorTable, IlsTable and
// MarkerTable. Offsets are absolute 0-based file offsets; anything that lies outside the
// file ends the list or section it belongs to.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "scenery/bgl/bgl_file_context.h"

namespace vp {

void ReadNdbSection(BglFileContext& file, int64_t sectionOffset);
void ReadNdbList(BglFileContext& file, int64_t listOffset);

// firstChannel: the header's first channel number; the k-th channel's frequency in 10 kHz
// units is 10800 + 5 x (firstChannel + k).
void ReadVorIlsSection(BglFileContext& file, int64_t sectionOffset, int32_t firstChannel);
void ReadVorIlsList(BglFileContext& file, int64_t directoryOffset, int64_t sectionOffset,
                    int32_t channelFrequency);

void ReadMarkerSection(BglFileContext& file, int64_t sectionOffset);
// Appends the markers of one list; false when the section has to end (a record length that
// cannot advance).
bool LoadAPT16MRKArea(BglFileContext& file, int64_t listOffset);

// Name case rule of NDB and VOR names: first character kept, the rest in lower case.
std::string NavaidNameCase(const std::string& name);
// Blanks trimmed at both ends.
std::string TrimBlanks(const std::string& text);

}  // namespace vp
