/*
 * Decides from the dataset's state whether Modify and Delete can act. A row being inserted counts
 * for Delete but not for Modify. needRows installs these tests on the buttons and re-runs them on
 * each state or data change of the source.
 */
#include "templates/RowButtons.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Buttons.h"

#include <QPointer>

bool addingRow(const data::DataSet& ds)
{
    return ds.isActive() && ds.state() == data::DataSetState::Insert;
}

int storedRows(const data::DataSet& ds)
{
    if (!ds.isActive())
        return 0;
    // recordCount includes the inserted row: 3 records while inserting gives 2 stored.
    return ds.recordCount() - (addingRow(ds) ? 1 : 0);
}

void needRows(data::DataSource* source, ui::ToolButton* modify, ui::ToolButton* remove)
{
    data::DataSet* ds = source->dataSet();
    if (modify)
        modify->setAllowedWhen([ds] { return storedRows(*ds) > 0; });
    if (remove)
        remove->setAllowedWhen([ds] { return addingRow(*ds) || storedRows(*ds) > 0; });
    // QPointer lets a destroyed button be skipped instead of dereferenced.
    auto follow = [m = QPointer<ui::ToolButton>(modify), r = QPointer<ui::ToolButton>(remove)] {
        for (ui::ToolButton* b : {m.data(), r.data()})
            if (b)
                b->recheck();
    };
    // The first non-null button is the context, so the connection ends when that button is
    // destroyed.
    QObject::connect(source, &data::DataSource::stateChanged, modify ? modify : remove, follow);
    QObject::connect(source, &data::DataSource::dataChanged, modify ? modify : remove, follow);
}
