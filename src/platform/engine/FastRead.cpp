// The dataset's fast read of a table's rows (platform/data/FastRead.h): the
// embedded database's statement stepped, or the server's bulk copy streamed
// on a thread of its own, text kept as the UTF-8 it comes in. The values
// unpack as the Qt driver would give them.

#include "platform/engine/FastRead.h"

#include "platform/data/Connection.h"
#include "platform/data/PackedRows.h"
#include "platform/engine/DirectStatement.h"
#include "platform/engine/ServerCopy.h"

#include <charconv>

namespace engine {

namespace {

// Parameters the embedded database takes straight as the Qt driver would
// bind them: null, text, whole numbers.
bool bindsDirectly(const QVariantList& params)
{
    for (const QVariant& v : params)
        if (!v.isNull()
            && !(v.metaType().id() == QMetaType::QString || v.metaType().id() == QMetaType::Int
                 || v.metaType().id() == QMetaType::LongLong))
            return false;
    return true;
}

// The digits of a whole number, as the server writes them.
qint64 wholeNumber(const char* text, int bytes)
{
    long long v = 0;
    std::from_chars(text, text + bytes, v);
    return v;
}

size_t readEmbedded(Connection& c, const QString& sql, const QVariantList& params, const data::FastReadTarget& into)
{
    DirectStatement st(c, sql);
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        if (v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().isNull())) {
            st.bindNull(i);
        } else if (v.metaType().id() == QMetaType::QString) {
            const QByteArray text = v.toString().toUtf8();
            st.bindUtf8(i, text.constData(), int(text.size()));
        } else {
            st.bindInteger(i, v.toLongLong());
        }
    }
    QStringList names;
    for (int col = 0; col < st.columnCount(); ++col)
        names << st.columnName(col);
    int ridCol = -1;
    const std::vector<int> colOfField = into.columnsOfFields(names, &ridCol);
    data::PackedRows& packed = into.rows;
    int bytes = 0;
    size_t count = 0;
    while (st.step()) {
        for (const int col : colOfField) {
            switch (col < 0 ? DirectStatement::Kind::Null : st.kind(col)) {
            case DirectStatement::Kind::Null:
                packed.addNull();
                break;
            case DirectStatement::Kind::Integer:
                packed.addInteger(st.integer(col));
                break;
            case DirectStatement::Kind::Real:
                packed.addReal(st.real(col));
                break;
            case DirectStatement::Kind::Text: {
                const char* text = st.utf8(col, &bytes);
                packed.addUtf8(text, bytes);
                break;
            }
            case DirectStatement::Kind::Blob:
                packed.add(QVariant(st.blob(col)));
                break;
            }
        }
        packed.finishRow(ridCol >= 0 ? st.integer(ridCol) : 0);
        ++count;
    }
    return count;
}

std::optional<size_t> readFromServer(Connection& c, const QString& sql, const data::FastReadTarget& into)
{
    const std::vector<ServerColumn> cols = describeSelect(c, sql);
    QStringList names;
    for (const ServerColumn& col : cols)
        names << col.name;
    int ridCol = -1;
    const std::vector<int> colOfField = into.columnsOfFields(names, &ridCol);
    // Values read otherwise than as text or an int are left to the driver;
    // the identity is only ever a number.
    for (const int col : colOfField)
        if (col >= 0 && cols[size_t(col)].kind != ServerColumn::Kind::Text
            && cols[size_t(col)].kind != ServerColumn::Kind::WholeNumber)
            return std::nullopt;
    if (ridCol >= 0 && cols[size_t(ridCol)].kind != ServerColumn::Kind::WholeNumber
        && cols[size_t(ridCol)].kind != ServerColumn::Kind::LongWholeNumber)
        return std::nullopt;
    CopyOut copy(c, sql);
    data::PackedRows& packed = into.rows;
    int bytes = 0;
    size_t count = 0;
    while (copy.next()) {
        for (const int col : colOfField) {
            if (col < 0 || copy.isNull(col)) {
                packed.addNull();
                continue;
            }
            const char* text = copy.utf8(col, &bytes);
            if (cols[size_t(col)].kind == ServerColumn::Kind::WholeNumber)
                packed.add(QVariant(int(wholeNumber(text, bytes))));
            else
                packed.addUtf8(text, bytes);
        }
        qint64 rowId = 0;
        if (ridCol >= 0 && !copy.isNull(ridCol)) {
            const char* text = copy.utf8(ridCol, &bytes);
            rowId = wholeNumber(text, bytes);
        }
        packed.finishRow(rowId);
        ++count;
    }
    return count;
}

}  // namespace

std::optional<size_t> readRowsFast(Connection& c, const QString& sql, const QVariantList& params,
                                   const data::FastReadTarget& into)
{
    if (DirectStatement::available(c) && bindsDirectly(params))
        return readEmbedded(c, sql, params, into);
    // A copy takes no parameters: only the linked rows of a detail have them.
    if (serverCopyAvailable(c) && params.isEmpty())
        return readFromServer(c, sql, into);
    return std::nullopt;
}

}  // namespace engine
