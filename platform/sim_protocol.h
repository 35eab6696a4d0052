// SPDX-License-Identifier: GPL-3.0-or-later
// The data server's wire protocol: one request line, one answer line, plain text ending in
// '\n', numbers in the C locale (a point as decimal separator, shortest exact form).
//   CREATE <progid>        -> OK | ERR        (first line of a connection: the object)
//   GET <property>         -> OK <number> | OK (empty value) | ERR
//   PUT <property> <number> -> OK | ERR
// The program numbers its requests on each connection from 1 ("7 GET Lat") and the server
// begins the answer with the number of the request it answers ("7 OK 45.5"), so an answer that
// belongs to another request is seen as such. A request without a number gets an answer
// without one.
// Control lines (stand-in simulator, for tests and the demo), answered OK:
//   CTL DETACH | CTL ATTACH   the simulator leaves / comes back (IsValid 0 / 1)
//   CTL DELAY <ms>            every later answer to GET, PUT and CREATE waits this long
//   CTL MUTE | CTL UNMUTE     GET, PUT and CREATE get no answer at all / answers again
//   CTL TWICE                 the next answer to GET, PUT or CREATE is sent twice
//   CTL QUIT                  the server ends
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vp {

inline constexpr std::string_view kSimAnswerOk = "OK";
inline constexpr std::string_view kSimAnswerError = "ERR";

// Locale-free text of a number (shortest form that reads back exactly).
std::string SimNumberText(double value);
// The finite number of a text; none when it is not a whole number text.
std::optional<double> ParseSimNumber(std::string_view text);

// A line with the number of its request in front, and the line split from it again.
struct SimNumberedLine {
    std::optional<uint32_t> Number;  // none when the line does not begin with one
    std::string_view Text;           // the line after the number (all of it without one)
};
std::string SimNumberedText(uint32_t number, std::string_view text);
SimNumberedLine SplitSimNumber(std::string_view line);

}  // namespace vp
