/*
 * Base window for repair orders (TfrmMend) and maintenance orders (TfrmEgis): a RegisterEditor
 * configured by window class, plus an OrderLayout. The layout limits how much text each memo
 * control accepts and lays out the printed order from the fields of the row currently shown. Each
 * subclass clears its global pointer on destruction, but only while that pointer still refers to
 * it.
 */
#include "operations/equipment/WorkOrder.h"

#include "operations/RegisterWindows.h"
#include "platform/data/DataSet.h"
#include "platform/report/ReportSystem.h"
#include "platform/ui/DBMemo.h"
#include "templates/ReportHeading.h"

WorkOrder::WorkOrder(const char* windowClass, const OrderLayout& layout, QWidget* parent)
    : RegisterEditor(::registerConfig(windowClass), parent), m_layout(layout)
{
    // Each memo the layout names gets a limit that asks the layout whether the text fits; the line
    // counts are not read here, and fields whose control is not a DBMemo are left with no limit.
    for (const auto& [field, lines] : layout.memos()) {
        Q_UNUSED(lines);
        if (auto* memo = qobject_cast<ui::DBMemo*>(controlOf(field)))
            memo->setLimit([this, f = field](const QString& text) { return m_layout.memoFits(f, text); });
    }
    RvSystem = new report::ReportSystem(this);
    RvSystem->setObjectName(QStringLiteral("RvSystem"));
    RvSystem->SetTitle(layout.title);
    connect(RvSystem, &report::ReportSystem::OnPrint, this, &WorkOrder::RvSystemPrint);
}

WorkOrder::~WorkOrder() = default;

void WorkOrder::TB_PrintClick()
{
    // The mode flag is set to N before recordToPrint is asked, even when nothing is then printed.
    ModeFlag() = QStringLiteral("N");
    if (recordToPrint())
        RvSystem->Execute();
}

void WorkOrder::RvSystemPrint(report::PageWriter& w)
{
    const data::DataSet* ds = dataSet();
    // Field values are read from the data set when the page is drawn, so the order shows the row
    // current at that time.
    drawOrder(w, m_layout, [ds](const QString& field) { return ds->fieldValue(field); }, ReportHeading());
}

TfrmMend* frmMend = nullptr;

TfrmMend::TfrmMend(QWidget* parent) : WorkOrder("TfrmMend", repairOrderLayout(), parent) {}

TfrmMend::~TfrmMend()
{
    // Cleared only while it still points here, so destroying a second instance does not reset a
    // pointer to the first.
    if (frmMend == this)
        frmMend = nullptr;
}

TfrmEgis* frmEgis = nullptr;

TfrmEgis::TfrmEgis(QWidget* parent) : WorkOrder("TfrmEgis", maintenanceOrderLayout(), parent) {}

TfrmEgis::~TfrmEgis()
{
    if (frmEgis == this)
        frmEgis = nullptr;
}
