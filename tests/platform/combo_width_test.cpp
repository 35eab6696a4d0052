// SPDX-License-Identifier: GPL-3.0-or-later
// Combo boxes sized by the texts they may hold: the quick widest-text measure agrees with
// measuring every text, a box keeps its samples' width whatever it holds, and grows for a
// longer entry so that every entry shows whole.
#include "platform/ui/combo_width.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <random>

#include "tools/testsupport/qt_app.h"

namespace vp {
namespace {

// Random airport-like names: words of letters that kern (AV, To, Wa, LT...) and some that do
// not, figures, parentheses and an ident.
QStringList RandomNames(std::mt19937& random, int count) {
    static const char* const kPieces[] = {"AV", "To", "Wa", "LT", "Yo", "ff", "il", "M", "W",
                                          "i",  "l",  "r",  "t",  "7",  "1",  "0",  " ", "-"};
    std::uniform_int_distribution<int> pieces(1, 30);
    std::uniform_int_distribution<int> piece(0, static_cast<int>(std::size(kPieces)) - 1);
    QStringList names;
    for (int n = 0; n < count; ++n) {
        QString name;
        for (int p = pieces(random); p > 0; --p) name += kPieces[piece(random)];
        names.push_back(name + " (" + QString::number(n % 10000).rightJustified(4, 'K') + ")");
    }
    return names;
}

int PlainWidest(const QFontMetrics& metrics, const QStringList& texts) {
    int widest = 0;
    for (const QString& t : texts)
        widest = std::max({widest, metrics.horizontalAdvance(t), metrics.boundingRect(t).width()});
    return widest;
}

// The room the combo box draws its text in: its edit field, one pixel in from each side.
int TextRoom(const QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.frame = combo.hasFrame();
    return combo.style()
               ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
               .width() -
           2;
}

TEST(ComboWidth, WidestTextAgreesWithMeasuringEveryTextOnRandomLists) {
    testing::EnsureQtApplication();
    std::mt19937 random(51);
    for (const QFont& font : {QFont("DejaVu Sans", 9), QFont("Liberation Serif", 12),
                              QFont("Liberation Sans Narrow", 7)}) {
        SCOPED_TRACE(font.family().toStdString());
        const QFontMetrics metrics(font);
        for (int round = 0; round < 20; ++round) {
            const QStringList names = RandomNames(random, 1 + round * 37);
            EXPECT_EQ(WidestTextAdvance(metrics, names), PlainWidest(metrics, names));
        }
    }
    EXPECT_EQ(WidestTextAdvance(QFontMetrics(QFont()), {}), 0);
}

TEST(ComboWidth, BoxKeepsItsSamplesWidthAndGrowsForALongerEntry) {
    testing::EnsureQtApplication();
    const QStringList samples = {"Frankfurt am Main (EDDF)", "Zurich (LSZH)",
                                 "London Heathrow (EGLL)"};
    // Two openings of one window whose list holds other entries each time.
    auto open = [&](const QStringList& entries) {
        auto window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        auto* combo = new QComboBox;
        combo->addItems(entries);
        layout->addWidget(combo);
        ComboWidthKeeper keeper;
        keeper.SetSamples(combo, samples);
        keeper.Fit(*window);
        window->resize(window->sizeHint());
        window->show();
        return std::pair{std::move(window), std::move(keeper)};
    };
    auto [first, firstKeeper] = open({"Zurich (LSZH)"});
    auto [second, secondKeeper] = open({"Munich (EDDM)", "Nuremberg (EDDN)", "Basle (LFSB)"});
    EXPECT_EQ(first->size(), second->size());
    auto* combo = first->findChild<QComboBox*>();
    EXPECT_GE(TextRoom(*combo), PlainWidest(combo->fontMetrics(), samples));

    // An entry longer than every sample widens the box and its window.
    const QString longer = "Aeropuerto Internacional de la Ciudad de Mexico (MMMX)";
    combo->addItem(longer);
    firstKeeper.Fit(*first);
    first->adjustSize();
    EXPECT_GE(TextRoom(*combo), combo->fontMetrics().horizontalAdvance(longer));
    EXPECT_GT(first->width(), second->width());
}

}  // namespace
}  // namespace vp
