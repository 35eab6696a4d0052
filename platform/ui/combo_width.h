// SPDX-License-Identifier: GPL-3.0-or-later
// Combo boxes sized by the texts they may hold rather than by the entries they happen to hold
// when they first show: a window that lists what the map shows would otherwise open at another
// width each time, and cut an entry added later.
#pragma once

#include <QStringList>
#include <map>

class QComboBox;
class QFontMetrics;
class QWidget;

namespace vp {

// The advance of the widest of the texts. A list of thousands (every airport) is measured in a
// few milliseconds: only the texts near the widest by their letters' advances are laid out whole.
int WidestTextAdvance(const QFontMetrics& metrics, const QStringList& texts);

// The width a combo box needs to show the widest of the texts whole, in its own font and style.
int ComboWidthForTexts(const QComboBox& combo, const QStringList& texts);

// Keeps the combo boxes of a window at least as wide as the widest of their samples (the texts
// each may hold) and of their entries, so that the window's width follows neither the entries
// a list holds when it first shows nor a longer one added later.
class ComboWidthKeeper {
  public:
    // Texts the combo box may hold; measured at the next Fit, in the font it then has.
    void SetSamples(const QComboBox* combo, QStringList samples);
    // Every combo box inside the window, after its lists were filled.
    void Fit(QWidget& window);

  private:
    struct Widths {
        QStringList Samples;  // not yet measured
        int SampleWidth = 0;
        QStringList Measured;  // the entries EntriesWidth was measured on
        int EntriesWidth = 0;
    };
    std::map<const QComboBox*, Widths> combos_;
};

}  // namespace vp
