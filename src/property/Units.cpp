/*
 * Lets the user add or edit a unit of a building: its name, its first and last floor, and its
 * first and last room index, all bound to the units data source. The building is taken from the
 * current row of the units table. The floor range is checked against the building's floor count,
 * and the first floor against rooms already generated. In edit mode, once rooms exist on the
 * unit's first floor, the fields and OK are disabled. OK runs every check in turn and posts only
 * when all of them pass; Cancel goes through the generator dialog's cancel path.
 */
#include "property/Units.h"

#include "platform/data/TrimmedText.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/ExitCheck.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Msg.h"
#include "property/PropertyCopy.h"
#include "session/DMRegion.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Global handle to the dialog; it starts null.
TfrmUnits* frmUnits = nullptr;

namespace {
// Used by both the last-floor exit check and the OK check, so a too-high last floor is reported
// with the same text either way.
const QString kNoFloors = QStringLiteral("没有足够的楼层可供分配！重新输入。");
}

TfrmUnits::TfrmUnits(QWidget* parent) : GeneratorDialog(QStringLiteral("单元信息"), DM->DS_Units, parent)
{
    auto* pages = new QTabWidget(this);
    auto* page = new QWidget(pages);
    auto* grid = new QGridLayout(page);
    DBE_UnitName = new ui::DBEdit(DM->DS_Units, QStringLiteral("UnitName"), page);
    DBE_UnitName->setObjectName(QStringLiteral("DBE_UnitName"));
    // Rooms hold the unit's name in a narrower column than units do.
    DBE_UnitName->setMaxLength(property::kUnitNameWidth);
    addRow(grid, QStringLiteral("单元名："), DBE_UnitName);
    // The label is passed to the field and is also used, with a full-width colon added, as the
    // caption of the field's grid row.
    auto number = [&](DialogNumberEdit*& e, const char* name, const QString& field, const QString& label) {
        e = new DialogNumberEdit(DM->DS_Units, field, label, page);
        e->setObjectName(QString::fromLatin1(name));
        addRow(grid, label + QStringLiteral("："), e);
    };
    number(DBE_KLNum, "DBE_KLNum", QStringLiteral("KLNum"), QStringLiteral("开始楼层"));
    number(DBE_JLNum, "DBE_JLNum", QStringLiteral("JLNum"), QStringLiteral("结束楼层"));
    number(DBE_KFNum, "DBE_KFNum", QStringLiteral("KFNum"), QStringLiteral("开始房号"));
    number(DBE_JFNum, "DBE_JFNum", QStringLiteral("JFNum"), QStringLiteral("结束房号"));
    // The stretch row after the last field keeps the rows packed at the top of the page.
    grid->setRowStretch(grid->rowCount(), 1);
    pages->addTab(page, QStringLiteral("单元描述 "));

    BB_ok = makeButton("BB_ok", QStringLiteral("确定"), QStringLiteral("添加并退出"));
    BB_ok->setDefault(true);
    BB_Cancel = makeButton("BB_Cancel", QStringLiteral("取消"), QStringLiteral("取消并退出 "));
    ui::setExitExempt(BB_Cancel);
    setCancelButton(BB_Cancel);
    ui::connectHandler(BB_ok, &QPushButton::clicked, this, [this] { BB_okClick(); });
    ui::connectHandler(BB_Cancel, &QPushButton::clicked, this, [this] { BB_CancelClick(); });
    // Checks the last floor as soon as focus leaves its field, before OK is pressed.
    ui::onExit(DBE_JLNum, [this] { DBE_JLNumExit(); }, this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BB_ok);
    buttons->addWidget(BB_Cancel);
    auto* root = new QVBoxLayout(this);
    root->addWidget(pages, 1);
    root->addLayout(buttons);
}

// Region, building id and building name from the units table's current row. Every query below uses
// these to scope itself to one building.
property::BuildingKey TfrmUnits::building() const
{
    data::DataSet* u = DM->AT_Units;
    return {u->fieldByName(QStringLiteral("RegionId"))->asString(), u->fieldByName(QStringLiteral("BuildId"))->asString(),
            u->fieldByName(QStringLiteral("BuildName"))->asString()};
}

// Returns Csum from the first Build row (lowest rid) that matches the building id and region; the
// building name is not part of the match. A value that does not convert gives 0, and then any
// positive last floor is refused.
int TfrmUnits::buildingFloors() const
{
    const property::BuildingKey b = building();
    return DM->connection()
        ->scalar(QStringLiteral("SELECT Csum FROM Build WHERE BuildId = ? AND RegionID = ? ORDER BY rid"),
                 {b.buildId, b.regionId})
        .toInt();
}

