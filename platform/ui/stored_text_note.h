// The line under a name box that names the letters the stored files cannot hold ("東京" in an
// area name would come back as "??"). A box stored by a button (Save, Finish, Add) keeps its
// letters while the window keeps that button off; a box whose text is taken as it is typed keeps
// such letters out. Hidden while every letter can be stored. The notes of a window are its one
// list of the boxes whose text a file keeps (StoredTextBoxes).
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <functional>
#include <initializer_list>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace vp {

// A box whose text a stored file keeps, and the buttons that store it; none where the box keeps
// the letters out as they are typed.
struct StoredTextBox {
    QWidget* Box = nullptr;
    std::vector<QAbstractButton*> Store;
};

// Without signals or slots of its own (controls connect to lambdas), so it needs no moc.
class StoredTextNote : public QLabel {
  public:
    explicit StoredTextNote(QWidget* parent);

    // A box stored by the buttons store, which the window keeps off while Storable() is false;
    // the note follows every change of the box.
    void Watch(QLineEdit* box, std::initializer_list<QAbstractButton*> store);
    void Watch(QPlainTextEdit* box, std::initializer_list<QAbstractButton*> store);
    void Watch(QComboBox* box, std::initializer_list<QAbstractButton*> store);
    // A box whose text is taken as it is typed: letters that cannot be stored never get in, and
    // the note names every letter refused until the box gets another text or the window stores
    // it (TextsStored). The window keeps the note's place free while it is hidden.
    void KeepOut(QLineEdit* box);
    void KeepOut(QComboBox* box);
    // Called after each change of a watched box, once the note shows its new state.
    void OnChange(std::function<void()> changed) { changed_ = std::move(changed); }

    // True while every watched text can be stored.
    bool Storable() const { return UnstorableInBoxes().isEmpty(); }
    // Looks at the boxes again (a window that filled them with signals blocked).
    void Update();
    // The refused letters of the keep-out boxes are no longer named (their text was stored).
    void ForgetRefused();

    const std::vector<StoredTextBox>& Boxes() const { return boxes_; }

  private:
    QString UnstorableInBoxes() const;
    void KeepOutOf(QLineEdit* edit, QWidget* box);
    void ReserveItsPlace();

    std::vector<StoredTextBox> boxes_;
    std::vector<std::function<QString()>> texts_;
    std::function<void()> changed_;
    QString keptOut_;   // the letters the edits of a keep-out box dropped since its last text
    QString keptText_;  // what that edit left in the box
    bool reserved_ = false;
};

// The note's text for the letters UnstorableLetters found.
QString UnstorableLettersText(const QString& letters);

// The window stored its texts: its notes no longer name the letters their boxes refused.
void TextsStored(const QWidget& window);
// Every box of window whose text a stored file keeps, as the window's notes watch them.
std::vector<StoredTextBox> StoredTextBoxes(const QWidget& window);
// Marks a box whose text no file keeps (a number to reckon with, a scale, a text only shown), so
// a walk over a window's boxes knows it was not forgotten.
void MarkTextNotStored(QWidget* box);
bool IsTextNotStored(const QWidget* box);

}  // namespace vp
