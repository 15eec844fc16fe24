/*
 * Fills a combo box with the name column of every row of a table and keeps the text the user
 * already had.
 */
#include "reference/CodeLists.h"

#include "platform/data/Table.h"
#include "platform/ui/DBComboBox.h"
#include "session/WhereToAdd.h"

#include <QComboBox>

QStringList codeNames(data::DataSet* table, const QString& nameField)
{
    QStringList out;
    if (!table || !table->isActive())
        return out;
    const data::Field* name = table->fieldByName(nameField);
    // recNo counts from 1, hence the minus one. In Edit state that row contributes its stored old
    // name; in any other editing state it is dropped.
    const int editedRow = table->isEditing() ? table->recNo() - 1 : -1;
    for (int row = 0; row < table->recordCount(); ++row) {
        if (row != editedRow)
            out << data::variantToText(table->valueAt(row, name->index()));
        else if (table->state() == data::DataSetState::Edit)
            out << data::variantToText(name->oldValue());
        // A row being added is not stored yet and is left out.
    }
    return out;
}

void fillCodeList(QComboBox* combo, data::DataSet* table, const QString& nameField)
{
    // Signals stay blocked while the list is rebuilt, and the earlier blocking state is restored
    // afterwards. A non-editable box whose old text is gone ends with no selection (index -1).
    const QString keep = combo->currentText();
    const bool blocked = combo->blockSignals(true);
    combo->clear();
    combo->addItems(codeNames(table, nameField));
    if (combo->isEditable())
        combo->setEditText(keep);
    else
        combo->setCurrentIndex(combo->findText(keep));
    combo->blockSignals(blocked);
    // An empty list says where its names are added.
    auto* list = qobject_cast<ui::DBComboBox*>(combo);
    if (const auto* codes = qobject_cast<data::Table*>(table); list && codes)
        list->setEmptyListHint(session::whereToAdd(codes->tableName()));
}
