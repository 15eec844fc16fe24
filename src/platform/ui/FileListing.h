#pragma once
// How a file dialog lists files, in Chinese: a file's type by what its name
// says ("PDF 文档", "JPEG 图像", or "DB 文件" for a suffix nothing names), its
// size in 字节, KB, MB or GB, and when it was changed as "yyyy-MM-dd HH:mm".
// The toolkit's own listing writes sizes and dates in the system's locale
// ("412.00 KiB", "12 Dec 2026") and calls an unnamed type "unknown".

#include <QIdentityProxyModel>

class QFileInfo;

namespace ui {

// The type of a file or folder, judged by its name alone.
QString fileTypeName(const QFileInfo& info);
// A file's size as the listing shows it.
QString fileSizeText(qint64 bytes);

// Sits between a file dialog and its file system model and rewrites the
// size and date columns (the type column is the icon provider's).
class FileListing : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

}  // namespace ui
