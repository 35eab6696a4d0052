// The line under a name box that names the letters the stored files cannot hold ("東京" in an
// area name would come back as "??"). A box stored by a button (Save, Finish, Add) keeps its
// letters while the window keeps that button off; a box whose text is taken as it is typed keeps
// such letters out. Hidden while every letter can be stored; the window keeps its place free
// meanwhile, so no control moves when it shows or goes. The notes of a window are its one list of
// the boxes whose text a file keeps (StoredTextBoxes).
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
    // the note names every letter refused since the box's last text, the pilot's later edits
    // included, until the window gives the box another text or stores it (TextsStored).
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

    // With its place kept, the note is as tall as its lines at any width: the window's layout
    // never reckons heights by width for it (a tab folder would then count only the pages that
    // do, and shrink when the note shows).
    bool hasHeightForWidth() const override;

  private:
    QString UnstorableInBoxes() const;
    void KeepOutOf(QLineEdit* edit, QWidget* box);
    void ReserveItsPlace(int lines);

    std::vector<StoredTextBox> boxes_;
    std::vector<std::function<QString()>> texts_;
    std::function<void()> changed_;
    QString keptOut_;        // the letters the edits of a keep-out box dropped since its last text
    QString keptText_;       // what that edit left in the box
    QString editedText_;     // what the pilot's last edit of a keep-out box left in it
    int reservedLines_ = 0;  // the lines the window keeps for the note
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
