#pragma once

#include <QLineEdit>

namespace ui {

// The masked edit box. Mask characters: # and 9 a digit, ? a letter, A and a a letter or digit,
// & any character, > and < upper- and lower-case what follows, \ makes the next character
// literal; everything else is a literal ("##/##/####"). Places not typed yet show the prompt
// character, a blank by default, so an empty date box reads "  /  /    ".
class MaskedEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit MaskedEdit(QWidget* parent = nullptr);

    void SetMask(const QString& mask);
    QString Mask() const { return mask_; }
    void SetPromptChar(QChar prompt);
    QChar PromptChar() const { return prompt_; }

    // The text with literals and prompt characters, as shown ("12/31/2026", "  /  /    ").
    QString Text() const;
    // Puts a text into the box; literals in the text are matched against the mask.
    void SetText(const QString& text);
    // The characters typed, without literals or prompt characters ("12312026").
    QString ClipText() const;

    // Qt's input mask for a mask of this box's kind.
    static QString QtInputMask(const QString& mask, QChar prompt);

private:
    QString mask_;
    QChar prompt_ = QLatin1Char(' ');
};

} // namespace ui
