// SPDX-License-Identifier: GPL-3.0-or-later
// Turning the paper before a job or a preview.
#pragma once

#include "platform/printer.h"

namespace vp {

// True when the printer took the orientation; false after the error message.
bool SetPrinterOrientation(Printer& printer, bool portrait);

}  // namespace vp
