/*
 * Holds the rows a query returned, packed in m_all, with m_visible listing the indices of those
 * that pass rowVisible(). The cursor m_cur indexes m_visible, and m_bof and m_eof mark its ends. A
 * row is edited in m_buffer in Edit or Insert state and written by post() through RowWriter,
 * inside a Transaction when asked. Before an update or delete the row is read again if the
 * connection's write serials show the program changed it since. Every change is announced to
 * attached DataSource objects and detail datasets, and disableControls() can hold the
 * announcements back.
 */
#include "platform/data/DataSet.h"

#include "platform/data/Connection.h"
#include "platform/data/DataSource.h"
#include "platform/data/Dialect.h"
#include "platform/data/Error.h"
#include "platform/data/RowWriter.h"

#include <QSqlField>
#include <QSqlRecord>

#include <optional>

namespace data {

DataSet::DataSet(Connection* conn, QObject* parent) : QObject(parent), m_conn(conn) {}

DataSet::~DataSet()
{
    // A source letting go takes itself off the list, and what its handlers
    // do may take others off or delete them: the list is taken whole first,
    // and each source is asked only while it still lives.
    std::vector<QPointer<DataSource>> sources(m_sources.begin(), m_sources.end());
    m_sources.clear();
    for (const QPointer<DataSource>& s : sources)
        if (s)
            s->setDataSet(nullptr);
}

// --- fields ----------------------------------------------------------------

void DataSet::addField(const QString& name, ColType type, int width, int scale, int precision)
{
    // Each field's index is its position when added, and rows are read and packed in that order.
    m_fields.push_back(std::make_unique<Field>(this, int(m_fields.size()), name, type, width, scale, precision));
}

void DataSet::clearFields()
{
    m_fields.clear();
}

Field* DataSet::findField(const QString& name) const
{
    // The first field whose name matches without regard to case wins; none gives null, which
    // fieldByName() turns into an error.
    for (const auto& f : m_fields)
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field* DataSet::fieldByName(const QString& name) const
{
    Field* f = findField(name);
    if (!f)
        throw Error(QStringLiteral("%1：找不到字段“%2”。").arg(objectName(), name));
    return f;
}

// --- opening ---------------------------------------------------------------

void DataSet::open()
{
    if (isActive())
        return;
    if (!m_conn)
        throw Error(QStringLiteral("%1 没有数据库连接。").arg(objectName()));
    readRows(true);
    m_cur = 0;
    m_bof = true;
    // While rows are still pending, eof stays false so the dataset does not look empty before the
    // deferred read.
    m_eof = m_visible.empty() && !m_rowsPending;
    setState(DataSetState::Browse);
    if (afterOpen)
        afterOpen(*this);
    notifyData();
    notifyDetails();
}

void DataSet::close()
{
    if (!isActive())
        return;
    // Closing drops an edit in progress without posting it.
    if (isEditing())
        discardEdits();
    m_rowsPending = false;
    m_all.clear();
    m_visible.clear();
    m_packed.clear();
    m_cur = 0;
    m_bof = m_eof = true;
    setState(DataSetState::Inactive);
    notifyData();
    notifyDetails();
}

void DataSet::readRows(bool whenNeeded)
{
    QString sql;
    QVariantList params;
    buildSelect(sql, params);
    m_all.clear();
    m_visible.clear();
    m_packed.clear();
    // The read is deferred only when the caller allows it, the dataset reads on demand, and
    // fieldsBeforeRows() holds. The text and parameters are kept for readPendingRows().
    m_rowsPending = whenNeeded && m_readOnDemand && fieldsBeforeRows();
    if (m_rowsPending) {
        m_pendingSql = sql;
        m_pendingParams = params;
        return;
    }
    fetchAll(sql, params);
}

void DataSet::showVisibleRows()
{
    m_visible.clear();
    m_visible.reserve(m_all.size());
    // Indices stay in m_all order, so the visible order is the order the rows were read.
    for (size_t i = 0; i < m_all.size(); ++i)
        if (rowVisible(m_all[i]))
            m_visible.push_back(int(i));
}

void DataSet::readPendingRows()
{
    // Should the read fail, its error is told once and the dataset stays
    // empty until it is read again (Refresh), as after an open that failed.
    m_rowsPending = false;
    m_cur = 0;
    m_bof = true;
    m_eof = true;
    fetchAll(m_pendingSql, m_pendingParams);
    m_eof = m_visible.empty();
}

void DataSet::reloadVisibleRows(const QString& sql, const QVariantList& params)
{
    ensureRows();
    checkBrowseMode();
    QSqlQuery q = executed(sql, params);
    std::vector<Row> fresh;
    fetchRows(q, fresh);
    std::vector<bool> visible(m_all.size(), false);
    for (int i : m_visible)
        visible[size_t(i)] = true;
    // The hidden rows keep their place; the fresh ones are merged in by identity.
    std::vector<Row> all;
    // Visible rows are replaced by the fresh ones. The merge relies on both the kept rows and the
    // fresh rows being in ascending row identity. Example: hidden rows 2 and 5 with fresh rows 1,
    // 3 and 6 give 1, 2, 3, 5, 6.
    all.reserve(m_all.size() - m_visible.size() + fresh.size());
    m_visible.clear();
    size_t f = 0;
    auto takeFresh = [&] {
        // A fresh row is shown only if it passes rowVisible(); its index is its place in the new
        // list.
        if (rowVisible(fresh[f]))
            m_visible.push_back(int(all.size()));
        all.push_back(std::move(fresh[f++]));
    };
    for (size_t i = 0; i < m_all.size(); ++i) {
        if (visible[i])
            continue;
        while (f < fresh.size() && fresh[f].rid() < m_all[i].rid())
            takeFresh();
        all.push_back(std::move(m_all[i]));
    }
    while (f < fresh.size())
        takeFresh();
    m_all = std::move(all);
    m_cur = 0;
    m_bof = true;
    m_eof = m_visible.empty();
    afterMove();
}

void DataSet::requery()
{
    if (!isActive()) {
        open();
        return;
    }
    checkBrowseMode();
    readRows();
    m_cur = 0;
    m_bof = true;
    m_eof = m_visible.empty();
    afterMove();
}

void DataSet::reloadAfterRollback()
{
    if (!isActive())
        return;
    // Row identity 0 means no stored row to return to, since an inserted row was never stored.
    const qint64 keep = m_state == DataSetState::Insert ? 0 : rowId();
    if (isEditing()) {
        // The edit is dropped by hand rather than by cancel(): readRows() clears every row anyway,
        // including an insert placeholder.
        m_insertPlaceholder = false;
        m_modified = false;
        m_refused.clear();
        m_state = DataSetState::Browse;
        notifyState();
    }
    readRows();
    m_cur = 0;
    m_bof = true;
    m_eof = m_visible.empty();
    for (size_t i = 0; keep && i < m_visible.size(); ++i)
        if (m_all[size_t(m_visible[i])].rid() == keep) {
            m_cur = int(i);
            m_bof = i == 0;
        }
    notifyData();
    notifyDetails();
}

void DataSet::refilter()
{
    if (!isActive())
        return;
    ensureRows();
    // The edit is cancelled before the visible list is rebuilt, so an insert placeholder leaves
    // m_all and cannot reappear as a row.
    if (isEditing())
        discardEdits();
    showVisibleRows();
    m_cur = 0;
    m_bof = true;
    m_eof = m_visible.empty();
    notifyData();
    notifyDetails();
}

// --- cursor ----------------------------------------------------------------

QVariant DataSet::currentValue(int index) const
{
    if (m_state == DataSetState::Inactive || index < 0 || index >= fieldCount())
        return QVariant();
    ensureRows();
    // While editing, the current row's value comes from the buffer. Raw stored values pass through
    // the field's fromDatabase() conversion.
    if (isEditing())
        return m_fields[size_t(index)]->fromDatabase(m_buffer.v[index]);
    if (m_visible.empty())
        return QVariant();
    return m_fields[size_t(index)]->fromDatabase(rawValue(m_all[size_t(m_visible[size_t(m_cur)])], index));
}

QVariant DataSet::storedValue(int index) const
{
    ensureRows();
    // Ignores the buffer, giving what was read or last posted. While inserting the placeholder is
    // not stored, so the result is null.
    if (m_state == DataSetState::Inactive || m_visible.empty() || m_state == DataSetState::Insert)
        return QVariant();
    const Row& r = m_all[size_t(m_visible[size_t(m_cur)])];
    return m_fields[size_t(index)]->fromDatabase(rawValue(r, index));
}

QVariant DataSet::valueAt(int row, int fieldIndex) const
{
    ensureRows();
    if (row < 0 || row >= int(m_visible.size()) || fieldIndex < 0 || fieldIndex >= fieldCount())
        return QVariant();
    // row is a position in m_visible; only the current row shows buffered edits.
    if (isEditing() && row == m_cur)
        return m_fields[size_t(fieldIndex)]->fromDatabase(m_buffer.v[fieldIndex]);
    return m_fields[size_t(fieldIndex)]->fromDatabase(rawValue(m_all[size_t(m_visible[size_t(row)])], fieldIndex));
}

QVariant DataSet::storedValueAt(int row, int fieldIndex) const
{
    if (row < 0 || row >= int(m_visible.size()) || fieldIndex < 0 || fieldIndex >= fieldCount())
        return QVariant();
    return m_fields[size_t(fieldIndex)]->fromDatabase(rawValue(m_all[size_t(m_visible[size_t(row)])], fieldIndex));
}

qint64 DataSet::rowId() const
{
    ensureRows();
    // 0 stands for no stored row: inactive, empty, or inserting.
    if (m_state == DataSetState::Inactive || m_visible.empty())
        return 0;
    if (m_state == DataSetState::Insert)
        return 0;
    return m_all[size_t(m_visible[size_t(m_cur)])].rid();
}

void DataSet::afterMove()
{
    if (afterScroll)
        afterScroll(*this);
    notifyData();
    notifyDetails();
}

void DataSet::first()
{
    ensureRows();
    // checkBrowseMode() posts or cancels an edit in progress before the cursor moves, which can
    // throw and leave the cursor where it was.
    checkBrowseMode();
    m_cur = 0;
    m_bof = true;
    m_eof = m_visible.empty();
    afterMove();
}

void DataSet::last()
{
    ensureRows();
    checkBrowseMode();
    m_cur = m_visible.empty() ? 0 : int(m_visible.size()) - 1;
    // Last sets eof at once, and bof only when there is no row.
    m_eof = true;
    m_bof = m_visible.empty();
    afterMove();
}

int DataSet::moveBy(int distance)
{
    ensureRows();
    checkBrowseMode();
    if (m_visible.empty() || distance == 0)
        return 0;
    if ((distance > 0 && m_eof) || (distance < 0 && m_bof))
        return 0;
    m_bof = m_eof = false;
    // Returns how far the cursor really moved. Example: 5 rows with the cursor on index 3 and
    // moveBy(4): the target 7 is clamped, 1 is returned, and eof is set. On the last row, next()
    // first returns 0 and sets eof; only then does a further call stop at the check above.
    const int target = m_cur + distance;
    int moved;
    if (target > int(m_visible.size()) - 1) {
        moved = int(m_visible.size()) - 1 - m_cur;
        m_cur = int(m_visible.size()) - 1;
        m_eof = true;
    } else if (target < 0) {
        moved = -m_cur;
        m_cur = 0;
        m_bof = true;
    } else {
        moved = distance;
        m_cur = target;
    }
    afterMove();
    return moved;
}

void DataSet::next()
{
    moveBy(1);
}

void DataSet::prior()
{
    moveBy(-1);
}

void DataSet::setRecNo(int n)
{
    ensureRows();
    checkBrowseMode();
    if (m_visible.empty())
        return;
    // Record numbers start at 1 and are clamped. Example: with 3 rows, setRecNo(10) moves to row
    // 3. Moving to the current row announces nothing.
    n = std::clamp(n, 1, int(m_visible.size()));
    if (n - 1 == m_cur)
        return;
    m_cur = n - 1;
    m_bof = m_eof = false;
    afterMove();
}

bool DataSet::gotoRowId(qint64 rid)
{
    ensureRows();
    checkBrowseMode();
    // The search runs in visible order. When nothing matches, false is returned and the cursor
    // stays.
    for (size_t i = 0; i < m_visible.size(); ++i)
        if (m_all[size_t(m_visible[i])].rid() == rid) {
            m_cur = int(i);
            m_bof = m_eof = false;
            afterMove();
            return true;
        }
    return false;
}

bool DataSet::locate(const QStringList& fields, const QVariantList& values, bool caseInsensitive, bool partialKey)
{
    ensureRows();
    checkBrowseMode();
    std::vector<Field*> fs;
    for (const QString& n : fields)
        fs.push_back(fieldByName(n));
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Text wanted exactly is compared where it lies, without unpacking each row's.
    std::vector<QString> exact(fs.size());
    for (size_t k = 0; k < fs.size(); ++k) {
        const QVariant want = values.value(int(k));
        const bool text = fs[k]->type() == ColType::String || fs[k]->type() == ColType::Memo;
        // The fast path only serves case-sensitive whole values of text fields that are not null.
        // When textIs() returns true the result it wrote stands; otherwise the row's value is
        // unpacked and compared below.
        if (text && !caseInsensitive && !partialKey && want.isValid() && !want.isNull())
            exact[k] = variantToText(want);
    }
    for (size_t i = 0; i < m_visible.size(); ++i) {
        const Row& r = m_all[size_t(m_visible[i])];
        bool match = true;
        for (size_t k = 0; k < fs.size() && match; ++k) {
            if (!exact[k].isNull() && PackedRows::textIs(r.packed, fs[k]->index(), exact[k], &match))
                continue;
            match = true;
            const QVariant have = fs[k]->fromDatabase(rawValue(r, fs[k]->index()));
            const QVariant want = k < size_t(values.size()) ? values[int(k)] : QVariant();
            const bool haveNull = !have.isValid() || have.isNull();
            const bool wantNull = !want.isValid() || want.isNull();
            // Null matches only null.
            if (haveNull || wantNull) {
                match = haveNull && wantNull;
                continue;
            }
            const ColType t = fs[k]->type();
            if (t == ColType::String || t == ColType::Memo) {
                const QString a = have.toString();
                const QString b = variantToText(want);
                match = partialKey ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
            } else {
                try {
                    // Other types compare after normalize(); decimals compare as Decimal values,
                    // and a value normalize() rejects with an Error matches nothing.
                    match = fs[k]->normalize(want) == have;
                    if (t == ColType::Decimal)
                        match = have.value<Decimal>() == fs[k]->normalize(want).value<Decimal>();
                } catch (const Error&) {
                    match = false;
                }
            }
        }
        // The first visible row that matches every field wins.
        if (match) {
            m_cur = int(i);
            m_bof = m_eof = false;
            afterMove();
            return true;
        }
    }
    return false;
}

// --- editing ---------------------------------------------------------------

void DataSet::setState(DataSetState s)
{
    if (m_state == s)
        return;
    m_state = s;
    notifyState();
}

void DataSet::updateRecord()
{
    if (!isEditing())
        return;
    // Each source pushes any pending editor value into the buffer. The list is copied because a
    // handler may detach a source.
    const auto sources = m_sources;
    for (DataSource* s : sources)
        s->updateRecordEvent();
}

void DataSet::checkBrowseMode()
{
    if (!isEditing())
        return;
    updateRecord();
    // Refused values go to post(), which throws the refusal message. An edit with nothing changed
    // is cancelled, which also removes an untouched insert placeholder.
    if (m_modified || !m_refused.isEmpty())
        post();
    else
        cancel();
}

void DataSet::edit()
{
    if (!isActive())
        throw Error(QStringLiteral("%1 未打开。").arg(objectName()));
    if (isEditing())
        return;
    ensureRows();
    // Editing an empty dataset starts an insert instead.
    if (m_visible.empty()) {
        insert();
        return;
    }
    // An empty update table marks the dataset read-only.
    if (m_updateTable.isEmpty())
        throw Error(QStringLiteral("%1 的数据不能修改。").arg(objectName()));
    const Row& r = m_all[size_t(m_visible[size_t(m_cur)])];
    m_buffer.rid = r.rid();
    m_buffer.v.resize(fieldCount());
    for (int i = 0; i < fieldCount(); ++i)
        m_buffer.v[i] = rawValue(r, i);
    // m_assigned records which fields the user set. readAgainIfChanged() and RowWriter leave the
    // other fields to the stored values.
    m_assigned.assign(m_fields.size(), false);
    m_modified = false;
    m_refused.clear();
    setState(DataSetState::Edit);
}

void DataSet::startInsert(int position)
{
    if (!isActive())
        throw Error(QStringLiteral("%1 未打开。").arg(objectName()));
    ensureRows();
    checkBrowseMode();
    if (m_updateTable.isEmpty())
        throw Error(QStringLiteral("%1 的数据不能修改。").arg(objectName()));
    // The cursor is saved so cancel() can put it back.
    m_savedBof = m_bof;
    m_savedEof = m_eof;
    m_savedCur = m_cur;
    m_buffer = Buffer();
    m_buffer.v.resize(int(m_fields.size()));
    m_assigned.assign(m_fields.size(), false);
    m_refused.clear();
    // A placeholder row makes the new row visible in grids while it is typed.
    m_all.push_back(Row{m_packed.pack(0, m_buffer.v)});
    // Example: with 3 visible rows, position 5 becomes 3 and the row is appended; it is then last,
    // so eof is set. Inserting into an empty dataset leaves eof false.
    position = std::clamp(position, 0, int(m_visible.size()));
    m_visible.insert(m_visible.begin() + position, int(m_all.size()) - 1);
    m_insertPlaceholder = true;
    m_cur = position;
    m_bof = m_eof = false;
    if (position == int(m_visible.size()) - 1 && position > 0)
        m_eof = true;
    m_modified = false;
    m_state = DataSetState::Insert;
    initNewRow();
    if (onNewRecord)
        onNewRecord(*this);
    // Cleared again after initNewRow() and onNewRecord, so defaults alone do not count as an edit
    // and an insert the user left untouched is cancelled rather than posted.
    m_modified = false;
    notifyState();
    notifyData();
    notifyDetails();
}

void DataSet::insert()
{
    ensureRows();
    startInsert(m_cur);
}

void DataSet::append()
{
    ensureRows();
    startInsert(int(m_visible.size()));
}

void DataSet::setFieldValue(int index, const QVariant& v)
{
    if (!isEditing())
        throw Error(QStringLiteral("%1 不在编辑状态，不能修改字段“%2”。")
                        .arg(objectName(), m_fields[size_t(index)]->name()));
    // Assigning clears any earlier refusal of this field and marks the row as modified.
    m_buffer.v[index] = v;
    m_assigned[size_t(index)] = true;
    m_modified = true;
    m_refused.remove(index);
    notifyData(m_fields[size_t(index)].get());
    notifyDetails();
}

void DataSet::noteRefusedValue(int index, const QString& message)
{
    // Outside editing refusals are ignored; a later refusal of the same field replaces the earlier
    // message.
    if (isEditing())
        m_refused.insert(index, message);
}

void DataSet::revertRefusedValues()
{
    if (m_refused.isEmpty())
        return;
    // In Edit state refused fields go back to their stored values. In Insert state only the list
    // is cleared, and the typed values stay in the buffer.
    if (m_state == DataSetState::Edit) {
        const Row& stored = m_all[size_t(m_visible[size_t(m_cur)])];
        for (auto it = m_refused.cbegin(); it != m_refused.cend(); ++it)
            m_buffer.v[it.key()] = rawValue(stored, it.key());
    }
    m_refused.clear();
    notifyData();
}

void DataSet::touch()
{
    QPointer<DataSet> self(this);
    // Connection::noteWrite() keeps this only inside a transaction. The QPointer makes the reload
    // do nothing once the dataset is gone.
    m_conn->noteWrite(this, [self] {
        if (self)
            self->reloadAfterRollback();
    });
}

DataSet::Buffer DataSet::storedRow(const Row& r) const
{
    Buffer b;
    b.rid = r.rid();
    b.v.resize(fieldCount());
    for (int i = 0; i < fieldCount(); ++i)
        b.v[i] = rawValue(r, i);
    return b;
}

void DataSet::writeInsert()
{
    // The new row's identity from RowWriter replaces the placeholder's 0 in the buffer.
    m_buffer.rid = RowWriter(*m_conn, m_updateTable, m_fields).insert(m_buffer.v, m_assigned);
    touch();
}

void DataSet::readAgainIfChanged()
{
    Row& r = m_all[size_t(m_visible[size_t(m_cur)])];
    // Example: rows read at serial 10, then another dataset's batch update on the same table takes
    // serial 11. 11 > 10, so the row is read again and 11 is remembered for it. The next post does
    // not read it again unless a later write happens.
    if (m_conn->lastWriteTo(m_updateTable, r.rid()) <= std::max(m_readSerial, m_rowSeen.value(r.rid())))
        return;
    // The program changed the row another way since it was read (through
    // another dataset or a statement of its own): it is read again, so
    // that the check of what another workstation changed is against what
    // is stored now and the program's own work is not taken for another's.
    const auto now = RowWriter(*m_conn, m_updateTable, m_fields).reread(r.rid());
    m_rowSeen[r.rid()] = m_conn->writeSerial();
    if (!now)
        return;  // the write finds no row and says so
    r = Row{m_packed.pack(r.rid(), *now)};
    // While editing, fields the user did not assign take the values now stored; assigned fields
    // keep what was typed.
    if (isEditing())
        for (int i = 0; i < fieldCount(); ++i)
            if (!m_assigned[size_t(i)])
                m_buffer.v[i] = (*now)[i];
}

void DataSet::writeUpdate()
{
    readAgainIfChanged();
    const Buffer stored = storedRow(m_all[size_t(m_visible[size_t(m_cur)])]);
    // The stored row is compared so that RowWriter can detect a change by another workstation.
    switch (RowWriter(*m_conn, m_updateTable, m_fields).update(m_buffer.rid, stored.v, m_buffer.v, m_assigned)) {
    case RowWriter::Outcome::Written:
        // The serial after the program's own write is recorded as seen, so that write does not
        // cause the row to be read again next time.
        m_rowSeen[m_buffer.rid] = m_conn->writeSerial();
        touch();
        break;
    case RowWriter::Outcome::NothingChanged:
        break;
    case RowWriter::Outcome::Conflict:
        refuseForConflict(false);
    }
}

void DataSet::writeDelete()
{
    readAgainIfChanged();
    const Buffer stored = storedRow(m_all[size_t(m_visible[size_t(m_cur)])]);
    // A failed delete throws from refuseForConflict(), so touch() below runs only after a delete
    // that succeeded.
    if (!RowWriter(*m_conn, m_updateTable, m_fields).remove(stored.rid, stored.v))
        refuseForConflict(true);
    touch();
}

// The current row out of the rows read and of those shown; the cursor is
// left for the caller to place.
void DataSet::eraseCurrentRow()
{
    const int idx = m_visible[size_t(m_cur)];
    m_visible.erase(m_visible.begin() + m_cur);
    m_all.erase(m_all.begin() + idx);
    // Indices after the removed row shift down by one. Example: visible [0, 2, 3] with the cursor
    // on position 1 becomes [0, 2], where index 3 became 2.
    for (int& v : m_visible)
        if (v > idx)
            --v;
}

// Takes the current row out of the rows read (deleted here, or found gone
// from the database); the cursor stays on the row that took its place.
void DataSet::dropCurrentRow()
{
    eraseCurrentRow();
    // Example: with 3 rows, dropping the last moves the cursor to the new last row; dropping the
    // first leaves it on position 0, now the old second row.
    if (m_cur >= int(m_visible.size()))
        m_cur = std::max(0, int(m_visible.size()) - 1);
    m_bof = m_eof = m_visible.empty();
}

void DataSet::refuseForConflict(bool deleting)
{
    // Another workstation changed the row since it was read: show what is
    // stored now, and write nothing over it.
    const qint64 rid = m_all[size_t(m_visible[size_t(m_cur)])].rid();
    // The stored row replaces the one in memory, and the program's own read is marked as seen. If
    // the row is gone, it leaves the dataset.
    const auto now = RowWriter(*m_conn, m_updateTable, m_fields).reread(rid);
    m_rowSeen[rid] = m_conn->writeSerial();
    if (isEditing()) {
        m_modified = false;
        m_refused.clear();
        m_state = DataSetState::Browse;
        notifyState();
    }
    if (now)
        m_all[size_t(m_visible[size_t(m_cur)])] = Row{m_packed.pack(rid, *now)};
    else
        dropCurrentRow();
    // Should a caller's transaction roll back, the rows are read again anyway.
    touch();
    notifyData();
    notifyDetails();
    throw Error(conflictMessage(deleting, !now));
}

void DataSet::post()
{
    if (!isEditing())
        return;
    updateRecord();
    if (!m_refused.isEmpty())
        throw Error(m_refused.begin().value());
    std::optional<Transaction> tx;
    // The transaction covers beforePost and the write. If either throws, the guard's destructor
    // rolls back whatever the checks wrote.
    if (m_postInTransaction)
        tx.emplace(*m_conn);
    if (beforePost) {
        try {
            beforePost(*this);
        } catch (...) {
            // What the checks assign (a charge computed from the readings)
            // is assigned afresh at the next post; only a value the user
            // typed stays refused until it is corrected or withdrawn.
            m_refused.clear();
            throw;
        }
    }
    if (m_state == DataSetState::Insert) {
        writeInsert();
        if (tx)
            tx->commit();
        // The row in memory changes only after the commit succeeded, so a failed write leaves the
        // stored values as read.
        m_all[size_t(m_visible[size_t(m_cur)])] = Row{m_packed.pack(m_buffer.rid, m_buffer.v)};
        m_insertPlaceholder = false;
    } else {
        writeUpdate();
        if (tx)
            tx->commit();
        m_all[size_t(m_visible[size_t(m_cur)])] = Row{m_packed.pack(m_buffer.rid, m_buffer.v)};
    }
    m_modified = false;
    m_state = DataSetState::Browse;
    notifyState();
    if (afterPost)
        afterPost(*this);
    notifyData();
    notifyDetails();
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    if (m_state == DataSetState::Insert && m_insertPlaceholder) {
        eraseCurrentRow();
        m_insertPlaceholder = false;
        // The saved cursor is clamped, because the rows may have changed since the insert began.
        m_cur = std::clamp(m_savedCur, 0, std::max(0, int(m_visible.size()) - 1));
        m_bof = m_savedBof;
        m_eof = m_savedEof;
        if (m_visible.empty())
            m_bof = m_eof = true;
    }
    m_modified = false;
    m_refused.clear();
    m_state = DataSetState::Browse;
    notifyState();
    notifyData();
    notifyDetails();
}

void DataSet::discardEdits()
{
    cancel();
}

void DataSet::remove()
{
    if (!isActive())
        throw Error(QStringLiteral("%1 未打开。").arg(objectName()));
    // Removing an unposted row only cancels it; nothing is written.
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    ensureRows();
    if (m_visible.empty())
        throw Error(QStringLiteral("没有可删除的记录。"));
    if (m_updateTable.isEmpty())
        throw Error(QStringLiteral("%1 的数据不能修改。").arg(objectName()));
    // An edit in progress is cancelled, not posted, before the delete.
    if (m_state == DataSetState::Edit)
        cancel();
    std::optional<Transaction> tx;
    if (m_deleteInTransaction)
        tx.emplace(*m_conn);
    if (beforeDelete)
        beforeDelete(*this);
    writeDelete();
    if (tx)
        tx->commit();
    // The row leaves memory only after the delete and the commit succeeded.
    dropCurrentRow();
    if (afterDelete)
        afterDelete(*this);
    if (afterDeleteDone)
        afterDeleteDone(*this);
    notifyData();
    notifyDetails();
}

// --- events ----------------------------------------------------------------

void DataSet::attachSource(DataSource* s)
{
    // A source is listed once, however often it attaches.
    if (std::find(m_sources.begin(), m_sources.end(), s) == m_sources.end())
        m_sources.push_back(s);
}

void DataSet::detachSource(DataSource* s)
{
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), s), m_sources.end());
}

