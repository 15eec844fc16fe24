#pragma once
// Buttons that act on a row: Modify needs a stored row, Delete one or the row
// being added. While the window's dataset has none they stay disabled,
// whoever enables them, so they never lead to a dead end.

namespace data {
class DataSet;
class DataSource;
}
namespace ui {
class ToolButton;
}

// Rows of the dataset, without one being added.
int storedRows(const data::DataSet& ds);
bool addingRow(const data::DataSet& ds);

// Ties the two buttons (either may be null) to the rows of the source's
// dataset, following every change of its state and rows.
void needRows(data::DataSource* source, ui::ToolButton* modify, ui::ToolButton* remove);
