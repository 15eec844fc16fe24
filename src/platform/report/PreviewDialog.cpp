/*
 * A dialog that shows one page at a time as an image rendered at the screen's resolution times the
 * chosen zoom. The navigation buttons go through showPage() and the zoom box goes through
 * setZoom(). Each of them changes m_index or m_zoom and then calls refresh(), which re-renders the
 * page and updates the label and the buttons. The print button sets m_printRequested and accepts
 * the dialog, while close rejects it. On its first showing the window sizes itself to fit the
 * screen.
 */
#include "platform/report/PreviewDialog.h"

#include "platform/report/ImageOutput.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace report {

PreviewDialog::PreviewDialog(const Document& doc, bool canPrint, QWidget* parent) : QDialog(parent), m_doc(doc)
{
    setWindowTitle(QStringLiteral(" 打印预览"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    auto* bar = new QHBoxLayout;
    m_first = new QPushButton(QStringLiteral("首页"), this);
    m_prior = new QPushButton(QStringLiteral("上一页"), this);
    m_next = new QPushButton(QStringLiteral("下一页"), this);
    m_last = new QPushButton(QStringLiteral("末页"), this);
    m_pageLabel = new QLabel(this);
    m_zoomBox = new QComboBox(this);
    // Each item carries its factor as data: the entry for 125 holds 1.25. Index 2 is the 100%
    // entry, which matches the zoom factor the page is first drawn with.
    for (int percent : {50, 75, 100, 125, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    m_zoomBox->setCurrentIndex(2);
    auto* print = new QPushButton(QStringLiteral("打印"), this);
    print->setObjectName(QStringLiteral("print"));
    print->setEnabled(canPrint);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    // Without focus and without auto-default, none of these buttons becomes the default button, so
    // the Enter key does not press it.
    for (QPushButton* b : {m_first, m_prior, m_next, m_last, print, close}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_first, m_prior, m_next, m_last, m_pageLabel, m_zoomBox})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(print);
    bar->addWidget(close);

    m_view = new QLabel(this);
    m_view->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    // The label is stretched to the viewport, so its centred alignment keeps a page smaller than
    // the view in the middle.
    m_scroll->setWidgetResizable(true);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(m_prior, &QPushButton::clicked, this, [this] { showPage(m_index - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_index + 1); });
    connect(m_last, &QPushButton::clicked, this, [this] { showPage(m_doc.pageCount() - 1); });
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this,
            [this](int) { setZoom(m_zoomBox->currentData().toDouble()); });
    connect(print, &QPushButton::clicked, this, [this] {
        m_printRequested = true;
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    refresh();
}

void PreviewDialog::showEvent(QShowEvent* e)
{
    // A page's width and most of its height, within the screen the window
    // opens on, its title bar and frame included (as the window system gives
    // them, or as the style draws them where it gives none yet).
    QScreen* s = parentWidget() ? parentWidget()->screen() : screen();
    // m_fitted limits the sizing to the first show, so a size the user chose later is kept.
    if (s && !m_fitted) {
        m_fitted = true;
        const QRect area = s->availableGeometry();
        const QRect outer = frameGeometry();
        const QRect inner = geometry();
        QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                       outer.bottom() - inner.bottom());
        if (frame.isNull()) {
            const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
            frame = QMargins(border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border);
        }
        const QRect room = area.marginsRemoved(frame);
        // The window is capped at 960 by 1000 and at the room left on the screen. For example, a
        // room of 1364 by 696 gives 960 by 696, which is then raised to at least the minimum size
        // hint.
        const QSize size = QSize(960, 1000).boundedTo(room.size()).expandedTo(minimumSizeHint());
        resize(size);
        // A window's position is its frame's.
        move(area.x() + std::max(0, (room.width() - size.width()) / 2),
             area.y() + std::max(0, (room.height() - size.height()) / 2));
    }
    QDialog::showEvent(e);
}

void PreviewDialog::showPage(int index)
{
    // The index is clamped to the existing pages: with 5 pages, 7 becomes 4, and with no pages any
    // index becomes 0.
    const int clamped = qBound(0, index, qMax(0, m_doc.pageCount() - 1));
    // An unchanged index skips the re-render.
    if (clamped == m_index)
        return;
    m_index = clamped;
    refresh();
}

void PreviewDialog::setZoom(double zoom)
{
    if (zoom <= 0 || zoom == m_zoom)
        return;
    m_zoom = zoom;
    // The combo box is moved to match the new zoom with its signal blocked, so the change does not
    // call setZoom() a second time.
    const int at = m_zoomBox->findData(zoom);
    if (at >= 0) {
        const QSignalBlocker quiet(m_zoomBox);
        m_zoomBox->setCurrentIndex(at);
    }
    refresh();
}

QString PreviewDialog::pageText() const
{
    // A document with no pages reads as page 0 of 0.
    return QStringLiteral("第 %1 页，共 %2 页").arg(m_doc.pageCount() ? m_index + 1 : 0).arg(m_doc.pageCount());
}

void PreviewDialog::refresh()
{
    const int count = m_doc.pageCount();
    m_pageLabel->setText(pageText());
    m_first->setEnabled(m_index > 0);
    m_prior->setEnabled(m_index > 0);
    m_next->setEnabled(m_index + 1 < count);
    m_last->setEnabled(m_index + 1 < count);
    // At 100% a page is drawn at the screen's logical resolution, for example 96 dots per inch,
    // and 125% gives 120. For a document with no pages the render returns a null image, so the
    // view stays empty.
    const double dpi = logicalDpiY() * m_zoom;
    m_view->setPixmap(QPixmap::fromImage(renderPageImage(m_doc, m_index, dpi)));
}

}  // namespace report
