// The face of DirectStatement (see Engine.h).

#include "platform/engine/Engine.h"

#include "platform/engine/DirectStatement.h"

namespace engine {

// The same test as DirectStatement's: true only for an SQLite connection.
bool EmbeddedStatement::available(const data::Connection& c)
{
    return DirectStatement::available(c);
}

// The DirectStatement prepares the SQL at once and throws data::Error on a server connection or on
// SQL the database refuses.
EmbeddedStatement::EmbeddedStatement(data::Connection& c, const QString& sql)
    : m_st(std::make_unique<DirectStatement>(c, sql))
{
}

// Defined here, where DirectStatement is a complete type, as the unique_ptr's deleter needs.
EmbeddedStatement::~EmbeddedStatement() = default;

void EmbeddedStatement::bindText(int i, const QString& text)
{
    m_st->bindText(i, text);
}

void EmbeddedStatement::bindUtf8(int i, const char* text, int bytes)
{
    m_st->bindUtf8(i, text, bytes);
}

// Reaches into the other statement's DirectStatement, which must be on a row when this binds.
void EmbeddedStatement::bindColumn(int i, const EmbeddedStatement& from, int column)
{
    m_st->bindColumn(i, *from.m_st, column);
}

void EmbeddedStatement::bindValue(int i, const StoredValue& v)
{
    m_st->bindValue(i, v);
}

bool EmbeddedStatement::step()
{
    return m_st->step();
}

void EmbeddedStatement::run()
{
    m_st->run();
}

bool EmbeddedStatement::isNull(int column) const
{
    return m_st->isNull(column);
}

qint64 EmbeddedStatement::integer(int column) const
{
    return m_st->integer(column);
}

QString EmbeddedStatement::text(int column) const
{
    return m_st->text(column);
}

const char* EmbeddedStatement::utf8(int column, int* bytes) const
{
    return m_st->utf8(column, bytes);
}

bool EmbeddedStatement::textIs(int column, const QByteArray& text) const
{
    return m_st->textIs(column, text);
}

StoredValue EmbeddedStatement::value(int column) const
{
    return m_st->value(column);
}

}  // namespace engine
