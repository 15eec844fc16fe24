#pragma once
// Tab follows the screen: the controls of a window in reading order, each
// container's controls top to bottom and a line left to right, the controls
// of a group box or a page together where the box or page stands. Windows
// build their controls in whatever order suits the code (a date edit made
// before the row it sits in), so the order they were made in says nothing.

class QWidget;

namespace ui {

// Orders the tab chain of every control inside `root` by where it stands.
void orderTabsByPosition(QWidget* root);

}  // namespace ui
