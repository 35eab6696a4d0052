// Captions that hold a literal ampersand ("Id & Rev."). Qt reads a single & in the text of a
// button, check box, radio button, group box, tab or a label with a buddy (a form row's label)
// as the mark of a keyboard mnemonic, so "Id & Rev." would show as "Id _Rev."; doubled, the
// ampersand shows as written.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string_view>

#include "platform/ui/stored_text.h"

namespace vp {

// The caption's every ampersand shown as written, none of them a mnemonic.
inline QString LiteralCaption(std::string_view caption) {
    return FromCp1252(caption).replace(QLatin1Char('&'), QLatin1String("&&"));
}

}  // namespace vp
