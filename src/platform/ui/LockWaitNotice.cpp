#include "platform/ui/LockWaitNotice.h"

#include "platform/data/LockWait.h"
#include "platform/ui/MdiFrame.h"

#include <QApplication>
#include <QPointer>
#include <QStatusBar>
#include <QTimerEvent>
#include <QVector>
#include <memory>

namespace ui {

namespace {

const QString kWaiting = QStringLiteral("正在等待另一台电脑释放数据……");

// Events that could start other work are kept from their receivers while
// the window is painted: a timer's (handed over when the wait is over) and a
// window's closing (refused: the clerk closes it again afterwards). Keys
// and clicks are not taken from the window system's queue at all.
class Holding : public QObject {
public:
    bool eventFilter(QObject* to, QEvent* e) override
    {
        if (e->type() == QEvent::Timer) {
            const std::pair<QPointer<QObject>, int> timer{to, static_cast<QTimerEvent*>(e)->timerId()};
            if (!m_timers.contains(timer))
                m_timers.append(timer);
            return true;
        }
        if (e->type() == QEvent::Close) {
            e->ignore();
            return true;
        }
        return false;
    }

    void handOver()
    {
        for (const auto& [to, id] : m_timers)
            if (to)
                QCoreApplication::postEvent(to, new QTimerEvent(id));
    }

private:
    QVector<std::pair<QPointer<QObject>, int>> m_timers;
};

struct Wait {
    Holding holding;
    QPointer<QStatusBar> bar;
    bool painting = false;
};
std::unique_ptr<Wait> g_wait;

QStatusBar* frameStatusBar()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<MdiFrame*>(w))
            return frame->statusBar();
    return nullptr;
}

void begin()
{
    g_wait = std::make_unique<Wait>();
    qApp->installEventFilter(&g_wait->holding);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    g_wait->bar = frameStatusBar();
    if (g_wait->bar)
        g_wait->bar->showMessage(kWaiting);
}

void end()
{
    const std::unique_ptr<Wait> wait = std::move(g_wait);
    qApp->removeEventFilter(&wait->holding);
    QApplication::restoreOverrideCursor();
    if (wait->bar && wait->bar->currentMessage() == kWaiting)
        wait->bar->clearMessage();
    wait->holding.handOver();
}

void show(bool waiting)
{
    if (!waiting) {
        if (g_wait)
            end();
        return;
    }
    if (!g_wait)
        begin();
    if (g_wait->painting)
        return;
    g_wait->painting = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    if (g_wait)
        g_wait->painting = false;
}

}  // namespace

void showLockWaits(QApplication&)
{
    data::setLockWaitView(&show);
}

}  // namespace ui
