// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/shown_path_text.h"

#include "platform/shown_path.h"
#include "platform/ui/stored_text.h"

namespace vp {

// Turns a program path into its shown form, then decodes that as UTF-8 text.
QString ShownPathText(std::string_view programPath) {
    return FromSystemText(NativeShownPath(programPath));
}

}  // namespace vp
