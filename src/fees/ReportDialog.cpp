/*
 * Builds the shared body of the fee report dialogs from a ReportDialogDef. buildLayout creates
 * only the pickers the def asks for and leaves the other widget pointers null, so the queries that
 * may meet a missing picker (districtShown, buildingShown, allBuildings, reopen, formCreate) test
 * for null first. The Build table is set up with the Region data source as its master, joined on
 * the region key. The close-up handlers copy each chosen key and name, trimmed, into members that
 * scope() and the getters pass to subclasses. "打印" runs the subclass's gather(), then the report
 * system, whose OnPrint signal calls RvSystemPrint.
 */
#include "fees/ReportDialog.h"

#include "fees/ChargeLookups.h"
#include "platform/data/Table.h"
#include "platform/report/ReportSystem.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Msg.h"
#include "session/Session.h"
#include "templates/ReportHeading.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace fees {

namespace {

// Built once, on the first call, as a static local. Each entry pairs a unit name with its def in
// the field order the comment lists. For example, "BBYSK" shows district, building and item
// pickers and two month pickers, and its two variants are empty strings, so RB_1 and RB_2 are
// created with empty captions. "KZF" shows no district pickers but does show price and month
// count, and its cancel button reads "退出".
const std::vector<std::pair<QString, ReportDialogDef>>& dialogTable()
{
    // unit: object, caption, size, district, item, months, variants, today, price, cancel
    static const std::vector<std::pair<QString, ReportDialogDef>> table = {
        {"BBYSK", {"frmBBYSK", "", {230, 276}, true, true, 2, {"", ""}, false, false, "取消"}},
        {"SFTJ", {"frmSFTJ", "", {207, 193}, true, false, 1, {}, false, false, "取消"}},
        {"WRZ", {"frmWRZ", "房产资源", {237, 237}, true, false, 0, {"空闲房间", "入住率"}, true, false, "取消"}},
        {"KZF", {"frmKZF", "空置房管理费统计", {268, 210}, false, false, 0, {}, false, true, "退出"}},
    };
    return table;
}

// A null key gives an empty string. An unchosen lookup therefore compares equal to the empty
// remembered members.
QString trimmedKey(const QVariant& key)
{
    return key.isNull() ? QString() : key.toString().trimmed();
}

// Starts on today's date and shows only year and month. The day part is still kept, but period()
// reads only year and month.
QDateEdit* monthPicker(const char* name, QWidget* parent)
{
    auto* p = new QDateEdit(QDate::currentDate(), parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setDisplayFormat(QStringLiteral("yyyy-MM"));
    p->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
    return p;
}

// Sets the object name and hands back the same pointer, so creating, naming and storing a widget
// fit in one expression.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

// Searches the table's entries in order. An unknown unit throws std::out_of_range, so any
// reference returned points into the static table and stays valid.
const ReportDialogDef& reportDialogDef(const QString& unit)
{
    for (const auto& [name, def] : dialogTable())
        if (name == unit)
            return def;
    throw std::out_of_range("no such report dialog");
}

// The size is kept for formCreate, which applies it. The report system is created after the
// layout, with the dialog as its parent.
ReportDialog::ReportDialog(const ReportDialogDef& def, QWidget* parent) : ui::Form(parent), m_size(def.size)
{
    setMdiChild(true);
    setObjectName(QString::fromLatin1(def.objectName));
    setWindowTitle(def.caption);
    buildLayout(def);
    RvSystem = new report::ReportSystem(this);
    RvSystem->setObjectName(QStringLiteral("RvSystem"));
    connect(RvSystem, &report::ReportSystem::OnPrint, this, [this](report::PageWriter& w) { RvSystemPrint(w); });
}

ReportDialog::~ReportDialog() = default;

// Groups are laid out top to bottom in a fixed order: district and building, item, months, price
// and count, variants, today. row only advances for groups that are shown, so hidden groups leave
// no empty rows.
void ReportDialog::buildLayout(const ReportDialogDef& def)
{
    auto* grid = new QGridLayout;
    int row = 0;
    if (def.districtPickers) {
        data::Connection* c = session::connection();
        AT_Reg = new data::Table(c, this);
        AT_Reg->setTableName(QStringLiteral("Region"));
        DS_Reg = new data::DataSource(AT_Reg, this);
        AT_Bud = new data::Table(c, this);
        AT_Bud->setTableName(QStringLiteral("Build"));
        // The Build table follows the Region data source, matching Build's RegionID to Region's
        // RegionId.
        AT_Bud->setMaster(DS_Reg, QStringLiteral("RegionId"), QStringLiteral("RegionID"));
        DS_Bud = new data::DataSource(AT_Bud, this);
        DBLC_Reg = newLookup(this, QStringLiteral("DBLC_Reg"), DS_Reg, QStringLiteral("RegionId"),
                             QStringLiteral("RegionName"));
        DBLC_Build = newLookup(this, QStringLiteral("DBLC_Build"), DS_Bud, QStringLiteral("BuildId"),
                               QStringLiteral("BuildName"));
        CheckBox1 = named(new QCheckBox(QStringLiteral("全部"), this), "CheckBox1");
        CheckBox2 = named(new QCheckBox(QStringLiteral("全部"), this), "CheckBox2");
        ui::connectHandler(DBLC_Reg, &ui::DBLookupComboBox::closedUp, this, [this] { DBLC_RegCloseUp(); });
        ui::connectHandler(DBLC_Build, &ui::DBLookupComboBox::closedUp, this, [this] { DBLC_BuildCloseUp(); });
        ui::connectHandler(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
        ui::connectHandler(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
        grid->addWidget(new QLabel(QStringLiteral("小区名称"), this), row, 0);
        grid->addWidget(DBLC_Reg, row, 1);
        grid->addWidget(CheckBox1, row++, 2);
        grid->addWidget(new QLabel(QStringLiteral("楼宇名称"), this), row, 0);
        grid->addWidget(DBLC_Build, row, 1);
        grid->addWidget(CheckBox2, row++, 2);
    }
    if (def.itemPicker) {
        AT_FeeType = new data::Table(session::connection(), this);
        AT_FeeType->setTableName(QStringLiteral("FeeType1"));
        DS_FeeType = new data::DataSource(AT_FeeType, this);
        DBLC_Fee = newLookup(this, QStringLiteral("DBLC_Fee"), DS_FeeType, QStringLiteral("FeeId"),
                             QStringLiteral("FeeName"));
        ui::connectHandler(DBLC_Fee, &ui::DBLookupComboBox::closedUp, this, [this] { DBLC_FeeCloseUp(); });
        grid->addWidget(new QLabel(QStringLiteral("费用名称"), this), row, 0);
        grid->addWidget(DBLC_Fee, row++, 1, 1, 2);
    }
    if (def.monthPickers > 0) {
        DTP_Date = monthPicker("DTP_Date", this);
        grid->addWidget(new QLabel(QStringLiteral("统计日期"), this), row, 0);
        grid->addWidget(DTP_Date, row++, 1, 1, 2);
        // A second month picker labelled "至" is added only when monthPickers is 2.
        if (def.monthPickers > 1) {
            DTP_Date1 = monthPicker("DTP_Date1", this);
            grid->addWidget(new QLabel(QStringLiteral("至"), this), row, 0, Qt::AlignRight);
            grid->addWidget(DTP_Date1, row++, 1, 1, 2);
        }
    }
    if (def.priceAndMonths) {
        E_1 = named(new QLineEdit(this), "E_1");
        E_1->setMaxLength(8);
        E_2 = named(new QLineEdit(this), "E_2");
        grid->addWidget(new QLabel(QStringLiteral("计算单价"), this), row, 0);
        grid->addWidget(E_1, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("元/m²"), this), row++, 2);
        grid->addWidget(new QLabel(QStringLiteral("统计月数"), this), row, 0);
        grid->addWidget(E_2, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("个月"), this), row++, 2);
        grid->addWidget(new QLabel(QStringLiteral("注：单价是以建筑面积为基数"), this), row++, 0, 1, 3);
    }
    // Radio buttons are made only for a list of exactly two. An empty list, as in "SFTJ", makes
    // none.
    if (def.variants.size() == 2) {
        RB_1 = named(new QRadioButton(def.variants[0], this), "RB_1");
        RB_2 = named(new QRadioButton(def.variants[1], this), "RB_2");
        RB_1->setChecked(true);
        grid->addWidget(RB_1, row++, 0, 1, 3);
        grid->addWidget(RB_2, row++, 0, 1, 3);
    }
    if (def.todayLabel) {
        Label1 = named(new QLabel(QStringLiteral("统计时间："), this), "Label1");
        Label2 = named(new QLabel(this), "Label2");
        grid->addWidget(Label1, row, 0);
        grid->addWidget(Label2, row++, 1, 1, 2);
    }
    grid->setColumnStretch(1, 1);

    BitBtn1 = named(new QPushButton(QStringLiteral("打印"), this), "BitBtn1");
    // The default button makes Enter print. BitBtn2 is the cancel button.
    BitBtn1->setDefault(true);
    BitBtn2 = named(new QPushButton(def.cancelCaption, this), "BitBtn2");
    setCancelButton(BitBtn2);
    ui::connectHandler(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::connectHandler(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addStretch(1);
    root->addLayout(buttons);
}

// A null table means the def did not ask for that picker, so there is nothing to reopen. Reopening
// reads the list afresh each time the form is created.
void ReportDialog::reopen(data::Table* table, data::DataSource* source)
{
    if (!table)
        return;
    source->setEnabled(false);
    table->close();
    table->open();
    source->setEnabled(true);
}

void ReportDialog::formCreate()
{
    reopen(AT_Reg, DS_Reg);
    reopen(AT_Bud, DS_Bud);
    reopen(AT_FeeType, DS_FeeType);
    // Label2 exists only when todayLabel is set. It shows the date the dialog opened, not the date
    // it prints.
    if (Label2)
        Label2->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    setFormSize(m_size.width(), m_size.height());
}

void ReportDialog::formClose(ui::CloseAction& action)
{
    // Free makes closing destroy the dialog.
    action = ui::CloseAction::Free;
}

bool ReportDialog::districtShown() const
{
    // False both when the dialog has no district picker and when nothing has been chosen.
    return DBLC_Reg && !DBLC_Reg->keyValue().isNull();
}

bool ReportDialog::buildingShown() const
{
    return DBLC_Build && !DBLC_Build->keyValue().isNull();
}

void ReportDialog::DBLC_RegCloseUp()
{
    // An empty choice only warns. The remembered district, building and lookup state are left as
    // they were.
    if (!districtShown()) {
        ui::Msg::information(QStringLiteral("小区名称不能为空！"));
        return;
    }
    const QVariant key = DBLC_Reg->keyValue();
    const QString chosen = trimmedKey(key);
    // The building list now holds another district's buildings: a building
    // remembered from before would pair one district with another's building.
    if (chosen != m_regionKey) {
        m_buildKey.clear();
        m_buildName.clear();
        DBLC_Build->setKeyValue(QVariant());
    }
    m_regionKey = chosen;
    m_regionName = DBLC_Reg->text().trimmed();
    // Moves the Region table to the chosen row, which the Build table follows as its master.
    AT_Reg->locate(QStringLiteral("RegionId"), key);
}

void ReportDialog::DBLC_BuildCloseUp()
{
    // An empty choice warns and keeps the building chosen before.
    if (!buildingShown()) {
        ui::Msg::information(QStringLiteral("请选择楼宇！"));
        return;
    }
    m_buildKey = trimmedKey(DBLC_Build->keyValue());
    m_buildName = DBLC_Build->text().trimmed();
}

void ReportDialog::DBLC_FeeCloseUp()
{
    // Unlike the other lookups, an empty item choice is silent and keeps the previous item.
    if (DBLC_Fee->keyValue().isNull())
        return;
    m_feeKey = trimmedKey(DBLC_Fee->keyValue());
    m_feeName = DBLC_Fee->text().trimmed();
}

void ReportDialog::CheckBox1Click()
{
    // Ticking the district box disables both the building box and the building lookup. Unticking
    // it re-enables the lookup only while the building box is unticked. The warning does not undo
    // the tick.
    const bool all = CheckBox1->isChecked();
    CheckBox2->setEnabled(!all);
    DBLC_Build->setEnabled(!all && !CheckBox2->isChecked());
    if (!districtShown())
        ui::Msg::information(QStringLiteral("请选择小区！"));
}

void ReportDialog::CheckBox2Click()
{
    DBLC_Build->setEnabled(!CheckBox2->isChecked());
}

bool ReportDialog::allBuildings() const
{
    // Either box ticked counts. A missing box counts as unticked.
    return (CheckBox1 && CheckBox1->isChecked()) || (CheckBox2 && CheckBox2->isChecked());
}

ReportScope ReportDialog::scope() const
{
    // regionId is always the remembered district, which is empty if none was chosen. buildId stays
    // at its default whenever allBuildings() holds.
    ReportScope s;
    s.regionId = m_regionKey;
    if (!allBuildings())
        s.buildId = m_buildKey;
    return s;
}

QString ReportDialog::period(const QDateEdit* picker)
{
    // A picker showing March of some year gives that year followed by "03".
    return picker->date().toString(QStringLiteral("yyyyMM"));
}

PageHead ReportDialog::pageHead()
{
    // Today's date is taken when the heading is built, so at print time.
    return {ReportHeading(), QDate::currentDate()};
}

void ReportDialog::BitBtn1Click()
{
    // When gather() returns false, nothing reaches the report system. The title comes from the
    // window title, so it is the def's caption unless a kind has set its own.
    if (!gather())
        return;
    RvSystem->SetTitle(windowTitle());
    RvSystem->Execute();
}

void ReportDialog::BitBtn2Click()
{
    close();
}

}  // namespace fees
