#include "platform/report/Printing.h"

#include "platform/lang/Clock.h"
#include "platform/report/Error.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QTextLayout>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <zlib.h>

#include <array>
#include <deque>
#include <optional>

namespace report {

namespace {

QString g_printFolder;

// Whether this thread is writing a PDF file (see deflateInit_ below).
thread_local bool g_writingPdf = false;

QFont cellFont(const Document& doc, const Cell& cell)
{
    QFont font(doc.fontFamily);
    font.setPixelSize(std::max(1, qRound(cell.style->size * 20))); // the painter works in twips
    font.setBold(cell.style->bold);
    font.setItalic(cell.style->italic);
    font.setUnderline(cell.style->underline);
    return font;
}

// The advances of a font's Latin-1 characters on a device and its line height, measured once per font: a text
// is measured by adding them up instead of being laid out a second time.
struct CharAdvances {
    std::array<qreal, 256> advance{}; // not money: widths in the device's units
    qreal height = 0;
    qreal ascent = 0; // not money: a length in the device's units
};

const CharAdvances& advancesOf(const QFont& font, QPaintDevice* device)
{
    // A report uses a handful of fonts: they are looked for one by one.
    struct Known {
        QFont font;
        int dpi;
        CharAdvances advances;
    };
    static std::deque<Known> known;
    const int dpi = device->logicalDpiX();
    for (const Known& k : known)
        if (k.dpi == dpi && k.font == font)
            return k.advances;
    const QFontMetricsF metrics(font, device);
    CharAdvances advances;
    for (int c = 0; c < 256; ++c)
        advances.advance[c] = metrics.horizontalAdvance(QChar(c));
    advances.height = metrics.height();
    advances.ascent = metrics.ascent();
    return known.emplace_back(Known{font, dpi, advances}).advances;
}

// The width of a text that fits its box on one line, so that a clip would cut nothing: Latin-1 characters
// without controls whose advances add up to no more than the box's width (the kerning of a pair moves a text
// by far less than the clip's margin), in a font no taller than the box. Negative when it may not fit.
qreal oneLineWidth(const QFont& font, QPaintDevice* device, const QRectF& box, const QString& text)
{
    const CharAdvances& advances = advancesOf(font, device);
    if (advances.height > box.height())
        return -1;
    qreal width = 0;
    for (const QChar c : text) {
        if (c.unicode() > 255 || c.unicode() < 0x20)
            return -1;
        width += advances.advance[c.unicode()];
    }
    return width <= box.width() ? width : -1;
}

// The texts of a report as the printer's or PDF writer's text engine shapes them, each distinct text of each
// font once: a long statement prints the same dates, departments, codes, headings and many of the same
// amounts on every page, and shaping a text costs the writer more than writing its glyphs. A text is shaped
// here the second time it is printed (one printed once is drawn as it is); its glyphs are then drawn from
// where the first glyph's baseline starts.
class ShapedTexts {
public:
    struct Font {
        QFont font;
        // Every text printed so far: with its glyph runs once it is printed a second time.
        QHash<QString, std::optional<QList<QGlyphRun>>> texts;
    };

    Font& Of(const QFont& font)
    {
        for (Font& known : fonts_)
            if (known.font == font)
                return known;
        return fonts_.emplace_back(Font{font, {}});
    }

    // The glyph runs of a text on a device, or none when the text is best drawn as it is (the first time).
    static const QList<QGlyphRun>* Runs(Font& font, const QString& text, QPaintDevice* device)
    {
        const auto known = font.texts.find(text);
        if (known == font.texts.end()) {
            font.texts.insert(text, std::nullopt);
            return nullptr;
        }
        if (!known->has_value())
            *known = shape(font.font, text, device);
        return &**known;
    }

private:
    // The glyph runs of a text set on one line from the start of its baseline.
    static QList<QGlyphRun> shape(const QFont& font, const QString& text, QPaintDevice* device)
    {
        QTextLayout layout(text, font, device);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        QList<QGlyphRun> runs = layout.glyphRuns();
        const QPointF origin(line.x(), line.y() + line.ascent());
        for (QGlyphRun& run : runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF& position : positions)
                position -= origin;
            run.setPositions(positions);
        }
        return runs;
    }

