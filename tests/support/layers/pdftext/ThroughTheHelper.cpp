// A print read back through the helper, and the word boxes, which only the program gives.
QString printed(const QString& pdf)
{
    return support::PdfText(pdf);
}

QString boxes(const QString& pdf)
{
    return RunProgram("pdftotext", {"-bbox", pdf, "-"});
}
