// SPDX-License-Identifier: GPL-3.0-or-later
// The plan rows each page of the plan preview shows, paging with "Next Page >>" from the first
// page to the last: after a page is drawn the window's page state tells where the next begins.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "output/ui/plan_preview_window.h"

namespace vp::testing {

// For each page the plan rows [first, end) it shows; planRows counts the plan's rows.
inline std::vector<std::pair<size_t, size_t>> PreviewPageRows(FPrintFP& w, size_t planRows) {
    std::vector<std::pair<size_t, size_t>> pages;
    w.Form_Activate();
    size_t drawn = 0;  // rows before it are drawn
    while (true) {
        const PlanPageState& s = w.PageState();
        size_t upTo = drawn;
        if (s.Section == kPrintWaypoints && s.Item > 0) upTo = static_cast<size_t>(s.Item);
        if (s.Section > kPrintWaypoints) upTo = planRows;
        upTo = std::max(drawn, upTo);
        pages.emplace_back(drawn, upTo);
        drawn = upTo;
        const int before = w.PageNumber();
        w.C_NextPage_Click();
        if (w.PageNumber() == before) return pages;
    }
}

}  // namespace vp::testing
