// SPDX-License-Identifier: GPL-3.0-or-later
// A unit of nothing: the target that builds the test binaries' precompiled header (tests.h)
// compiles it as every test file is compiled (tests/CMakeLists.txt).
