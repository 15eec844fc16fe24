/*
 * Renders one page of a recorded document onto a white image whose pixel size comes from the paper
 * size times the resolution, and saves that image as PNG. Paths naming the open database's files
 * are refused before any rendering. Missing target directories are created first.
 */
#include "platform/report/ImageOutput.h"

#include "platform/data/DatabaseFiles.h"
#include "platform/report/PageRenderer.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QtMath>

namespace report {

QImage renderPageImage(const Document& doc, int index, double dotsPerInch)
{
    if (index < 0 || index >= doc.pageCount() || dotsPerInch <= 0)
        return {};
    // Pixel size rounds up, so the paper never loses a partial pixel: a width of 8.27 at 150 dots
    // per inch gives 1240.5, so 1241 pixels.
    const QSize size(qCeil(doc.pageSize.width() * dotsPerInch), qCeil(doc.pageSize.height() * dotsPerInch));
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // There are 0.0254 metres per inch, so 150 dots per inch is stored as 5906 dots per metre.
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    img.setDotsPerMeterX(dotsPerMeter);
    img.setDotsPerMeterY(dotsPerMeter);
    img.fill(Qt::white);
    QPainter painter(&img);
    renderPage(painter, doc.pages[std::size_t(index)]);
    painter.end();
    return img;
}

bool savePagePng(const Document& doc, int index, const QString& path, double dotsPerInch)
{
    data::refuseOpenDatabaseFile(path);
    const QImage img = renderPageImage(doc, index, dotsPerInch);
    if (img.isNull())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return img.save(path, "PNG");
}

}  // namespace report
