/*
 * A picture area for a record. It shows the image file a path names, or a "no picture" label, and
 * lets the user choose a new file whose path is then written into a data set field. choose() keeps
 * the chosen path and enables the Save button. store() writes that path with edit and post, and
 * calls forget() once it succeeds. The field holds the file's path, not the image.
 */
#include "templates/PicturePane.h"

#include "platform/data/ColumnWidth.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBImage.h"
#include "platform/ui/Msg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kNoPicture = QStringLiteral("无图片资料");
const QString kPictureFilter = QStringLiteral(
    "所有图片(*.jpg;*.jpeg;*.bmp;*.ico)|*.jpg;*.jpeg;*.bmp;*.ico|JPEG 图像(*.jpg)|*.jpg|JPEG 图像(*.jpeg)|*.jpeg|"
    "BMP 位图(*.bmp)|*.bmp|图标(*.ico)|*.ico");

bool isPicturePath(const QString& path)
{
    // An empty or blank path, or the path "A", counts as no picture.
    return !path.trimmed().isEmpty() && path != QStringLiteral("A");
}

ui::SpeedButton* speedButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new ui::SpeedButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setEnabled(false);
    return b;
}

}  // namespace

PicturePane::PicturePane(QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    Img = new ui::DBImage(this);
    Img->setObjectName(QStringLiteral("Img"));
    Img->setStretch(true);
    Img->setMinimumSize(200, 200);
    lblImg = new QLabel(kNoPicture, this);
    lblImg->setObjectName(QStringLiteral("lblImg"));
    lblImg->setAlignment(Qt::AlignCenter);
    QFont big = lblImg->font();
    big.setPointSize(16);
    lblImg->setFont(big);
    l->addWidget(Img, 1);
    l->addWidget(lblImg, 1);
    Img->setVisible(false);
    auto* buttons = new QHBoxLayout;
    SB_ImgIn = speedButton(this, "SB_ImgIn", QStringLiteral("   导入"));
    SB_ImgOut = speedButton(this, "SB_ImgOut", QStringLiteral("  保存"));
    buttons->addStretch(1);
    buttons->addWidget(SB_ImgIn);
    buttons->addWidget(SB_ImgOut);
    l->addLayout(buttons);
}

PicturePane::~PicturePane() = default;

void PicturePane::showPath(const QString& path)
{
    // The decision rests on whether the image widget actually loaded a picture, so a file that
    // cannot be read also falls back to the label.
    Img->showFile(isPicturePath(path) ? path : QString());
    const bool shown = Img->hasPicture();
    Img->setVisible(shown);
    lblImg->setVisible(!shown);
    lblImg->setText(shown ? QString() : kNoPicture);
}

bool PicturePane::choose(int maxLength)
{
    const QString path = ui::Msg::openFile(kPictureFilter);
    if (path.isEmpty())
        return false;
    // A path longer than the field allows is refused before anything changes, and a maxLength of 0
    // or less means no limit. Example: with maxLength 100, a path of 120 characters gives the
    // warning and false.
    if (maxLength > 0 && data::characterCount(path) > maxLength) {
        ui::Msg::warning(QStringLiteral("图片的路径超过了 %1 个字符，无法保存。请把图片放在路径较短的文件夹中再导入。")
                             .arg(maxLength));
        return false;
    }
    m_chosen = path;
    SB_ImgOut->setEnabled(true);
    showPath(path);
    return true;
}

void PicturePane::forget()
{
    m_chosen.clear();
    SB_ImgOut->setEnabled(false);
}

bool PicturePane::store(data::DataSet* ds, const QString& field)
{
    if (m_chosen.isEmpty())
        return false;
    // Remembers whether the row was already being edited, so a failure undoes only what store()
    // did. A row it put into edit has its edits discarded; a row that was already in edit gets the
    // field's earlier value back.
    const bool wasEditing = ds->isEditing();
    data::Field* f = ds->fieldByName(field);
    const QVariant before = f->value();
    auto undo = [&] {
        if (ds->isEditing() && !wasEditing)
            ds->discardEdits();
        else if (ds->isEditing())
            f->setValue(before);
    };
    try {
        ds->edit();
        f->setAsString(m_chosen);
        ds->post();
    } catch (const data::Abort&) {
        undo();
        return false;
    } catch (...) {
        undo();
        throw;
    }
    // The chosen path is kept until it is stored, so a refused store can be tried again.
    forget();
    return true;
}
