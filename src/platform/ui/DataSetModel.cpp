/*
 * Shows the active dataset of a data source as a table model for a view. Row and column counts are
 * cached in m_rows and m_cols by resetRows; the source's dataChanged and stateChanged signals
 * drive the private dataChanged, which resets the model when either count changes and otherwise
 * sends narrower change signals. Each cell read looks its field up again through fieldOf, and
 * edits go through setData, which moves the cursor, puts the source in edit state and counts
 * refused values. cursorMoved follows every reset or change so the view can follow the cursor.
 */
#include "platform/ui/DataSetModel.h"

#include "platform/data/Error.h"
#include "platform/ui/ControlLabel.h"
#include "platform/ui/ErrorBox.h"

namespace ui {

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataSetModel::setDataSource(data::DataSource* s)
{
    // Old connections go first, so a model moved to another source no longer hears the previous
    // one.
    disconnect(m_c1);
    disconnect(m_c2);
    m_source = s;
    if (s) {
        m_c1 = connect(s, &data::DataSource::dataChanged, this, &DataSetModel::dataChanged);
        // A state change may bring new fields, so titles are applied again before the full refresh
        // that a null field asks for.
        m_c2 = connect(s, &data::DataSource::stateChanged, this, [this] {
            nameFields();
            dataChanged(nullptr);
        });
    }
    resetRows();
}

void DataSetModel::setColumns(const QVector<GridColumn>& cols)
{
    m_columns = cols;
    resetRows();
}

data::DataSet* DataSetModel::dataSet() const
{
    // A disabled source and a closed dataset both give null, which every caller here takes as no
    // rows.
    if (!m_source || !m_source->enabled())
        return nullptr;
    data::DataSet* ds = m_source->dataSet();
    return ds && ds->isActive() ? ds : nullptr;
}

QVector<GridColumn> DataSetModel::columns() const
{
    if (!m_columns.isEmpty())
        return m_columns;
    QVector<GridColumn> out;
    // Default columns are named by their field, untitled, of default width, visible and not
    // read-only.
    if (data::DataSet* ds = dataSet())
        for (int i = 0; i < ds->fieldCount(); ++i)
            out.push_back({ds->field(i)->name(), QString(), 0, true, false});
    return out;
}

data::Field* DataSetModel::fieldOf(int column) const
{
    data::DataSet* ds = dataSet();
    if (!ds)
        return nullptr;
    if (m_columns.isEmpty())
        return column >= 0 && column < ds->fieldCount() ? ds->field(column) : nullptr;
    if (column < 0 || column >= m_columns.size())
        return nullptr;
    return ds->findField(m_columns[column].field);
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole) {
        // Only set columns carry an alignment; the bounds check matters because m_columns can be
        // empty while columns() is not.
        if (index.column() < m_columns.size() && m_columns[index.column()].alignment)
            return QVariant::fromValue(m_columns[index.column()].alignment | Qt::AlignVCenter);
        return QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    data::DataSet* ds = dataSet();
    data::Field* f = fieldOf(index.column());
    // The row is checked against the dataset itself, since m_rows can lag behind it until the next
    // change signal.
    if (!ds || !f || index.row() >= ds->recordCount())
        return QVariant();
    const QVariant v = ds->valueAt(index.row(), f->index());
    if (role == Qt::DisplayRole && f->type() == data::ColType::Decimal && index.column() < m_columns.size()
        && m_columns[index.column()].currency && v.isValid()) {
        const data::Decimal d = v.value<data::Decimal>();
        // For -12.5 this gives "-¥12.50": the sign goes before the symbol and the amount is shown
        // as its absolute value. A null decimal falls through to plain text.
        if (!d.isNull())
            return (d.isNegative() ? QStringLiteral("-¥") : QStringLiteral("¥")) + (d.isNegative() ? -d : d).toFixed(2);
    }
    if (role == Qt::DisplayRole && f->type() == data::ColType::DateTime && index.column() < m_columns.size()
        && !m_columns[index.column()].format.isEmpty()) {
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? dt.toString(m_columns[index.column()].format) : QString();
    }
    return data::variantToText(v);
}

QVariant DataSetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Vertical) {
        // The current row is marked, as record selectors do.
        if (role == Qt::DisplayRole) {
            data::DataSet* ds = dataSet();
            // recNo counts from 1 and sections from 0: with recNo 3 the marker shows on section 2.
            return ds && ds->recNo() == section + 1 ? QStringLiteral("▶") : QString();
        }
        return QVariant();
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    const QVector<GridColumn> cols = columns();
    if (section < 0 || section >= cols.size())
        return QVariant();
    // A column the window gives no title shows none; only a grid that shows
    // every field as it comes (no columns set) names them by field.
    return m_columns.isEmpty() ? cols[section].field : cols[section].title;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const QVector<GridColumn> cols = columns();
    // A cell is editable only when the model and the column are not read-only and editableAt, if
    // set, accepts this row.
    if (!m_readOnly && index.column() < cols.size() && !cols[index.column()].readOnly
        && (!cols[index.column()].editableAt || cols[index.column()].editableAt(index.row())))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Reusing flags makes writes obey the same rules as the view's editors.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    data::DataSet* ds = dataSet();
    if (!ds)
        return false;
    // The field writes into the current row, so the cursor moves to the edited row first (row 0 is
    // record 1).
    if (ds->recNo() != index.row() + 1)
        ds->setRecNo(index.row() + 1);
    data::Field* f = fieldOf(index.column());
    if (!f || !m_source->edit())
        return false;
    // The field is looked up again after the source enters edit state, and titles are applied
    // again, so the value goes to the field as it stands then.
    f = fieldOf(index.column());
    nameFields();
    try {
        f->setValue(value);
    } catch (const data::Error&) {
        // Only data::Error is caught and counted; other exceptions pass on to the caller.
        ++m_refusals;
        reportException(std::current_exception());
        return false;
    }
    return true;
}

