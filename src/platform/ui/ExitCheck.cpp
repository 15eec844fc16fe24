/*
 * Each control with checks gets one ExitWatcher child, found again by its object name, which
 * filters the control's FocusOut and runs the checks added for it. One global flag keeps checks
 * from nesting across all controls, and a widget property, looked up from a widget through its
 * parents to its window, keeps chosen targets from triggering checks.
 */
#include "platform/ui/ExitCheck.h"

#include "platform/ui/ErrorBox.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QFocusEvent>
#include <algorithm>
#include <vector>

namespace ui {

namespace {

// Shared by every watcher, so while any control's checks run, focus leaving any other control runs
// nothing.
bool g_running = false;
const char* const kExempt = "ui_exitExempt";

class ExitWatcher : public QObject {
public:
    explicit ExitWatcher(QWidget* control) : QObject(control), m_control(control)
    {
        setObjectName(QStringLiteral("ui_exitWatcher"));
        control->installEventFilter(this);
    }

    // A check added twice runs twice; checks added with a null owner are all removed together by
    // clear(nullptr).
    void add(std::function<void()> check, const void* owner) { m_checks.push_back({std::move(check), owner}); }
    void clear(const void* owner)
    {
        m_checks.erase(std::remove_if(m_checks.begin(), m_checks.end(),
                                      [owner](const Check& c) { return c.owner == owner; }),
                       m_checks.end());
    }

    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (obj == m_control && e->type() == QEvent::FocusOut)
            focusLeft(static_cast<QFocusEvent*>(e));
        return false;
    }

private:
    void focusLeft(QFocusEvent* e)
    {
        if (g_running)
            return;
        if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
            return;
        // Disabled (the window closing its edits, as Cancel does), the
        // control hands the focus on by itself: the user left nothing, and
        // neither it nor the controls the focus passes through are checked.
        if (!m_control->isEnabled())
            return;
        // During FocusOut the focus widget is already the new one; null, the control itself or one
        // of its children means the focus has not left.
        QWidget* next = QApplication::focusWidget();
        if (!next || next == m_control || m_control->isAncestorOf(next))
            return;
        if (isExitExempt(next) || formOf(next) != formOf(m_control))
            return;
        g_running = true;
        // A copy, so a check that adds or clears checks on this control does not disturb the loop.
        const auto checks = m_checks;
        guarded([&checks] {
            for (const Check& c : checks)
                c.run();
        });
        // The flag is cleared after guarded returns, which takes what a check throws, so a
        // throwing check does not leave checks off for good.
        g_running = false;
    }

    struct Check {
        std::function<void()> run;
        const void* owner;
    };
    QWidget* m_control;
    std::vector<Check> m_checks;
};

}  // namespace

void onExit(QWidget* control, std::function<void()> check, const void* owner)
{
    // The watcher is a direct child of the control, so each control keeps one list of checks.
    auto* w = control->findChild<ExitWatcher*>(QStringLiteral("ui_exitWatcher"), Qt::FindDirectChildrenOnly);
    if (!w)
        w = new ExitWatcher(control);
    w->add(std::move(check), owner);
}

void clearExitChecks(QWidget* control, const void* owner)
{
    if (auto* w = control->findChild<ExitWatcher*>(QStringLiteral("ui_exitWatcher"), Qt::FindDirectChildrenOnly))
        w->clear(owner);
}

void setExitExempt(QWidget* w, bool exempt)
{
    w->setProperty(kExempt, exempt);
}

bool isExitExempt(const QWidget* w)
{
    // The property counts on the widget or any parent up to its window, so marking a container
    // exempts everything in it.
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (p->property(kExempt).toBool())
            return true;
        if (p->isWindow())
            break;
    }
    return false;
}

bool exitCheckRunning()
{
    return g_running;
}

}  // namespace ui
