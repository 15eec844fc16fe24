#include "app/CodeListPaths.h"

#include "app/FrameMenus.h"
#include "platform/data/Table.h"
#include "reference/CodeTables.h"
#include "session/DMRegion.h"
#include "session/WhereToAdd.h"

namespace {

// The captions leading to the visible menu item that opens `key`, from the
// module's menu down ("数据维护 › 常规数据 › 民族"); "" when no visible item
// opens it.
QString menuPath(const QString& key)
{
    for (const ModuleDef& m : frameModules()) {
        QStringList path;
        QVector<bool> hidden;
        for (const MenuLine& line : parseMenuOutline(QString::fromUtf8(m.menus))) {
            if (line.separator)
                continue;
            path.resize(line.depth);
            hidden.resize(line.depth);
            path << line.caption;
            hidden << line.hidden;
            if (line.target == key)
                return hidden.contains(true) ? QString() : path.join(QStringLiteral(" › "));
        }
    }
    return QString();
}

QString codeTablePath(const QString& table)
{
    if (!DM)
        return QString();
    for (const CodeTableConfig& c : codeTableConfigs()) {
        const auto* t = qobject_cast<const data::Table*>(DM->dataSet(c.dataSet));
        if (t && t->tableName().compare(table, Qt::CaseInsensitive) == 0)
            return menuPath(c.key);
    }
    return QString();
}

}  // namespace

void installCodeListPaths()
{
    session::setMenuPathFinder(codeTablePath);
}
