/*
 * One application-wide event filter watches mouse presses: when a disabled text field is clicked
 * while another text field of the same form has the focus, the focus moves to that form. The press
 * itself is never consumed, so the click still reaches whatever handles it.
 */
#include "platform/ui/DisabledClick.h"

#include "platform/ui/Form.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

namespace {

// A field text is typed into, or a part of one (the edit of a combo box).
bool isTextField(const QWidget* w)
{
    // The widget and up to two of its parents are checked, so the edit inside a combo box or a
    // spin box counts as a text field.
    for (int depth = 0; w && depth < 3; ++depth, w = w->parentWidget())
        if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
            || qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w)
            || qobject_cast<const QPlainTextEdit*>(w))
            return true;
    return false;
}

class Watcher : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
            return false;
        auto* clicked = static_cast<QWidget*>(watched);
        QWidget* typing = QApplication::focusWidget();
        // Clicks on enabled or non-text widgets, or with no focus or the focus already on the
        // clicked widget, change nothing.
        if (clicked->isEnabled() || !typing || typing == clicked || !isTextField(clicked) || !isTextField(typing))
            return false;
        QWidget* form = formOf(clicked);
        // Only within one form: a disabled field of another window leaves the focus where it was.
        if (form && formOf(typing) == form)
            form->setFocus(Qt::MouseFocusReason);
        return false;
    }
};

}  // namespace

void watchDisabledClicks(QApplication& app)
{
    app.installEventFilter(new Watcher(&app));
}

}  // namespace ui
