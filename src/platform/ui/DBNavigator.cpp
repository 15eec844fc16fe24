/*
 * Turns a navigator button into the matching call on the data source's dataset, and ignores every
 * press while the source is missing or disabled or its dataset is closed.
 */
#include "platform/ui/DBNavigator.h"

#include "platform/ui/Msg.h"

namespace ui {

DBNavigator::DBNavigator(data::DataSource* source, QWidget* parent) : QWidget(parent), m_source(source)
{
    hide();
}

void DBNavigator::btnClick(Button b)
{
    if (!m_source || !m_source->enabled() || !m_source->dataSet() || !m_source->dataSet()->isActive())
        return;
    data::DataSet* ds = m_source->dataSet();
    switch (b) {
    case First: ds->first(); break;
    case Prior: ds->prior(); break;
    case Next: ds->next(); break;
    case Last: ds->last(); break;
    case Insert: ds->insert(); break;
    case Edit: ds->edit(); break;
    case Post: ds->post(); break;
    case Cancel: ds->cancel(); break;
    case Refresh: ds->requery(); break;
    case Delete:
        // Delete on an empty dataset does nothing unless a row is being inserted, which is then
        // the row removed.
        if (ds->isEmpty() && ds->state() != data::DataSetState::Insert)
            return;
        // The question comes only after that check, so no box asks about a row that is not there.
        if (m_confirmDelete && !Msg::confirmDestructive(m_deleteText))
            return;
        ds->remove();
        break;
    }
}

}  // namespace ui
