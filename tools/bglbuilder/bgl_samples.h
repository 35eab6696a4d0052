// Ready-made scenery files: small samples of every section (seeds for the fuzz target and
// the bglbuild command) and the large files of the reader's benchmarks.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/bglbuilder/bgl_builder.h"

namespace vp::bglbuild {

// Named sample files, one per kind of content.
std::vector<std::pair<std::string, Bytes>> SampleSceneryFiles();

// A file whose object section holds about codeBytes bytes of scenery code in objects of
// about 4 KB (reference points, calls, jumps, colours and passed-over commands).
Bytes SceneryCodeFile(size_t codeBytes);

// A file with count navaids: NDBs, VORs and ILSs on channels, and markers, in bands of 100.
Bytes NavaidFile(int count);

}  // namespace vp::bglbuild
