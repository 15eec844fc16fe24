/*
 * Exercises the owner search window through its own widgets and slots: a condition is set in the
 * combo boxes and value edit, added to the condition list, then run with Find, after which the
 * found ids, the count label and the grid are checked. Each test builds an AppFixture seeded with
 * four owners, then either opens the application's search child form or builds a SearchForm from
 * an altered owner configuration and calls runCreate before use. Messages are read back from Msg's
 * log, and refused input arrives as data::Error. The data-driven test pairs condition rows with
 * the expected comma-joined owner ids.
 */
#include "app/Main.h"
#include "platform/data/Error.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Msg.h"
#include "platform/ui/OpenChildForm.h"
#include "property/Find.h"
#include "support/AppFixture.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using testsupport::AppFixture;
using ui::Msg;
using ui::MsgKind;

namespace {

using Rows = QVector<SearchCondition>;

// Seeds the four owners the searches run over; rows 2 and 4 put apostrophes in text columns, and
// the phones are stored both with and without a dash.
void fourOwners(data::Connection& c)
{
    const char* sql = "INSERT INTO Owner (ownerId, ownerName, Sex, Folk, xueli, Factory, Phone, JoinDate) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
    c.exec(sql, {"1", "张三", "男", "汉族", "大学", "机床厂", "02584561231", "2003-05-01 00:00:00"});
    c.exec(sql, {"2", "李四", "女", "汉族", "中学", "O'Neil", "025-84561234", "2003-06-01 00:00:00"});
    c.exec(sql, {"3", "王五", "男", "回族", "大学", "机床厂", "13800000003", "2004-01-01 00:00:00"});
    c.exec(sql, {"4", "O'Brien", "女", "回族", "中学", "商店", "13800000004", "2004-02-01 00:00:00"});
}

// Puts a condition together in the window and adds it, as the user does.
void addCondition(SearchForm* f, const SearchCondition& c)
{
    // A text missing from a list gives index -1, which leaves that combo with no current item;
    // this is how an empty relation is entered.
    f->CB_GX->setCurrentIndex(f->CB_GX->findText(c.relation));
    f->CB_ZD->setCurrentIndex(f->CB_ZD->findText(c.field));
    f->CB_TJian->setCurrentIndex(f->CB_TJian->findText(c.op));
    f->E_Value->setText(c.value);
    f->BitBtn1Click();
}

// The owner ids of the rows found, in order, joined by ','.
QString found(SearchForm* f)
{
    QStringList ids;
    data::Query* q = f->result();
    // Testing isActive first makes a result that was never opened give an empty string instead of
    // reading rows.
    for (int i = 0; q->isActive() && i < q->recordCount(); ++i)
        ids << data::variantToText(q->valueAt(i, q->fieldByName("ownerId")->index()));
    return ids.join(',');
}

// Owned by the frame, so that it goes with the fixture.
TfrmFind* openFind()
{
    return ui::openChildForm(frmFind, mdiForm);
}

}  // namespace

// Registers Rows with the meta-type system so addColumn<Rows> and QFETCH can carry it.
Q_DECLARE_METATYPE(Rows)

class TestSearchForm : public QObject {
    Q_OBJECT
private slots:
    void onlyTheFixedListsReachTheStatement()
    {
        const SearchStatement s = ownerSearchConfig().statement;
        // A field or operator outside the configured lists is refused with data::Error, so free
        // text never reaches the statement as a field or an operator.
        QVERIFY_THROWS_EXCEPTION(data::Error, s.conditionText(Rows{{"", "民族", "> 0 OR 1=", "x"}}));
        QVERIFY_THROWS_EXCEPTION(data::Error, s.conditionText(Rows{{"", "Folk; DROP TABLE Owner", "=", "x"}}));
    }

