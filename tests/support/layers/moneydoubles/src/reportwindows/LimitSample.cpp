// A report window that reads the balance limit the clerk typed by its leading number, beside a rate read so.
QVariantList Limits(const QLineEdit* txtLimit, const QLineEdit* txtRate)
{
    return {lang::Val(txtLimit->text()), lang::Val(txtRate->text())};
}
