/*
 * Holds one process-wide menu-path finder and turns its answer for a table into a hint sentence,
 * or into "" when there is no path.
 */
#include "session/WhereToAdd.h"

namespace session {

namespace {

MenuPathFinder& finder()
{
    static MenuPathFinder find;
    return find;
}

}  // namespace

void setMenuPathFinder(MenuPathFinder find)
{
    finder() = std::move(find);
}

QString whereToAdd(const QString& table)
{
    const QString path = finder() ? finder()(table) : QString();
    return path.isEmpty() ? QString() : QStringLiteral("请先在 %1 中添加。").arg(path);
}

}  // namespace session