void DataSet::notifyState()
{
    // While controls are disabled only a flag is kept. The source list is copied because a handler
    // may attach or detach sources.
    if (m_disableCount > 0) {
        m_pendingState = true;
        return;
    }
    const auto sources = m_sources;
    for (DataSource* s : sources)
        s->stateEvent();
}

void DataSet::notifyData(Field* f)
{
    if (m_disableCount > 0) {
        m_pendingChange = true;
        return;
    }
    const auto sources = m_sources;
    for (DataSource* s : sources)
        s->dataEvent(f);
}

void DataSet::disableControls()
{
    ++m_disableCount;
}

void DataSet::enableControls()
{
    // Enables without a matching disable are ignored. At the outermost enable a held-back state
    // change is sent, and one data notification follows whether or not one was held back.
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0) {
        if (m_pendingState) {
            m_pendingState = false;
            notifyState();
        }
        m_pendingChange = false;
        notifyData();
    }
}

void DataSet::addDetail(DataSet* d)
{
    m_details.emplace_back(d);
}

void DataSet::removeDetail(DataSet* d)
{
    // Destroyed details are pruned along with d. addDetail() does not check for duplicates, and
    // each copy of d is removed here.
    m_details.erase(std::remove_if(m_details.begin(), m_details.end(),
                                   [d](const QPointer<DataSet>& p) { return !p || p == d; }),
                    m_details.end());
}

void DataSet::sourceEnabledChanged(DataSource*)
{
    notifyDetails();
}

void DataSet::notifyDetails()
{
    // Copied so a detail may remove itself while being told; destroyed details are skipped.
    const auto details = m_details;
    for (const auto& d : details)
        if (d)
            d->masterChanged();
}

}  // namespace data
