// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/printer_orientation.h"

#include <string>

#include "platform/message_service.h"
#include "platform/message_text.h"

namespace vp {

// Asks the printer to turn its paper to portrait or landscape, and shows a refusal in a message
// box with the driver's reason. The device name is read first, so the message names the printer as
// asked.
bool SetPrinterOrientation(Printer& printer, bool portrait) {
    const std::string name = printer.DeviceName();
    std::string error;
    if (printer.SetOrientation(portrait ? PaperOrientation::Portrait : PaperOrientation::Landscape,
                               error))
        return true;
    ShowMessage("Could not set Printer Orientation for " + MessageText(name) +
                    " !\r\n\r\nReason: " + MessageText(error),
                MsgButtons::Ok, MsgIcon::Error);
    return false;
}

}  // namespace vp
