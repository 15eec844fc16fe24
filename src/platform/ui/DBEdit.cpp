/*
 * A line edit bound to one field through a LineEditBinding. Its toText and fromText converters
 * apply the display format for date-time fields and the window's text rule. When the link
 * refreshes, the length limit is applied first, then the text is shown, and the fieldShown() hook
 * runs last. setMaxLength() and setDisplayFormat() re-run this display.
 */
#include "platform/ui/DBEdit.h"

#include "platform/data/Error.h"

namespace ui {

DBEdit::DBEdit(QWidget* parent) : DBEdit(nullptr, QString(), parent) {}

DBEdit::DBEdit(data::DataSource* source, const QString& fieldName, QWidget* parent) : QLineEdit(parent)
{
    m_binding = std::make_unique<LineEditBinding>(this, this, m_link);
    // The display format is used only for date-time fields; a null value shows as empty.
    m_binding->toText = [this](data::Field* f) {
        if (!m_displayFormat.isEmpty() && f->type() == data::ColType::DateTime)
            return f->isNull() ? QString() : f->asDateTime().toString(m_displayFormat);
        return f->asString();
    };
    m_binding->fromText = [this](const QString& text) -> QVariant {
        data::Field* f = m_link.namedField();
        // The rule is checked only for non-blank text on a named field; it refuses text by
        // throwing.
        if (m_rule && f && !text.trimmed().isEmpty())
            m_rule(text, *f);
        if (m_displayFormat.isEmpty() || !f || f->type() != data::ColType::DateTime || text.trimmed().isEmpty())
            return text;
        // A format containing 'y' or 'd' is read as a full date-time. Otherwise it is read as a
        // time of day placed on the field's current date, or on the fixed date below when the
        // field is null.
        const bool hasDate = m_displayFormat.contains(u'y') || m_displayFormat.contains(u'd');
        if (hasDate) {
            const QDateTime dt = QDateTime::fromString(text.trimmed(), m_displayFormat);
            if (!dt.isValid())
                throw data::Error(data::dateErrorText(f->what()));
            return dt;
        }
        const QTime t = QTime::fromString(text.trimmed(), m_displayFormat);
        if (!t.isValid())
            throw data::Error(QStringLiteral("“%1”不是%2需要的时间。").arg(text, f->what()));
        const QDate d = f->isNull() ? QDate(1899, 12, 30) : f->asDateTime().date();
        return QDateTime(d, t);
    };
    m_link.onRefresh = [this] {
        // The limit is applied before the text is shown, so the field's width also limits the text
        // as displayed.
        data::Field* f = field();
        applyMaxLength(f);
        m_binding->refresh();
        fieldShown(f);
    };
    m_link.onUpdateRecord = [this] { m_binding->commit(); };
    m_link.setFieldName(fieldName);
    m_link.setDataSource(source);
}

// The callbacks capture this, so they are cleared before the edit goes away.
DBEdit::~DBEdit()
{
    m_link.onRefresh = nullptr;
    m_link.onUpdateRecord = nullptr;
}

void DBEdit::setReadOnly(bool on)
{
    m_link.setReadOnly(on);
    QLineEdit::setReadOnly(on);
}

void DBEdit::setText(const QString& text)
{
    m_binding->setTextFromCode(text);
}

void DBEdit::setMaxLength(int chars)
{
    m_userMax = chars;
    applyMaxLength(field());
}

// Refreshing the link shows the current value again in the new format.
void DBEdit::setDisplayFormat(const QString& format)
{
    m_displayFormat = format;
    m_link.refresh();
}

void DBEdit::fieldShown(data::Field*) {}

void DBEdit::applyMaxLength(data::Field* f)
{
    // With an input mask set, the length limit is left to the mask.
    if (!inputMask().isEmpty())
        return;
    // Example: a string field of width 10 with a user limit of 6 gives 6. A limit of 0 gives 10,
    // and a non-string field starts from 32767.
    int limit = (f && f->type() == data::ColType::String && f->width() > 0) ? f->width() : 32767;
    if (m_userMax > 0)
        limit = std::min(limit, m_userMax);
    if (limit != maxLength())
        QLineEdit::setMaxLength(limit);
}

}  // namespace ui
