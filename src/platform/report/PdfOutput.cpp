/*
 * Draws each page of a document, through one painter, onto a PDF writer at 600 dots per inch, with
 * the document's paper and zero margins. Returns false when painting cannot begin, a further page
 * cannot be added, or ending the painter fails.
 */
#include "platform/report/PdfOutput.h"

#include "platform/data/DatabaseFiles.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/PaperSize.h"

#include <QPainter>
#include <QPdfWriter>

namespace report {

namespace {
constexpr int kPdfDotsPerInch = 600;
}

bool writePdf(const Document& doc, const QString& path)
{
    data::refuseOpenDatabaseFile(path);
    QPdfWriter writer(path);
    writer.setResolution(kPdfDotsPerInch);
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("物业管理"));
    writer.setPageLayout(QPageLayout(pageSizeOf(doc), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int i = 0; i < doc.pageCount(); ++i) {
        // The first page exists once the painter has begun, so a new page is only asked for before
        // the second and later ones.
        if (i > 0 && !writer.newPage())
            return false;
        renderPage(painter, doc.pages[std::size_t(i)]);
    }
    return painter.end();
}

}  // namespace report
