// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/stored_text_note.h"

#include <QComboBox>
#include <QList>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/ui/stored_text.h"

namespace vp {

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

void StoredTextNote::Watch(QLineEdit* box) {
    texts_.push_back([box] { return box->text(); });
    connect(box, &QLineEdit::textChanged, this, [this] { Update(); });
    Update();
}

void StoredTextNote::Watch(QPlainTextEdit* box) {
    texts_.push_back([box] { return box->toPlainText(); });
    connect(box, &QPlainTextEdit::textChanged, this, [this] { Update(); });
    Update();
}

void StoredTextNote::Watch(QComboBox* box) {
    texts_.push_back([box] { return box->currentText(); });
    connect(box, &QComboBox::currentTextChanged, this, [this] { Update(); });
    Update();
}

void StoredTextNote::Update() {
    QString all;
    for (const auto& text : texts_) all += text();
    letters_ = UnstorableLetters(all);
    setText(letters_.isEmpty() ? QString() : UnstorableLettersText(letters_));
    setVisible(!letters_.isEmpty());
    if (changed_) changed_();
}

}  // namespace vp
