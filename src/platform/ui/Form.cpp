/*
 * A form is a window or dialog that may sit inside an MDI subwindow, and the frame (that
 * subwindow, or else the form) is what gets sized, moved, hidden and freed. Enter and Escape press
 * the focused or default button and the cancel button. Closing goes through askClose, which runs
 * the close-query and close handlers and then hides, minimises or releases; release frees owned
 * forms first, runs the destroy handler, clears the variable and deletes the frame later. formOf
 * finds the form a widget belongs to.
 */
#include "platform/ui/Form.h"

#include "platform/ui/ErrorBox.h"
#include "platform/ui/Handler.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TabOrder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>

namespace ui {

// With a parent the form is a dialog window over it; without one it is a plain window.
Form::Form(QWidget* parent) : QWidget(parent, parent ? Qt::Dialog : Qt::Window) {}

Form::~Form()
{
    m_handlerScope.reset();
    if (m_clearVariable)
        m_clearVariable();
}

QObject* handlerContext(QObject* window)
{
    // A form's handlers are tied to its handler scope rather than to the form itself.
    if (auto* f = qobject_cast<Form*>(window))
        return f->handlerScope();
    return window;
}

QMdiSubWindow* Form::mdiSubWindow() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

QWidget* Form::frameWidget() const
{
    if (QMdiSubWindow* sw = mdiSubWindow())
        return sw;
    return const_cast<Form*>(this);
}

void Form::setFormSize(int width, int height)
{
    // Never smaller than its controls need in the program's font.
    QWidget* f = frameWidget();
    // Each side is raised on its own: 300×200 asked with a hint of 420×180 gives 420×200.
    f->resize(QSize(width, height).expandedTo(f->minimumSizeHint()));
}

void Form::centerOnScreen()
{
    QWidget* f = frameWidget();
    QRect area;
    // An MDI child centres in its parent's area in local coordinates; a window centres in the
    // screen's free area by its frame size.
    if (f->parentWidget() && !f->isWindow())
        area = f->parentWidget()->rect();
    else if (QScreen* s = screen())
        area = s->availableGeometry();
    else
        return;
    const QSize size = f->isWindow() ? f->frameGeometry().size() : f->size();
    f->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

QPushButton* Form::defaultButton() const
{
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->isDefault() && formOf(b) == this)
            return b;
    return nullptr;
}

void Form::keyPressEvent(QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    QAbstractButton* press = nullptr;
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        // Enter presses the focused push button of this form, or else the default button.
        press = focused && formOf(focused) == this ? focused : defaultButton();
    } else if (e->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        press = m_cancel;
    }
    // A disabled or hidden button does not take the key, which then goes on to the widget.
    if (press && press->isEnabled() && press->isVisibleTo(this)) {
        e->accept();
        press->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Form::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_tabsOrdered) {
        m_tabsOrdered = true;
        // Tab order is set once, at the first show, by where the controls stand.
        orderTabsByPosition(this);
    }
}

void Form::showForm()
{
    show();
    if (QMdiSubWindow* sw = mdiSubWindow())
        sw->show();
}

void Form::setModalResult(int result)
{
    endModal(this, result);
}

void Form::release()
{
    // Released once only: children release recursively, and a close can come after a release.
    if (m_released)
        return;
    m_released = true;
    // Windows owned by this one go with it.
    for (Form* child : findChildren<Form*>())
        child->release();
    guarded([this] { formDestroy(); });
    if (m_clearVariable)
        m_clearVariable();
    QWidget* f = frameWidget();
    f->hide();
    // Deleted later, so callers still on the stack keep a live object.
    f->deleteLater();
}

void Form::watchActivation()
{
    QMdiSubWindow* sw = mdiSubWindow();
    if (!sw || !sw->mdiArea())
        return;
    // Created as the active child: the creation handler did the set-up.
    m_active = true;
    connect(sw->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sw](QMdiSubWindow* now) {
        // No active child at all: the frame lost the activation for a while
        // (a message box, another program); the child is still the one.
        if (!now || m_released)
            return;
        if (now != sw) {
            m_active = false;
            return;
        }
        // formActivate runs only when the child comes back after another child was active.
        if (m_active)
            return;
        m_active = true;
        guarded([this] { formActivate(); });
    });
}

void Form::setVariableClearer(std::function<void()> clear)
{
    m_clearVariable = std::move(clear);
}

CloseAction Form::askClose(CloseAction defaultAction)
{
    CloseAction action = defaultAction;
    const bool ran = guarded([&] {
        if (!formCloseQuery())
            action = CloseAction::None;
        else
            formClose(action);
    });
    // A handler that threw keeps the window open.
    return ran ? action : CloseAction::None;
}

bool Form::closeForModalResult()
{
    const CloseAction action = askClose(CloseAction::Hide);
    // Minimising does not end a modal run.
    if (action == CloseAction::None || action == CloseAction::Minimize)
        return false;
    if (action == CloseAction::Free)
        release();
    return true;
}

void Form::closeEvent(QCloseEvent* e)
{
    // A released form closes without asking again.
    if (m_released) {
        e->accept();
        return;
    }
    // MDI children are freed on close by default; other forms are hidden.
    const CloseAction action = askClose(m_mdiChild ? CloseAction::Free : CloseAction::Hide);
    switch (action) {
    case CloseAction::None:
        e->ignore();
        return;
    case CloseAction::Minimize:
        e->ignore();
        frameWidget()->showMinimized();
        return;
    case CloseAction::Hide:
        e->accept();
        if (QMdiSubWindow* sw = mdiSubWindow())
            sw->hide();
        return;
    case CloseAction::Free:
        e->accept();
        release();
        return;
    }
}

QWidget* formOf(QWidget* w)
{
    while (w) {
        if (qobject_cast<Form*>(w) || w->isWindow())
            return w;
        // A widget placed directly in an MDI subwindow is the form.
        if (qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            return w;
        w = w->parentWidget();
    }
    return nullptr;
}

}  // namespace ui
