// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/print_queue.h"

#include <cups/cups.h>

#include <memory>
#include <string_view>
#include <vector>

namespace vp {

namespace {

struct IppDelete {
    void operator()(ipp_t* p) const { ippDelete(p); }
};
using IppMessage = std::unique_ptr<ipp_t, IppDelete>;

constexpr int kConnectMs = 5000;

// True when the print server takes a connection.
bool ServerAnswers() {
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                kConnectMs, nullptr);
    if (!http) return false;
    httpClose(http);
    return true;
}

// The server's answer to the question of the queue's attributes named; null when it gave none.
IppMessage AskQueue(const std::string& queue, const std::vector<const char*>& asked) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", queue.c_str());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(asked.size()), nullptr, asked.data());
    return IppMessage(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
}

// True when the server says it has no such queue (removed, or renamed).
bool QueueGone(const std::string& queue) {
    const IppMessage response = AskQueue(queue, {"printer-name"});
    return cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
}

// The reason of the failure the server reported last, for the queue the request was for.
std::string LastServerError(const std::string& queue) {
    const char* text = cupsLastErrorString();
    const std::string said = text && *text ? text : ippErrorString(cupsLastError());
    // No server, or no queue, to refuse anything: the system's words alone would not say what
    // is missing.
    if (!ServerAnswers()) return kServerGone;
    if (QueueGone(queue)) return kQueueGone;
    return said;
}

std::string TextOf(ipp_t* response, const char* name) {
    ipp_attribute_t* a = ippFindAttribute(response, name, IPP_TAG_TEXT);
    const char* text = a ? ippGetString(a, 0, nullptr) : nullptr;
    return text ? text : "";
}

// The words the server keeps for a queue paused or rejecting without a reason given: they say
// no more than our own sentence.
constexpr const char* kStockStateWords[] = {"Paused", "Rejecting Jobs"};

bool StockWords(const std::string& message) {
    for (const char* w : kStockStateWords)
        if (message == w) return true;
    return false;
}

// Our sentences for a queue paused (stopped), rejecting jobs, or both: where printing again goes
// to another printer, and where it writes a PDF file.
struct StateWords {
    bool Stopped, Refusing;
    const char *OnAnotherPrinter, *IntoAPdfFile;
};
constexpr StateWords kStateWords[] = {
    {true, false, kQueuePaused, kQueuePausedNoneTakesJobs},
    {false, true, kQueueRejecting, kQueueRejectingNoneTakesJobs},
    {true, true, kQueuePausedAndRejecting, kQueuePausedAndRejectingNoneTakesJobs},
};

const char* RefusalOf(bool stopped, bool refusing, PrintAgain again) {
    for (const StateWords& w : kStateWords)
        if (w.Stopped == stopped && w.Refusing == refusing)
            return again == PrintAgain::IntoAPdfFile ? w.IntoAPdfFile : w.OnAnotherPrinter;
    return "";
}

}  // namespace

std::string QueueRefusal(const std::string& queue, PrintAgain again) {
    const IppMessage response =
        AskQueue(queue, {"printer-state", "printer-is-accepting-jobs", "printer-state-message"});
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) return kQueueGone;
    if (!response && !ServerAnswers()) return kServerGone;
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING) return {};

    ipp_attribute_t* state = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
    ipp_attribute_t* accepting =
        ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    const bool stopped = state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
    const bool refusing = accepting && !ippGetBoolean(accepting, 0);
    if (!stopped && !refusing) return {};
    std::string refusal = RefusalOf(stopped, refusing, again);
    // The reason the administrator gave when stopping or rejecting, as the server keeps it.
    const std::string message = TextOf(response.get(), "printer-state-message");
    if (message.empty() || StockWords(message)) return refusal;
    refusal += kServerSays + message;
    if (std::string_view(".!?").find(message.back()) == std::string_view::npos) refusal += '.';
    return refusal;
}

bool HandJobToQueue(const std::string& queue, const std::filesystem::path& file,
                    const std::string& title, const std::vector<PrintJobOption>& options,
                    std::string& reason) {
    std::vector<cups_option_t> list;
    list.reserve(options.size());
    for (const PrintJobOption& o : options)
        list.push_back({const_cast<char*>(o.Name.c_str()), const_cast<char*>(o.Value.c_str())});
    const int job =
        cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.c_str(), file.c_str(), title.c_str(),
                       static_cast<int>(list.size()), list.empty() ? nullptr : list.data());
    if (job > 0) return true;
    reason = LastServerError(queue);
    return false;
}

}  // namespace vp
