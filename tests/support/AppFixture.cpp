/*
 * Builds the program's state after a login for window tests, and provides helpers that type into
 * edits and answer real message boxes. The constructor clears the termination flag, the message
 * log and the message queue, registers the windows, and builds and seeds a fresh database. It then
 * creates the frame, the data module and the login window, in that order. The destructor frees the
 * MDI children first and the rest after them, flushing deferred deletes before and after.
 * RealBoxes polls every 10 ms for the active modal box and hands each new one to its answer once.
 */
#include "support/AppFixture.h"

#include "app/Login.h"
#include "app/Main.h"
#include "app/Main1.h"
#include "app/Openers.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/Msg.h"
#include "platform/ui/OpenChildForm.h"
#include "support/TestDb.h"
#include "Windows.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace testsupport {

AppFixture::AppFixture(const QString& popedom, const std::function<void(data::Connection&)>& seed)
{
    ui::resetTermination();
    ui::Msg::clearLog();
    ui::Msg::clearQueue();
    registerAllWindows();
    auto c = freshDatabase();
    // The seed runs before the data module opens the connection, so the datasets' first reads
    // already see its rows.
    if (seed)
        seed(*c);
    new TmdiForm;
    DM = new TDM;
    DM->openOn(std::move(c));
    new TfrmLogin;
    frmLogin->Popedom = popedom;
}

AppFixture::~AppFixture()
{
    // Children are freed and their deferred deletions flushed while the frame and data module they
    // point into still exist.
    if (mdiForm)
        ui::freeAllMdiChildren(mdiForm->mdiArea());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete frmMain1;
    delete frmLogin;
    delete mdiForm;
    delete DM;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::resetTermination();
}

void AppFixture::setLevel(const QString& popedom)
{
    frmLogin->Popedom = popedom;
}

void AppFixture::requeryAll()
{
    // Requeries in TDM::startupOrder, the same order the data module opens its datasets.
    for (const QString& n : TDM::startupOrder())
        DM->dataSet(n)->requery();
}

}  // namespace testsupport

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest>

namespace testsupport {

void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    // Ctrl+A selects everything, so the characters typed next replace the old text. With empty
    // text, the backspace deletes that selection instead.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    for (const QChar ch : text) {
        // Any character, Chinese included, as a key press carrying its text.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
}

RealBoxes::RealBoxes(std::function<void(QMessageBox*)> answer) : m_timer(new QTimer)
{
    ui::Msg::setScripted(false);
    QObject::connect(m_timer, &QTimer::timeout, [this, answer, last = QPointer<QMessageBox>()]() mutable {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // last holds the box already answered, so a box that stays open across several ticks
        // reaches answer only once. Being a QPointer, it clears when that box is destroyed.
        if (!box || box == last)
            return;
        last = box;
        ++m_shown;
        answer(box);
    });
    m_timer->start(10);
}

RealBoxes::~RealBoxes()
{
    delete m_timer;
    // Boxes go back to being scripted, the state TestMain sets for the whole run.
    ui::Msg::setScripted(true);
}

}  // namespace testsupport
