#include "platform/ui/FileDialogGuard.h"

#include "platform/ui/FileListing.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>
#include <algorithm>

namespace ui {

namespace {

const char* const kFitted = "ui_fileDialogFitted";

// Icons and type names from what the file system says of a file and from its
// name; never from its contents.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return QFileIconProvider::icon(Drive);
        return QFileIconProvider::icon(info.isDir() ? Folder : File);
    }

    QString type(const QFileInfo& info) const override { return fileTypeName(info); }
};

// Every column as wide as what it shows, and the dialog wide enough for them
// on the screen it opens on (once its parts are made, as it is shown).
void fitColumns(QFileDialog* dialog)
{
    if (auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < 4; ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    const QRect area = dialog->screen() ? dialog->screen()->availableGeometry() : QRect();
    QSize size = dialog->size().expandedTo(QSize(780, 460));
    if (area.isValid()) {
        size = size.boundedTo(area.size() - QSize(40, 80));
        dialog->resize(size);
        // Kept on the screen, its frame included.
        QRect frame = dialog->frameGeometry();
        frame.moveLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width())));
        frame.moveTop(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height())));
        dialog->move(frame.topLeft());
    } else {
        dialog->resize(size);
    }
}

// Gives each file dialog the provider when it is first shown: the dialog has
// listed nothing yet then, as its folder is read by a thread whose findings
// wait in the event queue.
class Guard : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QFileDialog*>(watched);
        if (!dialog)
            return false;
        if (event->type() == QEvent::Polish && dialog->iconProvider() != &m_provider) {
            dialog->setIconProvider(&m_provider);
            dialog->setProxyModel(new FileListing(dialog));
        } else if (event->type() == QEvent::Show && !dialog->property(kFitted).toBool()) {
            dialog->setProperty(kFitted, true);
            fitColumns(dialog);
        }
        return false;
    }

private:
    NameOnlyIconProvider m_provider;
};

}  // namespace

void guardFileDialogs(QApplication& app)
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    app.installEventFilter(new Guard(&app));
}

}  // namespace ui
