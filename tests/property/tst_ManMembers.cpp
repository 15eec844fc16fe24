// The owner window's household members, birth dates and pictures.

#include "platform/data/Error.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBImage.h"
#include "platform/ui/DBMaskDateEdit.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Msg.h"
#include "property/OwnerFixture.h"
#include "support/AppFixture.h"
#include "support/TestMain.h"

#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>

using testsupport::AppFixture;
using testsupport::openBuilding;
using testsupport::openMan;
using testsupport::seedOwners;
using testsupport::typeInto;
using ui::Msg;
using ui::MsgKind;

namespace {

// Save shows one warning covering all three blank-field causes, so the tests compare the whole
// text, line breaks included.
const QString kMemberMissing =
    QStringLiteral("错误原因可能是以下各项：\r\n   业主编号为空\r\n   成员编号为空\r\n   成员姓名为空\r请核对各项！");
// Raised both when the member id edit is left and at Save, for an id already used by a member of
// the same owner.
const QString kMemberIdInUse = QStringLiteral("该成员编号已存在！重新输入。");

// Reads one value from the fixture's database as a number, so checks look at what reached the
// tables and not at what the window shows.
int count(AppFixture& app, const QString& sql)
{
    return app.db().scalar(sql).toInt();
}

// The text counterpart of count, used to read back a single stored column.
QString text(AppFixture& app, const QString& sql)
{
    return app.db().scalar(sql).toString();
}

// Loading the building leaves the first seeded owner, D01-B2-001, current before the member tab is
// shown.
TfrmMan* onMemberPage()
{
    TfrmMan* w = openMan();
    openBuilding(w);
    w->PageControl1->setCurrentWidget(w->TS_member);
    return w;
}

}  // namespace

// Drives the owner window's member tab, birth-date field and picture tab, each test against a
// fresh AppFixture database. The picture files in m_dir are made once in initTestCase and shared
// by every test.
class TestManMembers : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Only builds a path; the data rows also ask for files that are never created.
    QString picture(const QString& name)
    {
        return m_dir.filePath(name);
    }

