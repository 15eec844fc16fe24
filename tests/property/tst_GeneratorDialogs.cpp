/*
 * Drives the room generator's four dialogs (building, unit, room and building copy) through their
 * buttons and edits, over a tree seeded by seedPropertyTree. It checks the warnings logged through
 * Msg, whether each dialog is still open, and the rows written to Build, Units and Rooms. Each
 * test starts a fresh AppFixture, opens the generator with generatorOn and opens a dialog from one
 * of the generator's buttons. Dialogs are reached through the frmLouyu, frmUnits, frmRoomEdit and
 * frmLouCopy pointers, which the tests expect to be null once a dialog has gone. Data-driven tests
 * type one row of values and compare a single expected message, where an empty message means the
 * input is accepted.
 */
#include "PropertySeed.h"
#include "app/Main.h"
#include "app/Openers.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Msg.h"
#include "platform/ui/OpenChildForm.h"
#include "property/FCBuild.h"
#include "property/LouCopy.h"
#include "property/Louyu.h"
#include "property/RoomEdit.h"
#include "property/RoomGenerator.h"
#include "property/Units.h"
#include "support/AppFixture.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace testsupport;
using ui::Msg;
using ui::MsgKind;

namespace {

// The generator on building 1 of district 1 and its unit (1 by default).
TfrmFCBuild* generatorOn(const QString& unit = "1")
{
    runOpener(*findOpener("FCBuild"), mdiForm);
    TfrmFCBuild* w = frmFCBuild;
    // Turns the edit switch on, so the add and modify buttons used by every test are live.
    w->CheckBox->click();
    // Puts the unit cursor on the named unit, which the unit-modify and new-room dialogs work on;
    // roomDialogChecks reads unit "1" back from the room dialog.
    DM->AT_Units->locate("UnitName", unit);
    return w;
}

// Delivers only pending DeferredDelete events, so a dialog closed with deleteLater is really
// destroyed before another dialog is opened from the same generator.
void settle()
{
    // A null receiver delivers the deferred deletions of every object, not of one dialog only.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Reads a count(*) query from the fixture's database through countOf.
int count(AppFixture& app, const QString& sql)
{
    return countOf(app.db(), sql);
}

}  // namespace

class TestGeneratorDialogs : public QObject {
    Q_OBJECT
private slots:
    void buildingDialogAddsUnderTheDistrict()
    {
        AppFixture app("1", seedPropertyTree);
        TfrmFCBuild* w = generatorOn();
        w->SB_AddClick();
        TfrmLouyu* d = frmLouyu;
        QCOMPARE(d->windowTitle(), QString("楼宇设置"));
        QCOMPARE(d->DBE_RegId->text(), QString("1"));
        QVERIFY(!d->DBE_RegId->isEnabled());
        // With every edit empty, the warning lists all three causes in one message instead of
        // stopping at the first.
        d->BB_OkClick();
        QCOMPARE(Msg::texts(MsgKind::Warning),
                 QStringList{"错误原因可能是以下各项：\r\n   小区编号为空\r\n   楼宇编号和楼宇名称为空\r\n   楼层为空\r请核对各项！"});
        Msg::clearLog();
        typeInto(d->DBE_ID, "2");
        typeInto(d->DBE_Name, "三号楼");
        // A floor count in words passes the id and name check but is refused as not a number.
        typeInto(d->DBE_CSum, "十八");
        d->BB_OkClick();
        QCOMPARE(Msg::texts(MsgKind::Warning), QStringList{"层数必须是数字，重新输入。"});
        Msg::clearLog();
        typeInto(d->DBE_CSum, "18");
        // Id 2 is already a building of district 1, so the dialog refuses it and clears the id
        // edit for retyping.
        d->BB_OkClick();
        QCOMPARE(Msg::texts(MsgKind::Warning), QStringList{"该楼宇编号已存在！重新输入。"});
        QVERIFY(d->DBE_ID->text().isEmpty());
        Msg::clearLog();
        typeInto(d->DBE_ID, "3");
        d->BB_OkClick();
        QVERIFY(Msg::log().isEmpty());
        // On success the dialog is destroyed and the generator no longer reports an open dialog.
        QVERIFY(!frmLouyu);
        QVERIFY(!w->openDialog());
        // The typed "18" is stored as the number 18 in Csum.
        QCOMPARE(count(app, "SELECT count(*) FROM Build WHERE RegionID = '1' AND BuildId = '3' AND BuildName = '三号楼' "
                            "AND Csum = 18"),
                 1);
    }

