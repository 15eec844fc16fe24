/*
 * A dialog that adds or modifies a building, with its edits bound to the building data source.
 * formCreate inserts a new row when adding; when modifying, it locks the id and name edits. The id
 * is checked for uniqueness within the row's district when the id edit is left, and again on OK,
 * but only while adding. OK requires both number edits to accept their text and takeTyped to
 * succeed, then insists on district, id, name and floor count before it posts and calls finish.
 * Cancel discards through cancelAndClose.
 */
#include "property/Louyu.h"

#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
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

TfrmLouyu* frmLouyu = nullptr;

namespace {
const QString kIdExists = QStringLiteral("该楼宇编号已存在！重新输入。");
}

TfrmLouyu::TfrmLouyu(QWidget* parent) : GeneratorDialog(QStringLiteral("楼宇设置"), DM->DS_Buid, parent)
{
    auto* pages = new QTabWidget(this);
    auto* basic = new QWidget(pages);
    auto* grid = new QGridLayout(basic);
    // Creates one bound edit on the basic page and adds it as a labelled grid row.
    auto edit = [&](ui::DBEdit*& e, const char* name, const QString& field, const QString& label) {
        e = new ui::DBEdit(DM->DS_Buid, field, basic);
        e->setObjectName(QString::fromLatin1(name));
        addRow(grid, label, e);
    };
    edit(DBE_RegId, "DBE_RegId", QStringLiteral("RegionID"), QStringLiteral("小区编号："));
    edit(DBE_ID, "DBE_ID", QStringLiteral("BuildId"), QStringLiteral("楼宇编号："));
    edit(DBE_Name, "DBE_Name", QStringLiteral("BuildName"), QStringLiteral("楼宇名称："));
    edit(DBE_KFS, "DBE_KFS", QStringLiteral("KFShang"), QStringLiteral("开发商："));
    // The area and floor count use DialogNumberEdit, which OK checks through valueTyped before
    // anything is posted.
    DBE_ZDm = new DialogNumberEdit(DM->DS_Buid, QStringLiteral("ZDm"), QStringLiteral("占地面积"), basic);
    DBE_ZDm->setObjectName(QStringLiteral("DBE_ZDm"));
    addRow(grid, QStringLiteral("占地面积："), DBE_ZDm);
    DBE_CSum = new DialogNumberEdit(DM->DS_Buid, QStringLiteral("Csum"), QStringLiteral("层数"), basic);
    DBE_CSum->setObjectName(QStringLiteral("DBE_CSum"));
    addRow(grid, QStringLiteral("层数："), DBE_CSum);
    // An empty stretching row keeps the fields at the top of the page.
    grid->setRowStretch(grid->rowCount(), 1);
    // The district id is shown but can't be edited; the new row carries it.
    DBE_RegId->setEnabled(false);
    pages->addTab(basic, QStringLiteral("基本"));

    // The note memo gets the second tab to itself.
    DBM_Note = new ui::DBMemo(DM->DS_Buid, QStringLiteral("note"), pages);
    DBM_Note->setObjectName(QStringLiteral("DBM_Note"));
    pages->addTab(DBM_Note, QStringLiteral("备注"));

    BB_Ok = makeButton("BB_Ok", QStringLiteral("确定"), QStringLiteral("确定并退出"));
    BB_Ok->setDefault(true);
    BB_Cancal = makeButton("BB_Cancal", QStringLiteral("取消"), QStringLiteral("不做任何修改并退出"));
    ui::setExitExempt(BB_Cancal);
    setCancelButton(BB_Cancal);
    ui::connectHandler(BB_Ok, &QPushButton::clicked, this, [this] { BB_OkClick(); });
    ui::connectHandler(BB_Cancal, &QPushButton::clicked, this, [this] { BB_CancalClick(); });
    // The id is checked as soon as the user leaves the id edit, not only on OK.
    ui::onExit(DBE_ID, [this] { DBE_IDExit(); }, this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BB_Ok);
    buttons->addWidget(BB_Cancal);
    auto* root = new QVBoxLayout(this);
    root->addWidget(pages, 1);
    root->addLayout(buttons);
}

void TfrmLouyu::formCreate()
{
    resetSource();
    if (adding()) {
        // The new building's district is the current district of the generator.
        DM->AT_Buid->insert();
        DBE_ID->setFocus();
    } else {
        // When modifying, the id and name can't change, which is why the id checks run only when
        // adding.
        DBE_ID->setEnabled(false);
        DBE_Name->setEnabled(false);
    }
    setFormSize(456, 345);
}

bool TfrmLouyu::IdExists() const
{
    // Compares the row's district with the edit's trimmed text, not with the field value, which
    // the edit may not have written yet.
    return property::buildingIdExists(*DM->connection(), DM->AT_Buid->fieldByName(QStringLiteral("RegionID"))->asString(),
                                      DBE_ID->text().trimmed());
}

void TfrmLouyu::DBE_IDExit()
{
    // Skips the check when modifying or when the id is blank.
    if (!adding() || DBE_ID->text().trimmed().isEmpty())
        return;
    if (IdExists()) {
        ui::Msg::warning(kIdExists);
        DBE_ID->setFocus();
        DBE_ID->setText(QString());
    }
}

void TfrmLouyu::BB_OkClick()
{
    // Either number edit refusing its text stops OK with nothing written.
    if (!DBE_ZDm->valueTyped() || !DBE_CSum->valueTyped())
        return;
    if (!takeTyped())
        return;
    data::DataSet* ds = DM->AT_Buid;
    // The fields are read after takeTyped and trimmed, so a value made only of blanks counts as
    // empty. The floor count is required as well.
    auto empty = [ds](const char* f) { return ds->fieldByName(QString::fromLatin1(f))->asString().trimmed().isEmpty(); };
    if (empty("RegionID") || empty("BuildId") || empty("BuildName") || empty("Csum")) {
        ui::Msg::warning(QStringLiteral("错误原因可能是以下各项：\r\n   小区编号为空\r\n   楼宇编号和楼宇名称为空\r\n   "
                                        "楼层为空\r请核对各项！"));
        return;
    }
    // The id is checked again here because it may have changed since the exit check.
    if (adding() && IdExists()) {
        ui::Msg::warning(kIdExists);
        DBE_ID->setFocus();
        DBE_ID->setText(QString());
        return;
    }
    // The row is posted first and the dialog finishes after.
    ds->post();
    finish();
}

void TfrmLouyu::BB_CancalClick()
{
    cancelAndClose();
}
