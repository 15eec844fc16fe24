#include "platform/ui/TabOrder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <algorithm>

namespace ui {

namespace {

// A control the user types into or presses, whose insides are its own.
bool isControl(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractButton*>(w)
           || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w)
           || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTabBar*>(w);
}

// The widgets of a layout in the order they are read: a grid by lines, each
// left to right (rows joined by a cell spanning them make one line, read
// column by column); a form by rows; a box in its direction; nested layouts
// in place.
void readLayout(QLayout* layout, QList<QWidget*>& out)
{
    struct Placed {
        int row, lastRow, column;
        QLayoutItem* item;
    };
    QList<Placed> items;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        int row = 0, column = i, rowSpan = 1;
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
            QFormLayout::ItemRole role;
            form->getItemPosition(i, &row, &role);
            column = int(role);
        } else if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
            const auto d = box->direction();
            if (d == QBoxLayout::RightToLeft || d == QBoxLayout::BottomToTop)
                column = layout->count() - i;
        }
        items.push_back({row, row + std::max(1, rowSpan) - 1, column, item});
    }
    std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) { return a.row < b.row; });
    // The line each item belongs to: the first row of its run of rows.
    QHash<QLayoutItem*, int> line;
    for (int i = 0, start = 0, last = -1; i < items.size(); ++i) {
        if (items[i].row > last)
            start = items[i].row;
        last = std::max(last, items[i].lastRow);
        line.insert(items[i].item, start);
    }
    std::stable_sort(items.begin(), items.end(), [&line](const Placed& a, const Placed& b) {
        const int la = line.value(a.item), lb = line.value(b.item);
        if (la != lb)
            return la < lb;
        return a.column != b.column ? a.column < b.column : a.row < b.row;
    });
    for (const Placed& p : items) {
        if (QWidget* w = p.item->widget())
            out << w;
        else if (QLayout* l = p.item->layout())
            readLayout(l, out);
    }
}

// Widgets outside any layout, as they stand: by lines (widgets whose
// heights overlap share one), each line left to right.
void readPlaces(QList<QWidget*> widgets, QList<QWidget*>& out)
{
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    while (!widgets.isEmpty()) {
        QList<QWidget*> line{widgets.takeFirst()};
        int bottom = line.front()->geometry().bottom();
        while (!widgets.isEmpty() && widgets.front()->y() + widgets.front()->height() / 2 <= bottom) {
            bottom = std::max(bottom, widgets.front()->geometry().bottom());
            line << widgets.takeFirst();
        }
        std::stable_sort(line.begin(), line.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        out << line;
    }
}

void collect(QWidget* container, QList<QWidget*>& chain)
{
    QList<QWidget*> children;
    for (QObject* o : container->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            children << w;
    QList<QWidget*> ordered;
    if (QLayout* l = container->layout()) {
        QList<QWidget*> laid;
        readLayout(l, laid);
        for (QWidget* w : laid)
            if (children.contains(w) && !ordered.contains(w))
                ordered << w;
    }
    QList<QWidget*> rest;
    for (QWidget* w : children)
        if (!ordered.contains(w))
            rest << w;
    readPlaces(rest, ordered);
    for (QWidget* w : ordered) {
        if (isControl(w)) {
            if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
                chain << w;
        } else {
            collect(w, chain);
        }
    }
}

}  // namespace

void orderTabsByPosition(QWidget* root)
{
    QList<QWidget*> chain;
    collect(root, chain);
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace ui