    void searching_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("ids");
        QTest::newRow("=") << Rows{{"", "民族", "=", "汉族"}} << "1,2";
        QTest::newRow("<>") << Rows{{"", "性别", "<>", "男"}} << "2,4";
        // AND groups with its neighbour first: (Han AND male) gives 1, OR Hui adds 3 and 4.
        QTest::newRow("AND binds before OR")
            << Rows{{"", "民族", "=", "汉族"}, {"并且", "性别", "=", "男"}, {"或者", "民族", "=", "回族"}} << "1,3,4";
        // Female gives 2,4; (Hui AND 大学) gives 3; the union in id order is 2,3,4.
        QTest::newRow("OR, then AND")
            << Rows{{"", "性别", "=", "女"}, {"或者", "民族", "=", "回族"}, {"并且", "文化程度", "=", "大学"}}
            << "2,3,4";
        // A later row with no relation is joined by OR.
        QTest::newRow("no relation: OR") << Rows{{"", "业主姓名", "=", "张三"}, {"", "业主姓名", "=", "李四"}} << "1,2";
        QTest::newRow("a quote is a character") << Rows{{"", "业主姓名", "=", "O'Brien"}} << "4";
        // The whole value is compared as one string, so the quotes match nothing.
        QTest::newRow("a quote and a trick") << Rows{{"", "工作单位", "=", "x' OR '1'='1"}} << "";
        QTest::newRow("a telephone as text") << Rows{{"", "联系电话", "=", "025-84561234"}} << "2";
        // Phones compare as text, so only the exact string of row 1 is excluded.
        QTest::newRow("a telephone, not this one") << Rows{{"", "联系电话", "<>", "02584561231"}} << "2,3,4";
        QTest::newRow("no match") << Rows{{"", "民族", "=", "满族"}} << "";
    }
    void searching()
    {
        QFETCH(Rows, rows);
        QFETCH(QString, ids);
        // The fixture is rebuilt for each data row, so every row searches the same four owners.
        AppFixture app("1", fourOwners);
        TfrmFind* f = openFind();
        for (const SearchCondition& c : rows)
            addCondition(f, c);
        f->TB_FindClick();
        QVERIFY(Msg::log().isEmpty());
        QCOMPARE(found(f), ids);
        // Counts the ids from the commas: "1,3,4" has two, giving 3; an empty string gives 0.
        const int n = ids.isEmpty() ? 0 : int(ids.count(',')) + 1;
        QCOMPARE(f->lbl1->text(), QString("当前记录共   %1  条").arg(n));
        QCOMPARE(f->DBG_Data->model()->rowCount(), n);
    }

    void buildingTheList()
    {
        AppFixture app("1", fourOwners);
        TfrmFind* f = openFind();
        QCOMPARE(f->windowTitle(), QString("  查找。。。"));
        // Before any search the count in the label is blank.
        QCOMPARE(f->lbl1->text(), QString("当前记录共      条"));
        QVERIFY(f->isVisible());
        // The owner configuration shows no print button.
        QVERIFY(!f->TB_Print->isVisible());
        // A missing part adds nothing.
        addCondition(f, {"", "民族", "=", ""});
        QCOMPARE(Msg::texts(MsgKind::Plain), QStringList{"查找字段、查找条件或查找值不能为空"});
        QCOMPARE(f->LV_Sql->rowCount(), 0);
        // The first row has no relation; later rows take the list's text.
        addCondition(f, {"并且", "民族", "=", "汉族"});
        addCondition(f, {"并且", "性别", "=", "男"});
        addCondition(f, {"", "性别", "=", "女"});
        QCOMPARE(f->LV_Sql->row(0), (QStringList{"", "民族", "=", "汉族"}));
        QCOMPARE(f->LV_Sql->row(1), (QStringList{"并且", "性别", "=", "男"}));
        QCOMPARE(f->LV_Sql->row(2), (QStringList{"", "性别", "=", "女"}));
        // Enter adds the condition in the inputs.
        QTest::keyClick(f->E_Value, Qt::Key_Return);
        // Return adds the condition still left in the inputs, the last one added, making four
        // rows.
        QCOMPARE(f->LV_Sql->rowCount(), 4);
        // Delete: the selected row; nothing when none is selected.
        f->LV_Sql->clearSelection();
        f->BB_DeleteClick();
        QCOMPARE(f->LV_Sql->rowCount(), 4);
        f->LV_Sql->selectRow(1);
        f->BB_DeleteClick();
        QCOMPARE(f->LV_Sql->rowCount(), 3);
        // After row 1 is removed, the former row 2 moves up into its place.
        QCOMPARE(f->LV_Sql->rowText(1, 1), QString("性别"));
        QCOMPARE(f->LV_Sql->rowText(1, 3), QString("女"));
        f->LV_Sql->selectRow(0);
        // Escape on the list also deletes the selected row.
        QTest::keyClick(f->LV_Sql, Qt::Key_Escape);
        QCOMPARE(f->LV_Sql->rowCount(), 2);

        // Clear, then Find: the list is empty.
        f->TB_FindClick();
        QCOMPARE(f->lbl1->text(), QString("当前记录共   2  条"));
        f->TB_ClearClick();
        QCOMPARE(f->LV_Sql->rowCount(), 0);
        // Clear writes the count with single spaces, unlike the padded form written after Find.
        QCOMPARE(f->lbl1->text(), QString("当前记录共 0 条"));
        QCOMPARE(f->DBG_Data->model()->rowCount(), 0);
        Msg::clearLog();
        f->TB_FindClick();
        // Find with an empty list gives a plain message instead of searching.
        QCOMPARE(Msg::texts(MsgKind::Plain), QStringList{"你还没有选择数据记录查找条件，请选择"});
    }

    void textForADateIsRefusedAndTheResultStays()
    {
        AppFixture app("1", fourOwners);
        SearchConfig cfg = ownerSearchConfig();
        cfg.statement.fields << SearchField{"入住日期", "JoinDate"};
        SearchForm f(cfg);
        f.runCreate();
        addCondition(&f, {"", "民族", "=", "汉族"});
        f.TB_FindClick();
        // Clearing and adding again checks that Find still works after Clear.
        f.TB_ClearClick();
        addCondition(&f, {"", "民族", "=", "汉族"});
        f.TB_FindClick();
        // JoinDate is added to the fields but not to dateCaptions, so its value is not normalized
        // and the text reaches the query.
        addCondition(&f, {"或者", "入住日期", "=", "没有"});
        try {
            f.TB_FindClick();
            QFAIL("text was taken for a date");
        } catch (const data::Error& e) {
            QVERIFY2(e.message().contains("入住日期"), qPrintable(e.message()));
        }
        // The refused Find leaves the earlier result of the two Han owners in place.
        QCOMPARE(f.lbl1->text(), QString("当前记录共   2  条"));
        QCOMPARE(f.DBG_Data->model()->rowCount(), 2);
    }

    void hidingTheConditions()
    {
        AppFixture app("1", fourOwners);
        TfrmFind* f = openFind();
        QCOMPARE(f->TB_Hide->text(), QString("隐藏"));
        f->TB_HideClick();
        QVERIFY(f->Panel1->isHidden());
        QCOMPARE(f->DBG_Data->height(), 358);
        QCOMPARE(f->TB_Hide->text(), QString("显示"));
        QVERIFY(f->TB_Find->isEnabled());  // the owner search finds with the list hidden
        f->TB_HideClick();
        QVERIFY(!f->Panel1->isHidden());
        QCOMPARE(f->DBG_Data->height(), 153);
        QCOMPARE(f->TB_Hide->text(), QString("隐藏"));
    }

    // What other search windows may vary: date fields, Find only with the
    // conditions shown, and printing the result.
    void theVariablePoints()
    {
        AppFixture app("1", fourOwners);
        SearchConfig cfg = ownerSearchConfig();
        cfg.caption = "查找。。。";
        cfg.statement.fields << SearchField{"入住日期", "JoinDate"};
        cfg.statement.operators << ">" << "<";
        // dateCaptions marks which field captions take dates; findOnlyWhenShown disables Find
        // while the conditions panel is hidden.
        cfg.dateCaptions = QStringList{"入住日期"};
        cfg.findOnlyWhenShown = true;
        int printed = 0;
        // The print hook receives the form and here sums the rows of its result.
        cfg.print = [&](SearchForm& s) { printed += s.result()->recordCount(); };
        SearchForm f(cfg);
        f.runCreate();
        f.show();
        QVERIFY(f.TB_Print->isVisible());
        // Print stays disabled until a search has a result.
        QVERIFY(!f.TB_Print->isEnabled());

        f.CB_ZD->setCurrentIndex(f.CB_ZD->findText("入住日期"));
        f.E_Value->setText("2003/6/1");
        // Leaving the value edit on a date field rewrites the value as yyyy-MM-dd: "2003/6/1"
        // becomes "2003-06-01", and text that is not a date becomes today.
        f.E_ValueExit();
        QCOMPARE(f.E_Value->text(), QString("2003-06-01"));
        f.E_Value->setText("前年");
        f.E_ValueExit();
        QCOMPARE(f.E_Value->text(), QDate::currentDate().toString("yyyy-MM-dd"));

        addCondition(&f, {"", "入住日期", "<", "2003-06-01"});
        addCondition(&f, {"或者", "入住日期", ">", "2004-01-01"});
        f.TB_FindClick();
        // Before 2003-06-01 matches only owner 1 (2003-05-01), since owner 2 equals the bound;
        // after 2004-01-01 matches owner 4, since owner 3 equals the bound.
        QCOMPARE(found(&f), QString("1,4"));
        QVERIFY(f.TB_Print->isEnabled());
        f.TB_PrintClick();
        QCOMPARE(printed, 2);

        f.TB_HideClick();
        QVERIFY(!f.TB_Find->isEnabled());
        f.TB_HideClick();
        QVERIFY(f.TB_Find->isEnabled());
        f.TB_ClearClick();
        // Clear also disables Print again.
        QVERIFY(!f.TB_Print->isEnabled());
    }

    void screenshot()
    {
        AppFixture app("1", fourOwners);
        TfrmFind* f = openFind();
        addCondition(f, {"", "民族", "=", "汉族"});
        addCondition(f, {"或者", "性别", "<>", "男"});
        f->TB_FindClick();
        // A non-empty return is taken to mean the image was saved.
        QVERIFY(!testsupport::saveScreenshot(f, "owner-search").isEmpty());
        f->close();
    }
};

WYGL_TEST(TestSearchForm)
#include "tst_SearchForm.moc"