// True when at least one room of the named unit in this building has LCNum equal to the given
// floor. Only that one floor is looked at, not a whole range.
bool TfrmUnits::roomsOnFloor(const QString& unitName, int floor) const
{
    const property::BuildingKey b = building();
    return DM->connection()
               ->scalar(QStringLiteral("SELECT count(*) FROM Rooms WHERE RegionID = ? AND BuildId = ? AND BuildName = ? "
                                       "AND UnitName = ? AND LCNum = ?"),
                        {b.regionId, b.buildId, b.buildName, unitName, floor})
               .toInt()
        > 0;
}

// In add mode a new units row is inserted and focus moves to the name. In edit mode, rooms on the
// unit's first floor trigger a warning and lock every field and OK. Either way, the name of an
// existing unit cannot be edited.
void TfrmUnits::formCreate()
{
    resetSource();
    if (adding()) {
        // The new unit belongs to the generator's current building.
        DM->AT_Units->insert();
        DBE_UnitName->setFocus();
    } else {
        // If the first floor is empty or unreadable, the rooms check is skipped and the fields
        // stay editable.
        const auto first = typedInt(DBE_KLNum->text());
        if (first && roomsOnFloor(DBE_UnitName->text(), *first)) {
            ui::Msg::warning(QStringLiteral("该单元房间已生成，不能修改单元信息！\r若想修改，只能是先删除该单元再重新添加。"));
            for (QWidget* w : std::initializer_list<QWidget*>{DBE_UnitName, DBE_KLNum, DBE_JLNum, DBE_KFNum, DBE_JFNum, BB_ok})
                w->setEnabled(false);
        }
        DBE_UnitName->setEnabled(false);
    }
    setFormSize(391, 249);
}

// Empty or unreadable text is left alone. Example: with a building Csum of 10 and a last floor of
// 12, the warning is shown, the field is cleared and focus returns to it.
void TfrmUnits::DBE_JLNumExit()
{
    const auto last = typedInt(DBE_JLNum->text());
    if (last && buildingFloors() < *last) {
        ui::Msg::warning(kNoFloors);
        DBE_JLNum->setFocus();
        DBE_JLNum->setText(QString());
    }
}

// The checks run in a fixed order, and the first failure returns without posting. The order is:
// typed values accepted, all four numbers present, name not blank, name unused in this building
// (add mode only), both ranges ordered, last floor within the building, and no rooms on the first
// floor.
void TfrmUnits::BB_okClick()
{
    // A field whose typed value is not accepted ends the click here, with no message from this
    // method.
    for (DialogNumberEdit* e : {DBE_KLNum, DBE_JLNum, DBE_KFNum, DBE_JFNum})
        if (!e->valueTyped())
            return;
    const auto kl = typedInt(DBE_KLNum->text()), jl = typedInt(DBE_JLNum->text());
    const auto kf = typedInt(DBE_KFNum->text()), jf = typedInt(DBE_JFNum->text());
    if (!kl || !jl || !kf || !jf) {
        ui::Msg::warning(QStringLiteral("楼层和房号均不能为空！重新输入。"));
        return;
    }
    // The name as it will be stored, so the checks below find the rows it would meet.
    const QString name = DBE_UnitName->text();
    if (data::trimmed(name).isEmpty()) {
        ui::Msg::warning(QStringLiteral("单元名不能为空！重新输入。"));
        DBE_UnitName->setFocus();
        return;
    }
    if (adding() && property::unitExists(*DM->connection(), building(), name)) {
        ui::Msg::warning(QStringLiteral("该单元已存在！重新输入。"));
        DBE_UnitName->setFocus();
        DBE_UnitName->setText(QString());
        return;
    }
    // Example: floors 5 to 3 clear both floor fields. Equal values such as 3 to 3 pass and mean a
    // single floor.
    if (*kl > *jl) {
        ui::Msg::warning(QStringLiteral("开始楼层不能大于结束楼层，重新输入。"));
        DBE_KLNum->setText(QString());
        DBE_JLNum->setText(QString());
        return;
    }
    if (*kf > *jf) {
        ui::Msg::warning(QStringLiteral("开始房号不能大于结束房号，重新输入。"));
        DBE_KFNum->setText(QString());
        DBE_JFNum->setText(QString());
        return;
    }
    if (buildingFloors() < *jl) {
        ui::Msg::warning(kNoFloors);
        DBE_JLNum->setFocus();
        DBE_JLNum->setText(QString());
        return;
    }
    // Only the first floor of the range is checked, so rooms on a later floor do not block saving.
    if (roomsOnFloor(name, *kl)) {
        ui::Msg::warning(QStringLiteral("该楼已分配！重新输入。"));
        DBE_KLNum->setFocus();
        DBE_KLNum->setText(QString());
        DBE_JLNum->setText(QString());
        return;
    }
    // If the typed values cannot be taken into the record, nothing is posted and finish is not
    // called.
    if (!takeTyped())
        return;
    DM->AT_Units->post();
    finish();
}

void TfrmUnits::BB_CancelClick()
{
    cancelAndClose();
}
