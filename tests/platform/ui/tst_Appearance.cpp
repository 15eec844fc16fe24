// The toolkit's own dialogs and buttons speak Chinese, and windows carry the
// program's icon.

#include "platform/report/SetupDialog.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Msg.h"
#include "support/Screenshots.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTimer>

namespace {

// The texts a dialog shows on its buttons and labels.
QStringList visibleTexts(QWidget* dialog)
{
    // Visible buttons are collected first, then visible labels, skipping empty texts.
    QStringList out;
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        if (b->isVisible() && !b->text().isEmpty())
            out << b->text();
    for (QLabel* l : dialog->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty())
            out << l->text();
    return out;
}

}  // namespace

class TestAppearance : public QObject {
    Q_OBJECT
private slots:
    void standardButtonsSpeakChinese()
    {
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QString("取消"));
        // Only the absence of the English word is required for OK.
        QVERIFY2(!box.button(QDialogButtonBox::Ok)->text().contains("OK"), qPrintable(box.button(QDialogButtonBox::Ok)->text()));
        QVERIFY2(box.button(QDialogButtonBox::Save)->text().contains("保存"),
                 qPrintable(box.button(QDialogButtonBox::Save)->text()));
    }

    void thePdfFileDialogSpeaksChinese()
    {
        report::SetupDialog setup(report::SetupChoice{}, {});
        setup.show();
        QStringList shown;
        QString title;
        // The dialog is modal: it is read, pictured and closed from inside its own run.
        QTimer::singleShot(0, [&] {
            // The zero-delay timer fires inside the file dialog's own modal loop. If no file
            // dialog is active, nothing is recorded, and the checks after the click fail on the
            // empty title and texts.
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->resize(640, 420);
            title = dialog->windowTitle();
            shown = visibleTexts(dialog);
            testsupport::saveScreenshot(dialog, "pdf_file_dialog");
            // Rejecting ends the modal loop, so the click below returns.
            dialog->reject();
        });
        // Clicking the browse button opens the modal file dialog, and the click returns only after
        // the timer has closed it.
        for (QPushButton* b : setup.findChildren<QPushButton*>())
            if (b->text() == "浏览…")
                b->click();
        QCOMPARE(title, QString("保存为 PDF 文件"));
        QVERIFY(!shown.isEmpty());
        const QString all = shown.join(" | ");
        // Any of these English labels left in the dialog fails the test.
        for (const char* english : {"Cancel", "Save", "Look in", "File name", "Files of type"})
            QVERIFY2(!all.contains(QString::fromLatin1(english)), qPrintable(all));
        QVERIFY2(all.contains("取消"), qPrintable(all));
    }

    // The program's four file dialogs (backup, restore, picture, PDF) list a
    // folder in Chinese: a type named by the suffix, sizes in KB, dates as
    // the program writes them; no cell is cut and the dialog fits its screen.
    void fileDialogsListInChinese_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("file");  // one the dialog lists
        QTest::addColumn<QString>("type");
        for (const char* d : {"backup", "restore"})
            QTest::newRow(d) << d << "Region-2026-12-12.db" << "DB 文件";
        QTest::newRow("picture") << "picture" << "face.jpg" << "JPEG 图像";
        QTest::newRow("pdf") << "pdf" << "清单.pdf" << "PDF 文档";
    }
    void fileDialogsListInChinese()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, file);
        QFETCH(QString, type);
        QTemporaryDir dir;
        // The sizes are chosen for the expected display: 421888 / 1024 = 412 KB, 2048 bytes = 2
        // KB, and 1500000 / 1048576 ≈ 1.43, shown as 1.4 MB. The file 说明 has no suffix.
        for (const auto& [name, bytes] : {std::pair{"Region-2026-12-12.db", 421888}, {"face.jpg", 2048},
                                          {"face.bmp", 800}, {"清单.pdf", 1500000}, {"说明", 10}}) {
            QFile f(dir.filePath(QString::fromUtf8(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(bytes, 'x'));
        }
        QStringList faults;
        QString sizeShown;
        bool looked = false;
        int settled = 0;
        QTimer poll;
        // The poll runs every 10 ms while a modal file dialog blocks the call below, and it reads
        // the dialog from inside that loop.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* view = d ? d->findChild<QTreeView*>("treeView") : nullptr;
            // Once rows appear, it waits until settled reaches 3, two more ticks, before reading.
            if (!view || view->model()->rowCount(view->rootIndex()) < 1 || ++settled < 3)
                return;  // the folder is still being read, or its columns laid out
            poll.stop();
            looked = true;
            const QAbstractItemModel* m = view->model();
            for (int row = 0; row < m->rowCount(view->rootIndex()); ++row)
                for (int column = 0; column < 4; ++column) {
                    const QModelIndex at = m->index(row, column, view->rootIndex());
                    const QString text = at.data().toString();
                    // A cell narrower than its own size hint counts as cut.
                    if (view->visualRect(at).width() < view->sizeHintForIndex(at).width())
                        faults << "cut: " + text;
                    // Three or more Latin letters in any column but the name count as English,
                    // unless the text starts with one of the listed type prefixes.
                    if (text.contains(QRegularExpression("[A-Za-z]{3,}")) && column != 0
                        && !text.contains(QRegularExpression("^(JPEG|PDF|BMP|DB|Windows BMP) ")))
                        faults << "English: " + text;
                    // Only the row of the file named by the data row gets its type, size and date
                    // checked; the date must look like 2026-12-12 09:30.
                    if (column == 0 && text == file) {
                        if (m->index(row, 2, view->rootIndex()).data().toString() != type)
                            faults << "type: " + m->index(row, 2, view->rootIndex()).data().toString();
                        sizeShown = m->index(row, 1, view->rootIndex()).data().toString();
                        const QString changed = m->index(row, 3, view->rootIndex()).data().toString();
                        if (!QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$").match(changed).hasMatch())
                            faults << "date: " + changed;
                    }
                }
            // The dialog's frame must lie inside the available area of its screen.
            if (!d->screen()->availableGeometry().contains(d->frameGeometry()))
                faults << "off the screen";
            testsupport::saveScreenshot(d, dialog + "_file_listing");
            // Rejecting closes the dialog and lets the blocked file call return.
            d->reject();
        });
        poll.start(10);
        // While unscripted, the Msg file calls are expected to open a real dialog. Scripting is
        // switched back on afterwards for the other tests.
        ui::Msg::setScripted(false);
        const QString db = QStringLiteral("数据库备份文件|*.db");
        if (dialog == "backup")
            ui::Msg::saveFile(db, dir.filePath("Region-new.db"), QStringLiteral("数据备份"), "db", false);
        else if (dialog == "restore")
            ui::Msg::openFile(db, dir.path(), QStringLiteral("数据恢复"));
        else if (dialog == "picture")
            ui::Msg::openFile(QStringLiteral("所有图片(*.jpg;*.jpeg;*.bmp;*.ico)|*.jpg;*.jpeg;*.bmp;*.ico"), dir.path());
        ui::Msg::setScripted(true);
        // The PDF dialog is reached through the set-up dialog's browse button, starting from a
        // path in the temporary folder.
        if (dialog == "pdf") {
            report::SetupChoice choice;
            choice.pdfPath = dir.filePath("新.pdf");
            report::SetupDialog setup(choice, {});
            setup.show();
            for (QPushButton* b : setup.findChildren<QPushButton*>())
                if (b->text() == "浏览…")
                    b->click();
        }
        // looked proves the poll found a listing and read it.
        QVERIFY(looked);
        QCOMPARE(sizeShown, dialog == "pdf" ? QString("1.4 MB") : dialog == "picture" ? QString("2 KB") : QString("412 KB"));
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    void windowsCarryTheProgramsIcon()
    {
        // The icon is set for the whole application, so a new widget must carry the very same
        // icon, with an equal cacheKey.
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(!icon.isNull());
        QVERIFY(!icon.availableSizes().isEmpty());
        QWidget w;
        QCOMPARE(w.windowIcon().cacheKey(), icon.cacheKey());
        // Drawn, not an empty picture.
        const QImage img = icon.pixmap(32, 32).toImage();
        // The middle of the 32×32 picture is drawn, and the corner is transparent.
        QVERIFY(img.pixelColor(16, 8).alpha() > 0);
        QCOMPARE(img.pixelColor(1, 1).alpha(), 0);
    }
};

WYGL_TEST(TestAppearance)
#include "tst_Appearance.moc"
