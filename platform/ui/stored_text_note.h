// The line under a name box that names the letters the stored files cannot hold ("東京" in an
// area name would come back as "??"), so the window keeps its Save, Finish or Add button off
// until they are gone. Hidden while every letter can be stored.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace vp {

// Without signals or slots of its own (controls connect to lambdas), so it needs no moc.
class StoredTextNote : public QLabel {
  public:
    explicit StoredTextNote(QWidget* parent);

    // The boxes whose texts the note looks at; it follows every change of them.
    void Watch(QLineEdit* box);
    void Watch(QPlainTextEdit* box);
    void Watch(QComboBox* box);
    // Called after each change of a watched box, once the note shows its new state.
    void OnChange(std::function<void()> changed) { changed_ = std::move(changed); }

    // True while every watched text can be stored.
    bool Storable() const { return letters_.isEmpty(); }
    // Looks at the boxes again (a window that filled them with signals blocked).
    void Update();

  private:
    std::vector<std::function<QString()>> texts_;
    std::function<void()> changed_;
    QString letters_;
};

// The note's text for the letters UnstorableLetters found.
QString UnstorableLettersText(const QString& letters);

}  // namespace vp
