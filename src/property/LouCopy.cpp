/*
 * A dialog that copies the chosen building under a new id and name in the same district. The
 * caller must call setSource before formCreate runs, because formCreate fills the hidden district
 * edit and the suggested name from that source. OK checks that the id and name are non-empty, that
 * the note fits, and that the id is new in the district. It then hands the source key, new id,
 * name, floor count and note to property::copyBuilding. treeChanged fires whether the copy
 * succeeds or throws, so the generator re-reads its grids, and the dialog closes only after a copy
 * that did not throw.
 */
#include "property/LouCopy.h"

#include "platform/ui/ExitCheck.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Msg.h"
#include "property/PropertyCopy.h"
#include "session/DMRegion.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmLouCopy* frmLouCopy = nullptr;

namespace {
// Widths of the Build columns the copy writes.
constexpr int kIdWidth = 20, kNameWidth = 50, kNoteWidth = 100;
}  // namespace

// No data source is passed, so none of the edits is bound to a field.
TfrmLouCopy::TfrmLouCopy(QWidget* parent) : GeneratorDialog(QStringLiteral("楼宇复制"), nullptr, parent)
{
    auto* box = new QGroupBox(QStringLiteral("基本信息"), this);
    auto* grid = new QGridLayout(box);
    E_ID = new QLineEdit(box);
    E_ID->setObjectName(QStringLiteral("E_ID"));
    E_ID->setMaxLength(kIdWidth);
    addRow(grid, QStringLiteral("楼宇编号："), E_ID);
    E_Name = new QLineEdit(box);
    E_Name->setObjectName(QStringLiteral("E_Name"));
    E_Name->setMaxLength(kNameWidth);
    addRow(grid, QStringLiteral("楼宇名称："), E_Name);
    M_note = new QPlainTextEdit(box);
    M_note->setObjectName(QStringLiteral("M_note"));
    addRow(grid, QStringLiteral("备注："), M_note);
    // A hidden edit that holds the source district's id.
    E_reg = new QLineEdit(box);
    E_reg->setObjectName(QStringLiteral("E_reg"));
    E_reg->setVisible(false);

    BB_Ok = makeButton("BB_Ok", QStringLiteral("确定"), QString());
    BB_Ok->setDefault(true);
    BB_Cancel = makeButton("BB_Cancel", QStringLiteral("取消"), QString());
    ui::setExitExempt(BB_Cancel);
    setCancelButton(BB_Cancel);
    ui::connectHandler(BB_Ok, &QPushButton::clicked, this, [this] { BB_OkClick(); });
    ui::connectHandler(BB_Cancel, &QPushButton::clicked, this, [this] { BB_CancelClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BB_Ok);
    buttons->addWidget(BB_Cancel);
    auto* root = new QVBoxLayout(this);
    root->addWidget(box, 1);
    root->addLayout(buttons);
}

void TfrmLouCopy::setSource(const property::BuildingKey& building, const QString& floors)
{
    m_source = building;
    m_floors = floors;
}

void TfrmLouCopy::formCreate()
{
    E_reg->setText(m_source.regionId);
    // The suggested name is the source building's name plus a prompt suffix for the user to
    // overwrite.
    E_Name->setText(m_source.buildName + QStringLiteral("请输入"));
    E_ID->setFocus();
    setFormSize(380, 260);
}

void TfrmLouCopy::BB_OkClick()
{
    const QString id = E_ID->text().trimmed();
    const QString name = E_Name->text().trimmed();
    // A blank id or name shows a warning and closes the dialog without copying.
    if (id.isEmpty() || name.isEmpty()) {
        ui::Msg::warning(QStringLiteral("楼宇编号和名称不能为空。"));
        close();
        return;
    }
    const QString note = M_note->toPlainText().trimmed();
    if (note.size() > kNoteWidth) {
        ui::Msg::warning(QStringLiteral("备注不能超过 %1 个字符。").arg(kNoteWidth));
        M_note->setFocus();
        return;
    }
    // The id must be new within the source building's district; a taken id is cleared for
    // retyping.
    if (property::buildingIdExists(*DM->connection(), m_source.regionId, id)) {
        ui::Msg::warning(QStringLiteral("该楼宇编号已存在！重新输入。"));
        E_ID->setFocus();
        E_ID->clear();
        return;
    }
    // The floor count is the source building's Csum text; if typedInt can't read it, a null
    // QVariant is passed.
    const auto floors = typedInt(m_floors);
    try {
        property::copyBuilding(*DM->connection(), m_source, id, name, floors ? QVariant(*floors) : QVariant(), note);
    } catch (...) {
        // treeChanged fires before the error passes on, so the grids show whatever the database
        // now holds.
        emit treeChanged();
        throw;
    }
    emit treeChanged();
    close();
}

void TfrmLouCopy::BB_CancelClick()
{
    close();
}