    std::deque<Font> fonts_;
};

// The pen and font a page's painter holds, so that a cell in the same style as the one before sets neither
// again (most cells of a page share one font).
struct PageStyle {
    bool textPen = false;
    const Cell* font = nullptr; // the cell whose font the painter holds
    QFont current;
    ShapedTexts* shaped = nullptr;           // none: every text is drawn as it is
    ShapedTexts::Font* shapedFont = nullptr; // the shaped texts of the current font
};

bool sameFont(const Cell& a, const Cell& b)
{
    const CellStyle &x = *a.style, &y = *b.style;
    return &x == &y || (x.size == y.size && x.bold == y.bold && x.italic == y.italic && x.underline == y.underline);
}

void paintLine(QPainter& p, PageStyle& style, const Document& doc, const Line& line, int y, int pageNumber,
               int pageCount)
{
    for (const Cell& cell : line.cells) {
        if (cell.style->rule) {
            QPen pen(Qt::black);
            pen.setWidthF(10); // half a point
            p.setPen(pen);
            style.textPen = false;
            const int mid = y + std::min(line.height, LineHeightFor(cell.style->size)) / 2;
            p.drawLine(QPointF(cell.x, mid), QPointF(cell.x + cell.width, mid));
            continue;
        }
        const QString text = PageText(cell.text, pageNumber, pageCount);
        if (text.isEmpty())
            continue;
        if (!style.textPen) {
            p.setPen(Qt::black);
            style.textPen = true;
        }
        if (!style.font || !sameFont(*style.font, cell)) {
            style.current = cellFont(doc, cell);
            p.setFont(style.current);
            style.font = &cell;
            // An underline is drawn with the text as it is.
            style.shapedFont = style.shaped && !cell.style->underline ? &style.shaped->Of(style.current) : nullptr;
        }
        const QFont& font = style.current;
        const QRectF box(cell.x, y, cell.width, line.height);
        int flags = int(cell.style->align) | Qt::AlignTop;
        if (cell.style->wrap)
            flags |= Qt::TextWordWrap;
        // A text that fits its box on one line is drawn as it is; only one that may run over is clipped (a
        // clip costs the painter, and the PDF writer, a saved and restored state for every cell). It is drawn
        // on the line's baseline where the box would put it (from the left edge, up to the right edge or
        // centred, by its width), without being laid out in the box first: the amounts of a long statement
        // are most of its cells.
        if (const qreal width = oneLineWidth(font, p.device(), box, text); width >= 0) {
            const qreal baseline = box.top() + advancesOf(font, p.device()).ascent; // not money: a position
            if (cell.style->align & Qt::AlignJustify) {
                p.drawText(box, flags, text);
                continue;
            }
            const QPointF start(cell.style->align & Qt::AlignRight     ? box.right() - width
                                : cell.style->align & Qt::AlignHCenter ? box.left() + (box.width() - width) / 2
                                                                       : box.left(),
                                baseline);
            const QList<QGlyphRun>* runs =
                style.shapedFont ? ShapedTexts::Runs(*style.shapedFont, text, p.device()) : nullptr;
            if (!runs) {
                p.drawText(start, text);
                continue;
            }
            for (const QGlyphRun& run : *runs)
                p.drawGlyphRun(start, run);
            continue;
        }
        p.save();
        p.setClipRect(box.adjusted(-20, 0, 20, 0));
        p.drawText(box, flags, text);
        p.restore();
    }
}

// Paints in twips with the origin at the top-left corner of the printable area (inside the margins); with
// `shaped`, the texts already shaped on an earlier page are drawn from their glyphs.
void paintPageTwips(QPainter& p, const Document& doc, const QList<PageRange>& pages, int index,
                    ShapedTexts* shaped = nullptr)
{
    PageStyle style;
    style.shaped = shaped;
    const QRectF paint = doc.page.paintRect(QPageLayout::Point);
    const int pageCount = int(pages.size());
    int y = 0;
    for (const Line& line : doc.pageHeader) {
        paintLine(p, style, doc, line, y, index + 1, pageCount);
        y += line.height;
    }
    if (index >= 0 && index < pages.size()) {
        const PageRange& range = pages[index];
        for (int i = range.first; i < range.first + range.count; ++i) {
            paintLine(p, style, doc, doc.body[i], y, index + 1, pageCount);
            y += doc.body[i].height;
        }
    }
    int footerHeight = 0;
    for (const Line& line : doc.pageFooter)
        footerHeight += line.height;
    y = int(paint.height() * 20) - footerHeight;
    for (const Line& line : doc.pageFooter) {
        paintLine(p, style, doc, line, y, index + 1, pageCount);
        y += line.height;
    }
}

QString fallbackPdfPath(const Report& report)
{
    QDir folder(PrintFolder());
    folder.mkpath(QStringLiteral("."));
    const QString base = QFileInfo(report.FilePath().section(u'\\', -1)).completeBaseName();
    const QString stamp = lang::Now().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    QString path =
        folder.filePath(QStringLiteral("%1 %2.pdf").arg(base.isEmpty() ? QStringLiteral("Report") : base, stamp));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1 %2 (%3).pdf").arg(base, stamp).arg(n));
    return path;
}

} // namespace

namespace {

void paintPage(QPainter& painter, const Document& doc, const QList<PageRange>& pages, int index, ShapedTexts* shaped)
{
    painter.save();
    const double dpiX = painter.device()->logicalDpiX();
    const double dpiY = painter.device()->logicalDpiY();
    painter.scale(dpiX / 1440.0, dpiY / 1440.0);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPageTwips(painter, doc, pages, index, shaped);
    painter.restore();
}

} // namespace

