/*
 * A combo box bound to one field through m_link. In editable mode a LineEditBinding handles typing
 * and committing. In list-only mode a user's choice reaches the field through chosen().
 * showField() redisplays the field's value after every refresh and manages the single extra item
 * for an unlisted value. A read-only link blocks the popup, the navigation keys and the wheel.
 */
#include "platform/ui/DBComboBox.h"

#include "platform/ui/Msg.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

// Starts with no data source and no field name.
DBComboBox::DBComboBox(QWidget* parent) : DBComboBox(nullptr, QString(), parent) {}

DBComboBox::DBComboBox(data::DataSource* source, const QString& fieldName, QWidget* parent) : QComboBox(parent)
{
    setInsertPolicy(QComboBox::NoInsert);
    // This creates the binding, so every box starts editable.
    setListOnly(false);
    connect(this, &QComboBox::activated, this, &DBComboBox::chosen);
    m_link.onRefresh = [this] { showField(); };
    // Only the editable mode has typed text to commit when the record is updated.
    m_link.onUpdateRecord = [this] {
        if (m_binding)
            m_binding->commit();
    };
    m_link.setFieldName(fieldName);
    m_link.setDataSource(source);
}

// The callbacks capture this, so they are cleared and the link no longer calls into a box being
// destroyed.
DBComboBox::~DBComboBox()
{
    m_link.onRefresh = nullptr;
    m_link.onUpdateRecord = nullptr;
}

void DBComboBox::setListOnly(bool on)
{
    // Once a binding exists, asking for editable again is ignored, so the binding and any typed
    // text are not replaced. List-only drops the binding.
    if (m_binding && !on)
        return;
    m_binding.reset();
    setEditable(!on);
    if (!on) {
        lineEdit()->setReadOnly(m_link.readOnly());
        m_binding = std::make_unique<LineEditBinding>(this, lineEdit(), m_link);
    }
    showField();
}

void DBComboBox::setReadOnly(bool on)
{
    m_link.setReadOnly(on);
    if (lineEdit())
        lineEdit()->setReadOnly(on);
}

void DBComboBox::setItems(const QStringList& items)
{
    // With signals blocked, clearing and refilling the list emits no change signals.
    const QSignalBlocker block(this);
    clear();
    // clear() also removed any unlisted extra item, so the flag must be reset with it.
    m_hasUnlisted = false;
    addItems(items);
    showField();
}

QStringList DBComboBox::items() const
{
    QStringList out;
    // The extra item is left out: three items plus a shown unlisted value give a count of 4 but
    // return only the first 3.
    for (int i = 0; i < count() - (m_hasUnlisted ? 1 : 0); ++i)
        out << itemText(i);
    return out;
}

void DBComboBox::setShowUnlisted(bool on)
{
    m_showUnlisted = on;
    showField();
}

void DBComboBox::showField()
{
    data::Field* f = m_link.field();
    const QString value = f ? f->asString() : QString();
    const QSignalBlocker block(this);
    // The old extra item is removed before deciding again, so there is never more than one.
    if (m_hasUnlisted) {
        removeItem(count() - 1);
        m_hasUnlisted = false;
    }
    // Added only in list-only mode, for a non-empty value that is not an item. Example: with items
    // A and B and a field holding "C", "C" becomes item 2 and is selected.
    if (m_showUnlisted && !m_binding && !value.isEmpty() && findText(value, Qt::MatchExactly) < 0) {
        addItem(value);
        m_hasUnlisted = true;
    }
    if (m_binding) {
        setCurrentIndex(findText(value, Qt::MatchExactly));
        m_binding->refresh();
        if (f && f->type() == data::ColType::String && f->width() > 0)
            lineEdit()->setMaxLength(f->width());
    } else {
        // In list-only mode, a value with no matching item gives index -1, so the box shows empty.
        setCurrentIndex(findText(value, Qt::MatchExactly));
    }
}

void DBComboBox::setText(const QString& text)
{
    if (m_binding) {
        const QSignalBlocker block(this);
        // In editable mode the text goes through the binding, like typing.
        setCurrentIndex(findText(text, Qt::MatchExactly));
        m_binding->setTextFromCode(text);
        return;
    }
    {
        const QSignalBlocker block(this);
        setCurrentIndex(findText(text, Qt::MatchExactly));
    }
    // Outside editing the text is only shown. A write that throws has the field's value shown
    // again before the error goes on.
    if (m_link.editing()) {
        try {
            m_link.write(text);
        } catch (...) {
            showField();
            throw;
        }
    }
}

// Runs on activated, that is, on a user's choice.
void DBComboBox::chosen(int index)
{
    if (m_link.readOnly()) {
        showField();
        return;
    }
    // If editing cannot be started (false or a throw), the field's value is shown again instead of
    // the choice.
    if (!m_link.editing()) {
        bool ok = false;
        try {
            ok = m_link.edit();
        } catch (...) {
            showField();
            throw;
        }
        if (!ok) {
            showField();
            return;
        }
    }
    const QString text = itemText(index);
    try {
        m_link.write(text);
    } catch (...) {
        showField();
        throw;
    }
    // The field's own change was not shown back; show the choice now.
    const QSignalBlocker block(this);
    setCurrentIndex(index);
    if (m_binding)
        m_binding->refresh();
}

void DBComboBox::showPopup()
{
    if (m_link.readOnly())
        return;
    // items() leaves out the unlisted extra item, so a box showing only a stored value still
    // counts as empty here.
    if (items().isEmpty() && !m_emptyListHint.isEmpty()) {
        Msg::information(m_emptyListHint);
        return;
    }
    QComboBox::showPopup();
}

void DBComboBox::keyPressEvent(QKeyEvent* e)
{
    // Ignored keys go on to the parent widget, so a read-only box neither moves its selection nor
    // opens the list with F4.
    if (m_link.readOnly()) {
        switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_F4:
            e->ignore();
            return;
        default:
            break;
        }
    }
    QComboBox::keyPressEvent(e);
}

void DBComboBox::wheelEvent(QWheelEvent* e)
{
    // The wheel goes on to the parent widget instead of changing the item.
    if (m_link.readOnly()) {
        e->ignore();
        return;
    }
    QComboBox::wheelEvent(e);
}

}  // namespace ui
