#pragma once

#include <QString>

namespace support {

// How PdfText lays out a page's text.
enum class PdfLayout {
    AsPrinted, // as `pdftotext -layout` does: each line where it stands on the paper, columns kept apart by blanks
    Reading,   // as `pdftotext` does: in reading order, a block's lines one after another
};

// The text of a PDF file as the poppler tools read it (the same text, byte for byte), each page ended by a form feed;
// empty when the file cannot be read. Read inside the test program through the library those tools use: starting
// pdftotext for each of the suite's thousands of prints cost more processor time than making the prints.
QString PdfText(const QString& path, PdfLayout layout = PdfLayout::AsPrinted);

} // namespace support
