#include "support/PdfText.h"

#include <QFile>

#include <poppler/GlobalParams.h>
#include <poppler/PDFDoc.h>
#include <poppler/TextOutputDev.h>

#include <memory>
#include <mutex>

namespace support {

namespace {

void append(void* stream, const char* text, int length)
{
    static_cast<QByteArray*>(stream)->append(text, length);
}

} // namespace

QString PdfText(const QString& path, PdfLayout layout)
{
    // The settings pdftotext starts with: its text encoding (UTF-8) and end of line.
    static std::once_flag started;
    std::call_once(started, [] { globalParams = std::make_unique<GlobalParams>(); });
    PDFDoc document(std::make_unique<GooString>(QFile::encodeName(path).toStdString()));
    if (!document.isOk())
        return {};
    QByteArray text;
    // pdftotext's own choices: no fixed pitch, the text in reading order rather than as drawn, diagonal text kept.
    TextOutputDev output(&append, &text, layout == PdfLayout::AsPrinted, 0, false, false);
    if (!output.isOk())
        return {};
    document.displayPages(&output, 1, document.getNumPages(), 72, 72, 0, true, false, false);
    return QString::fromUtf8(text);
}

} // namespace support
