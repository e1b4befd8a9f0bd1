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

// The one rule of a date box (a masked box "##/##/####" whose save writes a date): it holds no date ("  /  /    ")
// or a day of the calendar. Text that is no day ("02/30/2026", "13/01/2026", a date half typed) is refused by the
// window naming the box before anything is stored, never kept as no date, as another day, or refused by the server
// in words that name no box. `label` is the box's caption ("Dcr. Date", "Birthday"). Refused, the clerk is told so
// and the focus goes back to the box.
bool DateBoxHoldsADay(MaskedEdit* box, const QString& label);

} // namespace ui
