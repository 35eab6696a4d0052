// The node pictures of the catalogue trees, numbers 1 to 11: airport, the groups and chart
// kinds, content lines and stored flight plans. Drawn by the program, 16 pixels square.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <cstdint>

namespace vp {

// An empty icon for numbers outside 1 to 11.
QIcon CatalogueTreeImage(int32_t number);

}  // namespace vp