void PaintPage(QPainter& painter, const Document& doc, const QList<PageRange>& pages, int index)
{
    paintPage(painter, doc, pages, index, nullptr);
}

QImage PageImage(const Document& doc, const QList<PageRange>& pages, int index, double pixelsPerInch)
{
    const QSizeF points = doc.page.fullRect(QPageLayout::Point).size();
    const QSize size(std::max(1, qRound(points.width() / 72.0 * pixelsPerInch)),
                     std::max(1, qRound(points.height() / 72.0 * pixelsPerInch)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(pixelsPerInch / 1440.0, pixelsPerInch / 1440.0);
    const QRectF paint = doc.page.paintRect(QPageLayout::Point);
    p.translate(paint.left() * 20, paint.top() * 20);
    paintPageTwips(p, doc, pages, index);
    return image;
}

namespace {

// The PDF writer compresses each page through buffers of megabytes that it allocates and frees again at
// every page. With the allocator's settings, freeing them gives the memory back to the system at each page
// and the next page asks for it again, to be zeroed page by page: a third of the writer's processor time on a
// long statement. While a PDF is written, buffers of that size are kept on the heap and freed memory goes back
// to the system only once more than 64 MB of it is free. Afterwards the allocator's default values come back:
// kept for the rest of the run, these settings left the next report's filling to the writer's scattered free
// memory, and a statement printed again took longer and faulted in half again as many pages.
class LargeBuffersKept {
public:
    LargeBuffersKept()
    {
#ifdef __GLIBC__
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
    }
    ~LargeBuffersKept()
    {
#ifdef __GLIBC__
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
    }
    LargeBuffersKept(const LargeBuffersKept&) = delete;
    LargeBuffersKept& operator=(const LargeBuffersKept&) = delete;
};

// The pages of a report already filled, written to a PDF file.
void writePdf(const Report& report, const Document& doc, const QList<PageRange>& pages, const QString& path)
{
    const LargeBuffersKept kept;
    const QScopedValueRollback<bool> writing(g_writingPdf, true);
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("Receivables"));
    writer.setTitle(QFileInfo(report.FilePath().section(u'\\', -1)).completeBaseName());
    writer.setPageLayout(doc.page);
    QPainter p;
    if (!p.begin(&writer))
        throw Error(QStringLiteral("The file %1 cannot be written.").arg(path));
    ShapedTexts shaped;
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        paintPage(p, doc, pages, i, &shaped);
    }
    p.end();
    if (!QFileInfo(path).isFile())
        throw Error(QStringLiteral("The file %1 cannot be written.").arg(path));
}

} // namespace

void WritePdf(Report& report, const QString& path)
{
    const Document& doc = report.FillForOutput();
    writePdf(report, doc, report.Pages(), path);
}

void PrintReport(Report& report, bool promptUser)
{
    const Document& doc = report.FillForOutput();
    const QList<PageRange>& pages = report.Pages();
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        // The pages just filled are written: the data is not read and filled a second time.
        const QString path = fallbackPdfPath(report);
        writePdf(report, doc, pages, path);
        ui::MsgBox(QStringLiteral("No printer is set up on this workstation. The report was saved to %1")
                       .arg(QDir::toNativeSeparators(path)),
                   ui::vbInformation, QString());
        return;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setPageLayout(doc.page);
    printer.setDocName(QFileInfo(report.FilePath().section(u'\\', -1)).completeBaseName());
    if (promptUser && !ui::CurrentDialogs().AskPrinter(printer))
        return;
    QPainter p;
    if (!p.begin(&printer))
        throw Error(QStringLiteral("The printer %1 is not available.").arg(printer.printerName()));
    ShapedTexts shaped;
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            printer.newPage();
        paintPage(p, doc, pages, i, &shaped);
    }
    p.end();
}

QString PrintFolder()
{
    if (!g_printFolder.isEmpty())
        return g_printFolder;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("Receivables Reports"));
}

void SetPrintFolder(const QString& folder)
{
    g_printFolder = folder;
}

} // namespace report

// The PDF writer compresses each page at zlib's default level, which took a fifth of a long statement's
// printing; the fastest level writes the same pages in less than half the time, in a file about a third
// larger, and a reader shows and prints them the same. The writer offers no setting for it, so the program
// defines zlib's entry point itself (the dynamic linker finds the program's definitions before a library's):
// while this thread writes a PDF, a stream asking for the default level gets the fastest; every other use of
// zlib gets what it asks for, as zlib's own definition gives it.
extern "C" int deflateInit_(z_streamp stream, int level, const char* version, int streamSize)
{
    if (level == Z_DEFAULT_COMPRESSION && report::g_writingPdf)
        level = Z_BEST_SPEED;
    // 8: the memory level zlib itself asks for.
    return deflateInit2_(stream, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY, version, streamSize);
}