private slots:
    // Runs once before all tests: a real 60x40 bitmap and a .jpg whose bytes are not an image, so
    // the picture tests can tell a readable file from one that only carries a picture extension.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QImage img(60, 40, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        QVERIFY(img.save(picture("face.bmp")));
        QFile junk(picture("junk.jpg"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a picture");
    }

    void membersOnlyForAnOwnerWithARoom()
    {
        AppFixture app("1", seedOwners);
        TfrmMan* w = onMemberPage();
        QVERIFY(w->SB_Add->isEnabled());
        QVERIFY(w->DBE_MName->isEnabled());
        QCOMPARE(w->DBE_MOwnerId->text(), QString("D01-B2-001"));
        w->TB_NextClick();  // 李四 has no room
        QVERIFY(!w->SB_Add->isEnabled());
        QVERIFY(!w->DBE_MName->isEnabled());
        QCOMPARE(w->DBE_MOwnerId->text(), QString("D01-B2-002"));
        w->SB_AddClick();
        // Calling the handler directly goes around the disabled button, so this shows the handler
        // itself adds nothing for an owner without a room.
        QCOMPARE(DM->AT_Member->state(), data::DataSetState::Browse);
        QCOMPARE(DM->AT_Member->recordCount(), 0);
    }

    // Member ids are unique per owner: the first owner's m1 clashes, while m9, inserted here for
    // the second owner, is accepted for the first.
    void addingAMember()
    {
        AppFixture app("1", seedOwners);
        app.db().exec("INSERT INTO Member (memberID, OwnerId, mbName) VALUES ('m9', 'D01-B2-002', '李小四')");
        TfrmMan* w = onMemberPage();
        w->SB_AddClick();
        QCOMPARE(DM->AT_Member->state(), data::DataSetState::Insert);
        QCOMPARE(w->DBE_MOwnerId->text(), QString("D01-B2-001"));
        QVERIFY(w->SB_Save->isEnabled());
        QVERIFY(!w->SB_Add->isEnabled());
        // Blank id and name: the warning appears and the row stays in Insert, so the user can go
        // on typing.
        w->SB_SaveClick();
        QCOMPARE(Msg::texts(MsgKind::Warning), QStringList{kMemberMissing});
        QCOMPARE(DM->AT_Member->state(), data::DataSetState::Insert);

        // An id of the same owner's member, on leaving the edit and at Save.
        Msg::clearLog();
        typeInto(w->DBE_MemberId, "m1");
        // Leaving the id edit checks at once and clears the duplicate, so it cannot stay in the
        // field.
        w->DBE_MemberIdExit();
        QCOMPARE(Msg::texts(MsgKind::Warning), QStringList{kMemberIdInUse});
        QVERIFY(w->DBE_MemberId->text().isEmpty());
        Msg::clearLog();
        typeInto(w->DBE_MName, "张小四");
        typeInto(w->DBE_MemberId, "m1");
        // Save repeats the check because an id can be retyped without the edit being left; the
        // count stays at 1 since nothing was posted.
        w->SB_SaveClick();
        QCOMPARE(Msg::texts(MsgKind::Warning), QStringList{kMemberIdInUse});
        QCOMPARE(count(app, "SELECT count(*) FROM Member WHERE OwnerId = 'D01-B2-001'"), 1);

        // Another owner's member may have the same id.
        Msg::clearLog();
        typeInto(w->DBE_MemberId, "m9");
        w->SB_SaveClick();
        // An empty log means no message of any kind, warning or error.
        QVERIFY(Msg::log().isEmpty());
        QCOMPARE(text(app, "SELECT mbName FROM Member WHERE memberID = 'm9' AND OwnerId = 'D01-B2-001'"),
                 QString("张小四"));
        // After the save the page is back to browsing: Add on, the name edit locked, and the
        // member list shows two rows, the seeded m1 and the new m9, but not the second owner's m9.
        QVERIFY(w->SB_Add->isEnabled());
        QVERIFY(!w->DBE_MName->isEnabled());
        QCOMPARE(DM->AT_Member->recordCount(), 2);
    }

    void aNewOwnersMembersAreItsOwn()
    {
        AppFixture app("1", seedOwners);
        TfrmMan* w = openMan();
        openBuilding(w);
        w->TB_AddClick();
        typeInto(w->DBE_OwnerId, "D01-B2-011");
        typeInto(w->DBE_OwnerName, "王五");
        testsupport::choose(w->DBLC_UnitNum, "1");
        testsupport::choose(w->DBLC_RoomNum, "102");
        typeInto(w->DBE_Phone, "025-84561234");
        w->TB_SaveClick();
        QCOMPARE(text(app, "SELECT Phone FROM Owner WHERE ownerId = 'D01-B2-011'"), QString("025-84561234"));
        // The window stays on the owner saved: its row, its room.
        QCOMPARE(w->DBE_OwnerId->text(), QString("D01-B2-011"));
        // Row 2 is the third grid row, after the two seeded owners.
        QCOMPARE(w->DBGrid1->currentIndex().row(), 2);
        QCOMPARE(w->DBLC_UnitNum1->count(), 1);
        w->PageControl1->setCurrentWidget(w->TS_member);
        w->SB_AddClick();
        typeInto(w->DBE_MemberId, "m1");
        typeInto(w->DBE_MName, "孙小华");
        // A telephone keeps its leading 0; words are refused by the field's name.
        typeInto(w->DBE_MPhone, "内线 8001");
        // guarded returns false when the call ended in an error; the message names the field's
        // caption, and no member row is written.
        QVERIFY(!ui::guarded([&] { w->SB_SaveClick(); }));
        QCOMPARE(Msg::texts(MsgKind::Error),
                 QStringList{"“内线 8001”不是字段“联系电话”能保存的电话号码：只能填写数字、空格和 + - ( )。"});
        QCOMPARE(count(app, "SELECT count(*) FROM Member WHERE mbName = '孙小华'"), 0);
        Msg::clearLog();
        // Stored exactly as typed, leading zero included, which the concatenated read-back below
        // checks together with the new owner's id.
        typeInto(w->DBE_MPhone, "02584561234");
        w->SB_SaveClick();
        QVERIFY(Msg::log().isEmpty());
        QCOMPARE(text(app, "SELECT OwnerId || '/' || Phone FROM Member WHERE mbName = '孙小华'"),
                 QString("D01-B2-011/02584561234"));
    }

    void modifyingAndDeletingAMember()
    {
        AppFixture app("1", seedOwners);
        app.db().exec("INSERT INTO Member (memberID, OwnerId, mbName) VALUES ('m2', 'D01-B2-001', '张小五')");
        TfrmMan* w = onMemberPage();
        // Entering the member grid is what enables Modify for the current member, m1.
        w->DBGrid2ColEnter();
        QVERIFY(w->SB_Modi->isEnabled());
        // Its own id is no duplicate.
        w->SB_ModiClick();
        typeInto(w->DBE_MemberId, "m1");
        typeInto(w->DBE_MName, "张小三三");
        w->SB_SaveClick();
        QVERIFY(Msg::log().isEmpty());
        QCOMPARE(text(app, "SELECT mbName FROM Member WHERE memberID = 'm1'"), QString("张小三三"));
        // A sibling's id is.
        w->SB_ModiClick();
        typeInto(w->DBE_MemberId, "m2");
        w->SB_SaveClick();
        QCOMPARE(Msg::texts(MsgKind::Warning), QStringList{kMemberIdInUse});
        // Cancel drops the refused edit, so m1 still exists once.
        w->SB_CancelClick();
        QCOMPARE(count(app, "SELECT count(*) FROM Member WHERE memberID = 'm1'"), 1);

        Msg::clearLog();
        // A queued false answers the next confirmation with No and both rows remain; the queued
        // true lets the second Delete remove the current row, m1, leaving only m2.
        Msg::queueAnswer(false);
        w->SB_DeleteClick();
        QCOMPARE(Msg::texts(MsgKind::Confirm), QStringList{"确实要删除该条记录吗？"});
        QCOMPARE(count(app, "SELECT count(*) FROM Member"), 2);
        Msg::queueAnswer(true);
        w->SB_DeleteClick();
        QCOMPARE(count(app, "SELECT count(*) FROM Member"), 1);
        QCOMPARE(text(app, "SELECT memberID FROM Member"), QString("m2"));
    }

    // typed goes through the date mask as digits; stored is Birth afterwards. A refused date
    // leaves the 1960-01-01 the test writes first, e.g. 19700230 has no 30 February.
    void birthDates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a real date") << "19700308" << "1970-03-08" << false;
        // Blank may end up as NULL or as ''; the read-back uses coalesce so both compare as ''.
        QTest::newRow("blank is accepted") << "" << "" << false;
        QTest::newRow("month 13 is never stored") << "19701308" << "1960-01-01" << true;
        QTest::newRow("30 February is never stored") << "19700230" << "1960-01-01" << true;
    }
    void birthDates()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        AppFixture app("1", seedOwners);
        // Every owner gets a known date so a refused save shows up as an unchanged value.
        app.db().exec("UPDATE Owner SET Birth = '1960-01-01'");
        TfrmMan* w = openMan();
        openBuilding(w);
        w->TB_ModiClick();
        typeInto(w->DBE_Birth, typed);
        // A refused date reaches the error box with the date error.
        QString error;
        // Called unguarded, so the date error arrives as a data::Error whose message is compared
        // directly, and the error box writes nothing to the Msg log.
        try {
            w->TB_SaveClick();
        } catch (const data::Error& e) {
            error = e.message();
        }
        QCOMPARE(error, refused ? data::dateErrorText() : QString());
        QCOMPARE(text(app, "SELECT coalesce(Birth, '') FROM Owner WHERE ownerId = 'D01-B2-001'"), stored);
        QVERIFY(Msg::log().isEmpty());
    }

    // Pic holds a path. Only a path to a readable image shows the picture; "A", null, empty, a
    // missing file and a non-image file all show the no-picture label, and none of them logs a
    // message.
    void pictures_data()
    {
        QTest::addColumn<QVariant>("pic");
        QTest::addColumn<bool>("shown");
        QTest::newRow("\"A\"") << QVariant("A") << false;
        QTest::newRow("null") << QVariant() << false;
        QTest::newRow("empty") << QVariant("") << false;
        QTest::newRow("missing file") << QVariant(picture("gone.jpg")) << false;
        QTest::newRow("not a picture") << QVariant(picture("junk.jpg")) << false;
        QTest::newRow("a picture") << QVariant(picture("face.bmp")) << true;
    }
    void pictures()
    {
        QFETCH(QVariant, pic);
        QFETCH(bool, shown);
        AppFixture app("1", seedOwners);
        app.db().exec("UPDATE Owner SET Pic = ? WHERE ownerId = 'D01-B2-001'", {pic});
        TfrmMan* w = openMan();
        openBuilding(w);
        // The grid click loads the current owner's picture into Img and the label.
        w->DBGrid1CellClick();
        // Visibility, a loaded picture and an empty label must all agree with the row's
        // expectation.
        QCOMPARE(!w->Img->isHidden(), shown);
        QCOMPARE(w->Img->hasPicture(), shown);
        QCOMPARE(w->lblImg->text(), shown ? QString() : QString("无图片资料"));
        QVERIFY(Msg::log().isEmpty());
    }

    void importingAPictureForTheOwnerShown()
    {
        AppFixture app("1", seedOwners);
        TfrmMan* w = openMan();
        openBuilding(w);
        w->DBGrid1CellClick();
        Msg::queueFileName(picture("face.bmp"));
        w->SB_ImgInClick();
        // The file dialog is recorded in the log, so its filter string can be checked as passed.
        QCOMPARE(Msg::log().last().kind, MsgKind::OpenFile);
        QCOMPARE(Msg::log().last().text,
                 QString("所有图片(*.jpg;*.jpeg;*.bmp;*.ico)|*.jpg;*.jpeg;*.bmp;*.ico|JPEG 图像(*.jpg)|*.jpg|JPEG 图像"
                         "(*.jpeg)|*.jpeg|BMP 位图(*.bmp)|*.bmp|图标(*.ico)|*.ico"));
        QVERIFY(w->SB_ImgOut->isEnabled());
        QVERIFY(w->Img->hasPicture());
        // Another owner is shown before the save: the path is not theirs.
        w->TB_NextClick();
        QVERIFY(!w->SB_ImgOut->isEnabled());
        w->SB_ImgOutClick();
        QCOMPARE(count(app, "SELECT count(*) FROM Owner WHERE Pic IS NOT NULL"), 0);
        QCOMPARE(w->lblImg->text(), QString("无图片资料"));

        // Back on the first owner, import and store: Pic holds the file's path, the store and
        // owner Save buttons are off again, and the pending import is cleared.
        w->TB_FirstClick();
        Msg::queueFileName(picture("face.bmp"));
        w->SB_ImgInClick();
        w->SB_ImgOutClick();
        QCOMPARE(text(app, "SELECT Pic FROM Owner WHERE ownerId = 'D01-B2-001'"), picture("face.bmp"));
        QCOMPARE(count(app, "SELECT count(*) FROM Owner WHERE Pic IS NOT NULL"), 1);
        QVERIFY(!w->SB_ImgOut->isEnabled());
        QVERIFY(!w->TB_Save->isEnabled());
        QVERIFY(w->importedPicture().isEmpty());

        // A fixed window size keeps the screenshot of the picture tab comparable between runs.
        mdiForm->resize(1100, 760);
        mdiForm->show();
        w->PageControl1->setCurrentWidget(w->TS_Pic);
        QVERIFY(!testsupport::saveScreenshot(mdiForm, "owner-picture").isEmpty());
    }
};

WYGL_TEST(TestManMembers)
#include "tst_ManMembers.moc"
