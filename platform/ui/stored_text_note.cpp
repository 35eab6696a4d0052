// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/stored_text_note.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QValidator>
#include <algorithm>

#include "platform/ui/stored_text.h"

namespace vp {
namespace {

const char kNotStoredProperty[] = "vpTextNotStored";

// Drops the letters the stored files cannot hold from whatever reaches the box (keys, the input
// method, a paste), the cursor staying after the same kept letter.
class StorableLettersOnly : public QValidator {
  public:
    StorableLettersOnly(std::function<void(const QString&, const QString&)> dropped,
                        QObject* parent)
        : QValidator(parent), dropped_(std::move(dropped)) {}

    State validate(QString& input, int& pos) const override {
        const QString letters = UnstorableLetters(input);
        if (letters.isEmpty()) return Acceptable;
        pos = static_cast<int>(StorableLettersOf(input.left(pos)).size());
        input = StorableLettersOf(input);
        dropped_(letters, input);
        return Acceptable;
    }

  private:
    std::function<void(const QString&, const QString&)> dropped_;  // the letters, what is kept
};

std::vector<QAbstractButton*> Buttons(std::initializer_list<QAbstractButton*> store) {
    return {store.begin(), store.end()};
}

}  // namespace

QString UnstorableLettersText(const QString& letters) {
    QStringList each;
    for (const char32_t ch : letters.toUcs4()) each << QString::fromUcs4(&ch, 1);
    return QStringLiteral("These letters cannot be stored: ") + each.join(QLatin1Char(' '));
}

StoredTextNote::StoredTextNote(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("L_UnstorableLetters"));
    setWordWrap(true);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::darkRed);
    setPalette(p);
    hide();
}

void StoredTextNote::Watch(QLineEdit* box, std::initializer_list<QAbstractButton*> store) {
    boxes_.push_back({box, Buttons(store)});
    ReserveItsPlace(1);
    texts_.push_back([box] { return box->text(); });
    connect(box, &QLineEdit::textChanged, this, [this] { Update(); });
    Update();
}

void StoredTextNote::Watch(QPlainTextEdit* box, std::initializer_list<QAbstractButton*> store) {
    boxes_.push_back({box, Buttons(store)});
    ReserveItsPlace(1);
    texts_.push_back([box] { return box->toPlainText(); });
    connect(box, &QPlainTextEdit::textChanged, this, [this] { Update(); });
    Update();
}

void StoredTextNote::Watch(QComboBox* box, std::initializer_list<QAbstractButton*> store) {
    boxes_.push_back({box, Buttons(store)});
    ReserveItsPlace(1);
    texts_.push_back([box] { return box->currentText(); });
    connect(box, &QComboBox::currentTextChanged, this, [this] { Update(); });
    Update();
}

void StoredTextNote::KeepOut(QLineEdit* box) {
    KeepOutOf(box, box);
}

void StoredTextNote::KeepOut(QComboBox* box) {
    KeepOutOf(box->lineEdit(), box);
}

void StoredTextNote::KeepOutOf(QLineEdit* edit, QWidget* box) {
    boxes_.push_back({box, {}});
    ReserveItsPlace(2);
    // Letters refused one after another (an input method commits them one at a time) are all
    // named, not only the last.
    edit->setValidator(new StorableLettersOnly(
        [this](const QString& letters, const QString& kept) {
            keptOut_ = UnstorableLetters(keptOut_ + letters);
            keptText_ = kept;
            Update();
        },
        this));
    // The pilot's own edits (keys, a paste, a drop) keep the note: it names every letter refused
    // since the box's last text. The box reports an edit before the change; another text, set by
    // the window, ends the note.
    connect(edit, &QLineEdit::textEdited, this,
            [this](const QString& text) { editedText_ = text; });
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text == keptText_ || text == editedText_) return;
        ForgetRefused();
    });
}

void StoredTextNote::ReserveItsPlace(int lines) {
    // The window keeps the note's lines free while it is hidden, so that nothing moves when it
    // shows, and its height stays the same whatever it names (a narrow window's longer list is
    // cut; the tip names every letter). A box stored by a button names the letters its text
    // holds: one line. A keep-out box names every letter refused since its last text: two lines
    // hold the words and a good many letters.
    lines = std::max(lines, reservedLines_);
    if (lines == reservedLines_) return;
    reservedLines_ = lines;
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    setFixedHeight(lines * fontMetrics().lineSpacing() + 2 * margin());
}

bool StoredTextNote::hasHeightForWidth() const {
    return reservedLines_ == 0 && QLabel::hasHeightForWidth();
}

void StoredTextNote::ForgetRefused() {
    editedText_.clear();
    if (keptOut_.isEmpty() && keptText_.isEmpty()) return;
    keptOut_.clear();
    keptText_.clear();
    Update();
}

QString StoredTextNote::UnstorableInBoxes() const {
    QString all;
    for (const auto& text : texts_) all += text();
    return UnstorableLetters(all);
}

void StoredTextNote::Update() {
    const QString letters = UnstorableLetters(UnstorableInBoxes() + keptOut_);
    setText(letters.isEmpty() ? QString() : UnstorableLettersText(letters));
    setToolTip(text());
    setVisible(!letters.isEmpty());
    if (changed_) changed_();
}

void TextsStored(const QWidget& window) {
    for (QLabel* label : window.findChildren<QLabel*>(QStringLiteral("L_UnstorableLetters")))
        if (auto* note = dynamic_cast<StoredTextNote*>(label)) note->ForgetRefused();
}

std::vector<StoredTextBox> StoredTextBoxes(const QWidget& window) {
    std::vector<StoredTextBox> boxes;
    // The note declares no meta object of its own: found by its name, then by its type.
    for (const QLabel* label : window.findChildren<QLabel*>(QStringLiteral("L_UnstorableLetters")))
        if (const auto* note = dynamic_cast<const StoredTextNote*>(label))
            boxes.insert(boxes.end(), note->Boxes().begin(), note->Boxes().end());
    return boxes;
}

void MarkTextNotStored(QWidget* box) {
    box->setProperty(kNotStoredProperty, true);
}

bool IsTextNotStored(const QWidget* box) {
    return box->property(kNotStoredProperty).toBool();
}

}  // namespace vp
