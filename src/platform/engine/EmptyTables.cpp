// Tables emptied in one transaction (see Engine.h), the window painted while
// the database works.

#include "platform/engine/Engine.h"

#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/engine/ProgressTick.h"
#include "platform/engine/StatementTicker.h"

namespace engine {

void emptyTables(data::Connection& c, const QStringList& tables, const std::function<void()>& beforeEmptying,
                 const Progress& progress)
{
    StatementTicker ticker(c, tickOf(progress));
    data::Transaction tx(c);
    if (beforeEmptying)
        beforeEmptying();
    for (const QString& sql : c.dialect().emptyTablesSql(tables)) {
        ticker.run(sql);
        if (progress)
            progress(QString());
    }
    ticker.commit(tx);
    ticker.settle();
}

}  // namespace engine
