/*
 * Builds Chinese type names and size text from a file's name and length. FileListing, a proxy over
 * a QFileSystemModel, replaces the display text of the size and changed columns with them; every
 * other column and role passes through unchanged.
 */
#include "platform/ui/FileListing.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMimeDatabase>
#include <cmath>

namespace ui {

namespace {

// The file system model's column numbers for size and last change.
enum Column { Size = 1, Changed = 3 };

}  // namespace

QString fileTypeName(const QFileInfo& info)
{
    if (info.isRoot())
        return QStringLiteral("驱动器");
    if (info.isDir())
        return QStringLiteral("文件夹");
    // MatchExtension asks for a type from the name alone, so the file is never opened.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    if (!mime.isDefault() && !mime.comment().isEmpty())
        return mime.comment();
    const QString suffix = info.suffix();
    // "Region.db" with no named type gives "DB 文件"; a name with no suffix gives "文件".
    return suffix.isEmpty() ? QStringLiteral("文件") : suffix.toUpper() + QStringLiteral(" 文件");
}

QString fileSizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 字节").arg(bytes);
    // Whole kilobytes, rounded up as file lists count them; larger sizes
    // to one place.
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(qint64(std::ceil(bytes / 1024.0)));
    if (bytes < qint64(1024) * 1024 * 1024)
        return QStringLiteral("%1 MB").arg(bytes / (1024.0 * 1024.0), 0, 'f', 1);
    return QStringLiteral("%1 GB").arg(bytes / (1024.0 * 1024.0 * 1024.0), 0, 'f', 1);
}

QVariant FileListing::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    const QModelIndex at = mapToSource(index);
    switch (index.column()) {
    case Size:
        // Folders show no size.
        return files->isDir(at) ? QString() : fileSizeText(files->size(at));
    case Changed: {
        const QDateTime when = files->lastModified(at);
        return when.isValid() ? when.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
    }
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

}  // namespace ui
