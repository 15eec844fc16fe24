/*
 * Collects fees for one room through a plan that is fixed when the form is created.
 * planFromRequest turns the opener's request into that plan, fillList shows its listed items, and
 * both collect buttons pass the same plan to fees::collect. A collection that also writes a
 * receipt keeps the returned receipt, which RvSystemPrint draws when the report runs. A plan that
 * is not ready, or a collection that does not succeed, is reported and the form is released.
 */
#include "fees/Shouqu.h"

#include "fees/AmountToCapitals.h"
#include "fees/Receipt.h"
#include "platform/report/ReportSystem.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Handler.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Msg.h"
#include "session/DMRegion.h"
#include "templates/ReportHeading.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmShouqu* frmShouqu = nullptr;

namespace {

// A null amount gives an empty cell rather than a zero, so an item with no arrears, for example,
// leaves that column blank.
QString amountText(const data::Decimal& d)
{
    return d.isNull() ? QString() : d.toString();
}

}  // namespace

TfrmShouqu::TfrmShouqu(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmShouqu"));
    setWindowTitle(QStringLiteral("收取"));
    setShowOnCreate(true);

    LV_Shq = new ui::ListView(this);
    LV_Shq->setObjectName(QStringLiteral("LV_Shq"));
    const Qt::Alignment right = Qt::AlignRight;
    // The list has six columns but each row is added with five texts; the sixth, 总计, is filled by
    // fillList on the last listed row only.
    LV_Shq->setColumns({{QStringLiteral("费用项目"), 100},
                        {QStringLiteral("本月费用"), 80, right},
                        {QStringLiteral("往月欠款"), 80, right},
                        {QStringLiteral("滞纳金"), 70, right},
                        {QStringLiteral("本月合计"), 80, right},
                        {QStringLiteral("总计"), 90, right}});
    LV_Shq->setGridLines(true);

    BB_Ok = new QPushButton(QStringLiteral("收费"), this);
    BB_Ok->setObjectName(QStringLiteral("BB_Ok"));
    BB_Ok->setDefault(true);
    SpeedButton1 = new ui::SpeedButton(QStringLiteral("出据、收费"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    BB_Cancel = new QPushButton(QStringLiteral("取消"), this);
    setCancelButton(BB_Cancel);
    BB_Cancel->setObjectName(QStringLiteral("BB_Cancel"));
    // BB_CD is created hidden, and no click handler is connected to it here.
    BB_CD = new QPushButton(QStringLiteral("重打"), this);
    BB_CD->setObjectName(QStringLiteral("BB_CD"));
    BB_CD->setVisible(false);
    ui::connectHandler(BB_Ok, &QPushButton::clicked, this, [this] { BB_OkClick(); });
    ui::connectHandler(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    ui::connectHandler(BB_Cancel, &QPushButton::clicked, this, [this] { BB_CancelClick(); });

    RvSystem = new report::ReportSystem(this);
    RvSystem->setObjectName(QStringLiteral("RvSystem"));
    RvSystem->SetTitle(QStringLiteral("收款收据"));
    connect(RvSystem, &report::ReportSystem::OnPrint, this, &TfrmShouqu::RvSystemPrint);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BB_Ok);
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(BB_Cancel);
    buttons->addWidget(BB_CD);
    auto* root = new QVBoxLayout(this);
    root->addWidget(LV_Shq, 1);
    root->addLayout(buttons);
}

fees::CollectionPlan TfrmShouqu::planFromRequest() const
{
    data::Connection& c = *DM->connection();
    // Single mode plans from the selected row identity alone, so the room and period in the
    // request are not used.
    if (m_request.single)
        return fees::planSingleCollection(c, m_request.selectedRow);
    if (!m_request.room)
        return fees::CollectionPlan{};  // nothing due: no room is shown
    return fees::planCollection(c, *m_request.room, m_request.period);
}

void TfrmShouqu::formCreate()
{
    // Planned once, here: both collect buttons work on this plan, so rows the opener changes later
    // are not picked up.
    m_plan = planFromRequest();
    // When the plan is not ready, its message is shown and the form is released before it is sized
    // and centred.
    if (!m_plan.ready()) {
        ui::Msg::warning(m_plan.message());
        release();
        return;
    }
    fillList();
    setFormSize(580, 280);
    centerOnScreen();
}

void TfrmShouqu::fillList()
{
    // Row index of the last listed item; it stays -1 when no item is listed, and then no total is
    // written.
    int last = -1;
    for (const fees::CollectionItem& it : m_plan.items) {
        if (!it.listed)
            continue;
        last = LV_Shq->addRow({it.feeName, amountText(it.charge), amountText(it.arrears), amountText(it.lateFee),
                               amountText(it.total)});
    }
    // Column 5 is 总计, so with three listed rows the plan's total goes into row 2 and rows 0 and 1
    // leave it empty.
    if (last >= 0)
        LV_Shq->setRowText(last, 5, amountText(m_plan.total));
}

bool TfrmShouqu::collect(bool writeReceipt)
{
    // With writeReceipt true, fees::collect is asked to write the receipt row as well.
    const fees::CollectionResult r = fees::collect(*DM->connection(), m_plan, writeReceipt);
    // Emitted before the outcome is checked, so the opener reads its rows again after a failed
    // attempt too.
    emit collected();
    if (!r.succeeded()) {
        // What was listed is no longer what is due: nothing was collected,
        // and the cashier chooses again.
        ui::Msg::warning(r.message());
        release();
        return false;
    }
    // Kept for RvSystemPrint and for receipt().
    m_receipt = r.receipt;
    return true;
}

void TfrmShouqu::BB_OkClick()
{
    if (collect(false))
        close();
}

void TfrmShouqu::SpeedButton1Click()
{
    // The total is checked by AmountToCapitals before anything is collected, so a total it rejects
    // is refused with no money taken and the dialog stays open.
    if (!fees::AmountToCapitals(m_plan.total)) {
        ui::Msg::warning(fees::amountTooLargeMessage());
        return;
    }
    if (!collect(true))
        return;
    // The money is taken and its receipt written: there is nothing left to
    // collect here, and no second receipt for it.
    BB_Ok->setEnabled(false);
    SpeedButton1->setEnabled(false);
    // Execute raises OnPrint, which RvSystemPrint answers by drawing m_receipt.
    RvSystem->Execute();
}

void TfrmShouqu::BB_CancelClick()
{
    close();
}

void TfrmShouqu::RvSystemPrint(report::PageWriter& w)
{
    // Without a stored receipt the page is left blank.
    if (m_receipt)
        fees::drawReceipt(w, fees::ReceiptValues::of(*m_receipt), ReportHeading());
}

void TfrmShouqu::formClose(ui::CloseAction& action)
{
    // Every close asks for Free, whichever button or path led to the close.
    action = ui::CloseAction::Free;
}

