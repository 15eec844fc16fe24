#pragma once
// Where a clerk adds the rows of a code table, for a window whose drop-down
// list of that table is still empty: "请先在 数据维护 › 常规数据 › 民族 中添加。"
//
// The frame knows its menus: it installs the finder when the windows are
// registered. Until then, and for a table no visible menu item edits, there
// is no hint ("").

#include <QString>
#include <functional>

namespace session {

// The menu path of the window that edits the table ("数据维护 › 常规数据 ›
// 民族"), or "" when there is none.
using MenuPathFinder = std::function<QString(const QString& table)>;
void setMenuPathFinder(MenuPathFinder find);

// The sentence for an empty list of the table's names; "" when the table's
// window is not known.
QString whereToAdd(const QString& table);

}  // namespace session