void DataSetModel::nameFields()
{
    // Every titled column's field, typed into or computed (a charge the row's
    // readings make), is named in messages as its title names it. Queries
    // make new fields when they open, so this runs again on each change.
    data::DataSet* ds = dataSet();
    if (!ds)
        return;
    for (const GridColumn& c : m_columns)
        if (data::Field* f = ds->findField(c.field))
            if (const QString title = captionText(c.title); !title.isEmpty())
                f->setDisplayLabel(title);
}

void DataSetModel::resetRows()
{
    nameFields();
    beginResetModel();
    data::DataSet* ds = dataSet();
    m_rows = ds ? ds->recordCount() : 0;
    m_cols = int(columns().size());
    endResetModel();
    emit cursorMoved();
}

void DataSetModel::dataChanged(data::Field* f)
{
    data::DataSet* ds = dataSet();
    const int rows = ds ? ds->recordCount() : 0;
    const int cols = int(columns().size());
    // A change in either count cannot be told through a changed range, so the whole model resets.
    if (rows != m_rows || cols != m_cols) {
        resetRows();
        return;
    }
    if (rows > 0 && cols > 0) {
        // A change of one field refreshes only the cursor's row; a null field refreshes every cell
        // and the column titles.
        if (f && ds) {
            const int r = ds->recNo() - 1;
            emit QAbstractTableModel::dataChanged(index(r, 0), index(r, cols - 1));
        } else {
            emit QAbstractTableModel::dataChanged(index(0, 0), index(rows - 1, cols - 1));
            emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
        }
    }
    // The row headers always refresh because the current-row marker may have moved; std::max keeps
    // the range valid when there are no rows.
    emit headerDataChanged(Qt::Vertical, 0, std::max(0, rows - 1));
    emit cursorMoved();
}

}  // namespace ui