    void buildingDialogModifiesWithTheKeyLocked()
    {
        AppFixture app("1", seedPropertyTree);
        TfrmFCBuild* w = generatorOn();
        // Modify opens the same dialog on the current building, with id and name locked so the key
        // cannot change; only fields such as the developer are written back.
        w->SB_ModiClick();
        TfrmLouyu* d = frmLouyu;
        QVERIFY(!d->DBE_ID->isEnabled());
        QVERIFY(!d->DBE_Name->isEnabled());
        QCOMPARE(d->DBE_RegId->text(), QString("1"));
        typeInto(d->DBE_KFS, "新开发商");
        d->BB_OkClick();
        QVERIFY(Msg::log().isEmpty());
        QCOMPARE(app.db().scalar("SELECT KFShang FROM Build WHERE RegionID = '1' AND BuildId = '1'").toString(),
                 QString("新开发商"));
    }

    void unitDialogChecks_data()
    {
        QTest::addColumn<QStringList>("typed");  // name, first and last floor, first and last index
        QTest::addColumn<QString>("warning");
        // Each row types the five edits in the order of the column and expects one warning; the
        // last two rows show the floor limit is inclusive, since 12 is accepted and 13 refused.
        QTest::newRow("floors reversed") << QStringList{"3", "3", "2", "1", "2"} << "开始楼层不能大于结束楼层，重新输入。";
        QTest::newRow("indexes reversed") << QStringList{"3", "1", "2", "3", "1"} << "开始房号不能大于结束房号，重新输入。";
        QTest::newRow("above the building") << QStringList{"3", "1", "13", "1", "2"} << "没有足够的楼层可供分配！重新输入。";
        QTest::newRow("not a number") << QStringList{"3", "1", "x", "1", "2"} << "结束楼层必须是数字，重新输入。";
        QTest::newRow("a number missing") << QStringList{"3", "", "2", "1", "2"} << "楼层和房号均不能为空！重新输入。";
        QTest::newRow("no name") << QStringList{"", "1", "2", "1", "2"} << "单元名不能为空！重新输入。";
        QTest::newRow("name used") << QStringList{"2", "1", "2", "1", "2"} << "该单元已存在！重新输入。";
        // Unit name 9 has no unit row, but the room seeded in unitDialogChecks still holds that
        // name, so the name counts as taken.
        QTest::newRow("rooms on the first floor") << QStringList{"9", "1", "2", "1", "2"} << "该楼已分配！重新输入。";
        QTest::newRow("up to the top floor") << QStringList{"3", "1", "12", "1", "2"} << "";
    }
    void unitDialogChecks()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, warning);
        AppFixture app("1", [](data::Connection& c) {
            seedPropertyTree(c);
            // A room left under a unit name that has no unit row.
            c.exec("INSERT INTO Rooms (RegionID, BuildId, BuildName, UnitName, RoomNum, LCNum, FXNum) "
                   "VALUES ('1', '1', '一号楼', '9', '101', 1, 1)");
        });
        TfrmFCBuild* w = generatorOn();
        w->SB_Add1Click();
        TfrmUnits* d = frmUnits;
        const QList<ui::DBEdit*> edits{d->DBE_UnitName, d->DBE_KLNum, d->DBE_JLNum, d->DBE_KFNum, d->DBE_JFNum};
        // The typed values follow the column order: name, first floor, last floor, first index,
        // last index.
        for (int i = 0; i < edits.size(); ++i)
            typeInto(edits[i], typed[i]);
        d->BB_okClick();
        QCOMPARE(Msg::texts(MsgKind::Warning), warning.isEmpty() ? QStringList() : QStringList{warning});
        // The dialog stays open only when it refused the input.
        QCOMPARE(bool(frmUnits), !warning.isEmpty());
        QCOMPARE(count(app, "SELECT count(*) FROM Units WHERE UnitName = '3'"), warning.isEmpty() ? 1 : 0);
        // Cancelling a refused dialog must leave AT_Units in Browse, with no half-made insert left
        // pending.
        if (frmUnits)
            frmUnits->BB_CancelClick();
        QCOMPARE(DM->AT_Units->state(), data::DataSetState::Browse);
        // The seeded tree has four unit rows, so one accepted unit makes five and a refused one
        // leaves four.
        QCOMPARE(count(app, "SELECT count(*) FROM Units"), warning.isEmpty() ? 5 : 4);
    }

    void leavingAFloorEditChecksIt()
    {
        AppFixture app("1", seedPropertyTree);
        TfrmFCBuild* w = generatorOn();
        w->SB_Add1Click();
        // Focus-out checks need an active window to get focus events, hence the wait before moving
        // the focus.
        QVERIFY(QTest::qWaitForWindowActive(frmUnits));
        typeInto(frmUnits->DBE_JLNum, "13");
        // Leaving the last-floor edit checks it at once; 13 floors is too many, so the edit is
        // cleared.
        frmUnits->DBE_KFNum->setFocus();
        QCOMPARE(Msg::texts(MsgKind::Warning), QStringList{"没有足够的楼层可供分配！重新输入。"});
        QVERIFY(frmUnits->DBE_JLNum->text().isEmpty());
        frmUnits->BB_CancelClick();
        settle();
        Msg::clearLog();
        w->SB_Add2Click();
        QVERIFY(QTest::qWaitForWindowActive(frmRoomEdit));
        // Passing through the floor edit without typing raises an Error, not a Warning, and the
        // focus is put back on the floor edit.
        frmRoomEdit->DBE_LC->setFocus();
        frmRoomEdit->DBE_FX->setFocus();
        QCOMPARE(Msg::texts(MsgKind::Error), QStringList{"楼层不能为空"});
        QVERIFY(frmRoomEdit->DBE_LC->hasFocus());
        typeInto(frmRoomEdit->DBE_LC, "13");
        frmRoomEdit->DBE_FX->setFocus();
        QCOMPARE(Msg::texts(MsgKind::Warning), QStringList{"没有足够高的楼层可供分配！重新输入。"});
    }

    void unitDialogLocksAGeneratedUnit()
    {
        AppFixture app("1", seedPropertyTree);
        TfrmFCBuild* w = generatorOn("1");
        // Unit 1 already has generated rooms, so modify warns and opens the dialog with OK and the
        // range edits disabled.
        w->SB_Modi1Click();
        QCOMPARE(Msg::texts(MsgKind::Warning),
                 QStringList{"该单元房间已生成，不能修改单元信息！\r若想修改，只能是先删除该单元再重新添加。"});
        QVERIFY(!frmUnits->BB_ok->isEnabled());
        QVERIFY(!frmUnits->DBE_JLNum->isEnabled());
        frmUnits->close();
        // A unit without rooms changes its ranges, never its name.
        Msg::clearLog();
        // Unit 2 has no rooms: its dialog opens without a warning, and only the name is locked.
        DM->AT_Units->locate("UnitName", "2");
        w->SB_Modi1Click();
        QVERIFY(Msg::log().isEmpty());
        QVERIFY(!frmUnits->DBE_UnitName->isEnabled());
        typeInto(frmUnits->DBE_JFNum, "4");
        frmUnits->BB_okClick();
        QVERIFY(!frmUnits);
        QCOMPARE(count(app, "SELECT count(*) FROM Units WHERE BuildId = '1' AND UnitName = '2' AND JFNum = 4"), 1);
    }

    void roomDialogChecks_data()
    {
        QTest::addColumn<QStringList>("typed");  // floor, index, number
        QTest::addColumn<QString>("message");
        QTest::addColumn<MsgKind>("kind");
        // Floor 0 is reported as Information rather than Warning, which is why each row carries
        // its message kind.
        QTest::newRow("floor 0") << QStringList{"0", "1", "001"} << "楼层值不能为 0" << MsgKind::Information;
        QTest::newRow("above the building")
            << QStringList{"13", "1", "1301"} << "没有足够高的楼层可供分配！重新输入。" << MsgKind::Warning;
        QTest::newRow("no floor") << QStringList{"", "1", "301"} << "楼层不能为空" << MsgKind::Warning;
        QTest::newRow("no index") << QStringList{"3", "", "301"} << "房间序号不能为空" << MsgKind::Warning;
        QTest::newRow("index not a number") << QStringList{"3", "a", "301"} << "房间序号必须是数字，重新输入。"
                                            << MsgKind::Warning;
        // A single space counts as an empty room number.
        QTest::newRow("no number") << QStringList{"3", "1", " "} << "房间号不能为空" << MsgKind::Warning;
        const QString same = "错误原因可能如下：\r房间号不正确\r楼层重复\r房间序号重复...\r请详细检查。";
        QTest::newRow("same room") << QStringList{"1", "1", "101"} << same << MsgKind::Warning;
        // Room 101 already exists in unit 1, so number 101 is refused even on floor 3, with the
        // same combined message as an exact duplicate.
        QTest::newRow("same number on another floor") << QStringList{"3", "1", "101"} << same << MsgKind::Warning;
        QTest::newRow("top floor") << QStringList{"12", "1", "1201"} << "" << MsgKind::Warning;
    }
    void roomDialogChecks()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        QFETCH(MsgKind, kind);
        AppFixture app("1", seedPropertyTree);
        TfrmFCBuild* w = generatorOn();
        w->SB_Add2Click();
        TfrmRoomEdit* d = frmRoomEdit;
        QCOMPARE(d->DBE_UnitName->text(), QString("1"));
        // The room-type list comes from the seeded types, in their stored order.
        QCOMPARE(d->DBC_HX->items(), (QStringList{"两室一厅", "三室两厅"}));
        typeInto(d->DBE_LC, typed[0]);
        typeInto(d->DBE_FX, typed[1]);
        typeInto(d->DBE_RoomNum, typed[2]);
        d->DBC_HX->setText("两室一厅");
        typeInto(d->DBE_JZm, "88.5");
        d->BB_okClick();
        QCOMPARE(Msg::texts(kind), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(bool(frmRoomEdit), !message.isEmpty());
        if (frmRoomEdit)
            frmRoomEdit->close();
        // Unit 1 of building 1 has six seeded rooms, so an accepted room makes seven.
        QCOMPARE(count(app, "SELECT count(*) FROM Rooms WHERE BuildId = '1' AND RegionID = '1' AND UnitName = '1'"),
                 message.isEmpty() ? 7 : 6);
        if (message.isEmpty())
            QCOMPARE(count(app, "SELECT count(*) FROM Rooms WHERE RoomNum = '1201' AND LCNum = 12 AND FXNum = 1 AND "
                                "HXName = '两室一厅' AND JZm = 88.5 AND UState = 'A'"),
                     1);
    }

    void roomDialogModifiesTheDetailsOnly()
    {
        AppFixture app("1", seedPropertyTree);
        TfrmFCBuild* w = generatorOn();
        // Room 103 is seeded with facilities that the appended text must extend.
        DM->AT_Room->locate("RoomNum", "103");
        w->SB_Modi2Click();
        TfrmRoomEdit* d = frmRoomEdit;
        QVERIFY(!d->DBE_LC->isEnabled() && !d->DBE_FX->isEnabled() && !d->DBE_RoomNum->isEnabled());
        // Each character goes in as a KeyPress carrying text, typed at the end of the memo, so the
        // stored value keeps what was there before.
        d->DBM_SS->moveCursor(QTextCursor::End);
        for (const QChar ch : QString("、燃气")) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(d->DBM_SS, &press);
        }
        d->BB_okClick();
        QVERIFY(!frmRoomEdit);
        // The locked key fields are not rewritten; only the facilities text changes.
        QCOMPARE(app.db().scalar("SELECT SS FROM Rooms WHERE RegionID = '1' AND BuildId = '1' AND RoomNum = '103'")
                     .toString(),
                 QString("电梯、燃气"));
    }

    void buildingCopy()
    {
        AppFixture app("1", [](data::Connection& c) {
            seedPropertyTree(c);
            // Adds unit 2 of building 1 over floors 1 to 3 and indexes 1 to 2, six rooms, so the
            // source building has two units.
            property::generateRooms(c, {{"1", "1", "一号楼"}, "2"}, {1, 3, 1, 2});
        });
        TfrmFCBuild* w = generatorOn();
        // Selects the source building row before the copy dialog is opened from it.
        w->DBG_buidCellClick();
        w->SB_ZDFClick();
        TfrmLouCopy* d = frmLouCopy;
        QCOMPARE(d->windowTitle(), QString("楼宇复制"));
        // The new name is prefilled from the source's name with a prompt suffix, and the id is
        // left empty.
        QCOMPARE(d->E_Name->text(), QString("一号楼请输入"));
        QVERIFY(d->E_ID->text().isEmpty());
        // An id the district has: the dialog stays and nothing is written.
        d->E_ID->setText("2");
        d->E_Name->setText("九号楼");
        d->BB_OkClick();
        QCOMPARE(Msg::texts(MsgKind::Warning), QStringList{"该楼宇编号已存在！重新输入。"});
        QVERIFY(frmLouCopy);
        QVERIFY(d->E_ID->text().isEmpty());
        d->E_ID->setText("9");
        // Two units of six rooms each.
        Msg::clearLog();
        d->BB_OkClick();
        QVERIFY(!frmLouCopy);
        // The copy takes the source's floor count of 12 along with its name and id from the
        // dialog.
        QCOMPARE(count(app, "SELECT count(*) FROM Build WHERE RegionID = '1' AND BuildId = '9' AND BuildName = '九号楼' "
                            "AND Csum = 12"),
                 1);
        QCOMPARE(count(app, "SELECT count(*) FROM Units WHERE RegionId = '1' AND BuildId = '9'"), 2);
        // Copied rooms carry no occupant, so all twelve have a null UserId.
        QCOMPARE(count(app, "SELECT count(*) FROM Rooms WHERE RegionID = '1' AND BuildId = '9' AND UserId IS NULL"), 12);
        // Room details such as area are copied room by room.
        QCOMPARE(count(app, "SELECT count(*) FROM Rooms WHERE BuildId = '9' AND RoomNum = '103' AND JZm = 120.25"), 1);
        // The building grid is re-read, showing the copy as a third building.
        QCOMPARE(DM->AT_Buid->recordCount(), 3);
        // Empty id or name: a warning, and the dialog closes.
        settle();
        w->SB_ZDFClick();
        Msg::clearLog();
        // An empty id or name is refused with a warning, and the dialog still closes.
        frmLouCopy->BB_OkClick();
        QCOMPARE(Msg::texts(MsgKind::Warning), QStringList{"楼宇编号和名称不能为空。"});
        QVERIFY(!frmLouCopy);
    }

    // In each dialog of the generator, Enter in an edit presses 确定 (its
    // default button) and Escape 取消: the unit typed is stored, or dropped.
    void enterPressesOkAndEscapeCancel_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("key");
        for (const char* d : {"building", "unit", "room", "copy"}) {
            QTest::addRow("%s, Enter", d) << QString(d) << int(Qt::Key_Return);
            QTest::addRow("%s, Escape", d) << QString(d) << int(Qt::Key_Escape);
        }
    }
    void enterPressesOkAndEscapeCancel()
    {
        QFETCH(QString, dialog);
        QFETCH(int, key);
        AppFixture app("1", seedPropertyTree);
        TfrmFCBuild* w = generatorOn();
        GeneratorDialog* d = nullptr;
        QLineEdit* typed = nullptr;
        if (dialog == "building") {
            w->SB_AddClick();
            d = frmLouyu;
            typeInto(frmLouyu->DBE_ID, "3");
            typeInto(frmLouyu->DBE_Name, "三号楼");
            // typed ends on the last edit filled in, and the key is sent to that edit.
            typeInto(typed = frmLouyu->DBE_CSum, "6");
        } else if (dialog == "unit") {
            w->SB_Add1Click();
            d = frmUnits;
            const QStringList values{"3", "1", "2", "1", "2"};
            const QList<ui::DBEdit*> edits{frmUnits->DBE_UnitName, frmUnits->DBE_KLNum, frmUnits->DBE_JLNum,
                                           frmUnits->DBE_KFNum, frmUnits->DBE_JFNum};
            for (int i = 0; i < edits.size(); ++i)
                typeInto(typed = edits[i], values[i]);
        } else if (dialog == "room") {
            w->SB_Add2Click();
            d = frmRoomEdit;
            typeInto(frmRoomEdit->DBE_LC, "12");
            typeInto(frmRoomEdit->DBE_FX, "1");
            typeInto(typed = frmRoomEdit->DBE_RoomNum, "1201");
        } else {
            w->DBG_buidCellClick();
            w->SB_ZDFClick();
            d = frmLouCopy;
            frmLouCopy->E_ID->setText("9");
            typed = frmLouCopy->E_Name;
            typed->setText("九号楼");
        }
        // Every generator dialog exposes its default and cancel buttons through GeneratorDialog.
        QVERIFY(d && d->defaultButton() && d->cancelButton());
        QSignalSpy ok(d->defaultButton(), &QAbstractButton::clicked);
        QSignalSpy cancel(d->cancelButton(), &QAbstractButton::clicked);
        // The key must reach the buttons: Enter clicks only the default button and Escape only the
        // cancel button.
        QTest::keyClick(typed, Qt::Key(key));
        QCOMPARE(ok.size(), key == Qt::Key_Return ? 1 : 0);
        QCOMPARE(cancel.size(), key == Qt::Key_Escape ? 1 : 0);
        settle();
        // Either key closes the dialog, and none of the four dialogs is left open.
        QVERIFY(!frmLouyu && !frmUnits && !frmRoomEdit && !frmLouCopy);
        QVERIFY2(Msg::log().isEmpty(), qPrintable(Msg::log().value(0).text));
        // Each dialog writes to a different table; ids 3 and 9, unit 3 and room 1201 are absent
        // before the test, so any row found means the dialog stored its input.
        const int stored = count(app, "SELECT count(*) FROM Build WHERE BuildId IN ('3', '9')")
                           + count(app, "SELECT count(*) FROM Units WHERE UnitName = '3'")
                           + count(app, "SELECT count(*) FROM Rooms WHERE RoomNum = '1201'");
        QCOMPARE(stored > 0, key == Qt::Key_Return);
    }

    // A dialog works from what its opener tells it, with no generator open,
    // and reports back by signal: the tree changed, and it went.
    void aDialogNeedsOnlyWhatItIsTold()
    {
        AppFixture app("1", [](data::Connection& c) {
            seedPropertyTree(c);
            property::generateRooms(c, {{"1", "1", "一号楼"}, "2"}, {1, 3, 1, 2});
        });
        int changed = 0, gone = 0;
        // Opens the copy dialog with no parent and no generator; the setup callback gives it the
        // source building and the floor count to record.
        ui::openChildForm(frmLouCopy, nullptr, [&](TfrmLouCopy& d) {
            d.setSource({"1", "1", "一号楼"}, "7");
            // Counts the signals instead of checking a generator, since none is open.
            connect(&d, &TfrmLouCopy::treeChanged, [&] { ++changed; });
            connect(&d, &GeneratorDialog::done, [&] { ++gone; });
        });
        TfrmLouCopy* d = frmLouCopy;
        QVERIFY(d);
        QCOMPARE(d->E_reg->text(), QString("1"));
        QCOMPARE(d->E_Name->text(), QString("一号楼请输入"));
        d->E_ID->setText("9");
        d->E_Name->setText("九号楼");
        d->BB_OkClick();
        // One accepted copy sends treeChanged once and done once.
        QCOMPARE(changed, 1);
        QCOMPARE(gone, 1);
        QVERIFY(!frmLouCopy);
        // The copy records the floor count it was given, 7, not the source building's own count.
        QCOMPARE(count(app, "SELECT count(*) FROM Build WHERE BuildId = '9' AND Csum = 7"), 1);
        QCOMPARE(count(app, "SELECT count(*) FROM Rooms WHERE BuildId = '9'"), 12);
    }
};

WYGL_TEST(TestGeneratorDialogs)
#include "tst_GeneratorDialogs.moc"
