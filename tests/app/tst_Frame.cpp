/*
 * Tests the property office's main frame (mdiForm) and its navigation window TfrmMain1. Each
 * module button installs that module's menu bar and shows exactly one tool bar. Openers open one
 * child window per class and refuse a browse-only user. Back and jump close the child windows and
 * drop unsaved edits. Every exit ends the program, and the status bar follows the level and the
 * clock. The later tests use everyWindow to open each registered window in turn, checking grid
 * headers, Enter and Escape, tab order, clicks on locked fields, delete confirmations and refusal
 * texts. Each test builds an AppFixture before touching mdiForm or DM.
 */
#include "app/Login.h"
#include "app/Main.h"
#include "app/Main1.h"
#include "app/Openers.h"
#include "platform/data/DataSet.h"
#include "platform/data/SchemaCatalog.h"
#include "platform/ui/ControlLabel.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/Msg.h"
#include "platform/ui/OpenChildForm.h"
#include "support/AppFixture.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QLabel>
#include <QRegularExpression>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QTimerEvent>
#include <QToolBar>
#include <QToolButton>

using testsupport::AppFixture;
using ui::Msg;
using ui::MsgKind;

namespace {

// A window for the frame tests: counts its creation handler and whether the
// program's variable already referred to it then.
class TfrmProbe;
// Passed by reference to ui::openChildForm by the registered opener, so it points at the open
// probe. The tests expect it to be null again once that window has been deleted.
TfrmProbe* frmProbe = nullptr;
// Counts formCreate calls; init() resets it because it outlives each test.
int probeCreated = 0;
// Records whether openChildForm had already assigned frmProbe when formCreate ran.
bool variableSetBeforeCreate = false;
class TfrmProbe : public ui::Form {
public:
    // As an MDI child it opens inside the frame's MDI area, which is where the tests look for its
    // sub-window.
    explicit TfrmProbe(QWidget* parent = nullptr) : ui::Form(parent) { setMdiChild(true); }

protected:
    void formCreate() override
    {
        ++probeCreated;
        // True only if the variable was assigned before the creation handler ran, not after
        // construction finished.
        variableSetBeforeCreate = frmProbe == this;
    }
};

// Writes one line per action, indented two spaces per depth: "-" for a separator, the text in
// brackets for a hidden action, then any submenu one level deeper. For example, visible "A" with a
// hidden child "B" gives "A" and "  [B]".
void dumpMenu(const QList<QAction*>& actions, int depth, QStringList& out)
{
    for (QAction* a : actions) {
        const QString pad(depth * 2, u' ');
        if (a->isSeparator()) {
            out << pad + "-";
            continue;
        }
        QString line = pad + (a->isVisible() ? a->text() : "[" + a->text() + "]");
        out << line;
        if (a->menu())
            dumpMenu(a->menu()->actions(), depth + 1, out);
    }
}

// Joins the lines with newlines, the form that kJump, kOwnMenus and the expected menu text use.
QString dump(QMenuBar* bar)
{
    QStringList out;
    dumpMenu(bar->actions(), 0, out);
    return out.join('\n');
}

// Separators become "|" and the tool button's own text is preferred over the action's, since the
// button is what the user sees; entries are joined by single spaces.
QString toolDump(QToolBar* bar)
{
    QStringList out;
    for (QAction* a : bar->actions()) {
        if (a->isSeparator()) {
            out << "|";
            continue;
        }
        auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a));
        out << (b ? b->text() : a->text());
    }
    return out.join(' ');
}

// The jump entries at depth one, appended under each module's jump menu.
const QString kJump = "  房产管理\n  业主管理\n  收费管理\n  人员管理\n  文件管理\n  库存管理\n  设备管理\n  事务管理\n"
                      "  安全保洁\n  数据管理\n  系统管理";
const QString kClose = "关闭(&C)\n  返回\n  -\n  退出(&E)";
const QString kWindow = "窗口(&W)\n  层叠窗口(&C)\n  水平平铺\n  垂直平铺\n  -\n  最小化所有窗口";

// The modules' own menus, as the office's menu layout gives them.
const QStringList kOwnMenus = {
    "房产信息\n  小区信息\n  楼宇信息\n  -\n  房产资源生成",
    "业主信息\n  业主登记",
    "收费管理\n  生成收费表\n  码表登记\n  应收款管理\n  收款管理\n辅助信息\n  收费标准\n  项目设置\n  财务收费设置\n"
    "综合报表\n  财务报表\n    应收款\n    已收款\n    综合类\n      空房管理费清单\n      分项费用回收月统计表\n"
    "      月收费汇总表\n  房产资源\n  企业上报",
    "员工管理\n  员工信息\n  员工奖罚记录",
    "文件管理\n  收文管理\n  发文管理\n  -\n  合同管理",
    "物品管理\n  入库登记\n  出库登记\n库存信息\n  库存查询\n  出入库查询",
    "人员工具\n  常用工具\n  工程人员\n设备备件\n  设备明细\n  备件明细\n工作记录\n  设备维修记录\n  设备保养记录",
    "客户服务\n  投诉\n普通事务\n  计划\n  -\n  培训\n  活动\n  会议\n  -\n  工程\n辅助信息\n  工程类别\n  -\n"
    "  会议类别\n  活动类别\n  培训类别",
    "保安管理\n  保安用品\n  保安人员\n  -\n  岗位设置\n  人员派工\n  -\n  巡检记录\n  突发事件\n  [访客出入登记]\n"
    "  [物品出入登记]\n环卫管理\n  环卫用品\n  环卫人员\n  -\n  环卫区划分\n  人员派工\n  -\n  保洁记录\n消防管理\n"
    "  消防设施\n  检查记录\n车辆管理\n  车辆登记\n  车位登记\n  [车位使用情况]",
    "数据维护\n  常规数据\n    学历维护\n    职称维护\n    政治面貌\n    证件类型\n    民族\n    家庭关系\n  专用数据\n"
    "    房产业主信息\n      户型类别\n      使用类别\n    [收费信息]\n      费用类别\n      计费公式\n      参数表\n"
    "    文件信息\n      文件类型\n    物资信息\n      物资类别\n      [品名表]\n    设备信息\n      系统类别\n"
    "      设备类别\n  -\n  数据总清\n  -\n  数据备份\n  数据恢复",
    "系统设置\n  用户设置\n  公司信息",
};

// One line per module, indexed like kCaptions and kOwnMenus; "|" stands where toolDump finds a
// separator.
const QStringList kToolBars = {
    "小区 楼宇 资源 退出",         "业主 退出",         "生成 码表 记费 应收 收款 | 标准 设置 退出",
    "员工 奖惩 退出",               "收文 发文 合同 退出", "入库 出库 查询 退出",
    "设备 备件 维修 保养 退出",     "投诉 计划 培训 会议 工程 退出", "巡检 保洁 车位 退出",
    "数据备份 数据恢复 退出",       "用户 公司 退出",
};

// The title suffix the frame shows for each module, by module index.
const QStringList kCaptions = {"房产管理", "业主管理", "收费管理", "人员管理", "文件管理", "库存管理",
                               "设备管理", "事务管理", "安全保洁", "数据管理", "系统管理"};

// Opens every window the frame opens, one at a time, and shows each to
// `look`; a window that runs a dialog of its own on opening is answered Cancel.
void everyWindow(const std::function<void(const OpenerDef&)>& look)
{
    // While the loop runs, this timer checks every 20 ms for a modal run and ends it with Cancel;
    // otherwise a window that opens a dialog while being created would block runOpener forever.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (ui::isRunningModal(w))
                ui::endModal(w, ui::mrCancel);
    });
    closer.start(20);
    // Windows whose class is not registered are skipped, so the sweep covers only windows that can
    // actually open.
    for (const OpenerDef& o : openerTable()) {
        if (!windowRegistered(QString::fromLatin1(o.windowClass)))
            continue;
        runOpener(o, mdiForm);
        look(o);
        // Closing the sub-windows and flushing deferred deletes lets each window start from an
        // empty MDI area with its pointer variable cleared.
        mdiForm->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The program's windows on the screen: the frame's children and the dialogs.
QList<ui::Form*> shownForms()
{
    // Collects visible top-level forms plus their visible Form descendants, so MDI children of the
    // frame are included; each form appears once.
    QList<ui::Form*> out;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        if (auto* f = qobject_cast<ui::Form*>(top))
            out << f;
        for (ui::Form* f : top->findChildren<ui::Form*>())
            if (f->isVisible() && !out.contains(f))
                out << f;
    }
    return out;
}

// The dataset in edit state (a new row when it has none); false when it
// cannot be edited.
bool startEditing(data::DataSet* ds)
{
    // An empty dataset gets a new row, otherwise the current row is edited. The call runs inside
    // ui::guarded because either step may be refused.
    if (!ds->isEditing())
        ui::guarded([ds] { ds->isEmpty() ? ds->append() : ds->edit(); });
    // Clears messages the edit attempt produced, so a later check sees only the refusal it
    // provokes.
    Msg::clearLog();
    return ds->isEditing();
}

}  // namespace

class TestFrame : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The probe counters are file-level globals, so they are reset before every test.
        probeCreated = 0;
        variableSetBeforeCreate = false;
    }

    void everyModuleInstallsItsMenuAndToolBar()
    {
        AppFixture app("1");
        TfrmMain1 nav;
        // For each of the 11 modules, the click must set the frame's title and install that
        // module's menu bar.
        for (int m = 0; m < 11; ++m) {
            nav.moduleButton(m)->click();
            QCOMPARE(mdiForm->windowTitle(), "  物业管理系统-[" + kCaptions[m] + "]");
            QCOMPARE(mdiForm->installedMenuBar(), mdiForm->moduleMenuBar(m));
            int visible = 0;
            // Counts the visible tool bars across all modules; any number other than one means a
            // previous module's bar stayed shown.
            for (int t = 0; t < 11; ++t)
                visible += mdiForm->moduleToolBar(t)->isVisible();
            QCOMPARE(visible, 1);
            QVERIFY(mdiForm->moduleToolBar(m)->isVisible());
            QVERIFY(mdiForm->isVisible());
            QCOMPARE(toolDump(mdiForm->moduleToolBar(m)), kToolBars[m]);

            QString fixed;
            // Modules 0 to 3 each have their own variant of the fixed menus; from module 4 on the
            // close menu and an accelerated jump menu are shared. For module 3 the expected jump
            // list has one entry replaced by the text given, at a deeper indent.
            if (m == 0)
                fixed = "跳转(&Z)\n  返回\n  -\n  退出(&E)\n" + kJump;
            else if (m == 1)
                fixed = "关闭(&C)\n  -\n  退出(&E)\n跳转(&Z)\n" + kJump;
            else if (m == 2)
                fixed = kClose + "\n跳转\n" + kJump;
            else if (m == 3)
                fixed = kClose + "\n跳转(&Z)\n" + QString(kJump).replace("  事务管理", "    事物管理");
            else
                fixed = kClose + "\n跳转(&Z)\n" + kJump;
            // The full expected bar is the fixed menus, the window menu, the module's own menus
            // and help, with the "||" lines where dump writes them.
            const QString expected = fixed + "\n" + kWindow + "\n||\n" + kOwnMenus[m] + "\n||\n帮助(&H)";
            QCOMPARE(dump(mdiForm->moduleMenuBar(m)), expected);
        }
        // Pressing a module twice still leaves one tool bar shown.
        nav.moduleButton(2)->click();
        // The second click on the same module must not show a second bar.
        nav.moduleButton(2)->click();
        int visible = 0;
        for (int t = 0; t < 11; ++t)
            visible += mdiForm->moduleToolBar(t)->isVisible();
        QCOMPARE(visible, 1);
        testsupport::saveScreenshot(mdiForm, "frame-fee-module");
    }

    void openersOfUnbuiltWindowsAreDisabled()
    {
        AppFixture app;
        // The file's openers and its TB_SK button are enabled exactly when TfrmSk is registered.
        const bool built = windowRegistered("TfrmSk");
        for (QAction* a : mdiForm->openerActions("Skgl"))
            QCOMPARE(a->isEnabled(), built);
        QCOMPARE(mdiForm->toolButton("TB_SK")->isEnabled(), built);
        // Eleven fee openers refuse a browse-only user.
        int refused = 0;
        // Counts the rows flagged as refused for level 2 across the whole opener table.
        for (const OpenerDef& o : openerTable())
            refused += o.refusedForLevel2;
        QCOMPARE(refused, 11);
    }

    void openerOpensOneWindowPerClass()
    {
        AppFixture app("1");
        // Registers an opener that makes the probe through openChildForm, the same way the
        // program's windows open.
        registerWindow("TfrmProbe", [](QWidget* frame) { ui::openChildForm(frmProbe, frame); });
        // With this row flagged true, a level-2 user is refused later in the test.
        const OpenerDef row{"Probe", "", "TfrmProbe", true};
        runOpener(row, mdiForm);
        QVERIFY(frmProbe);
        QVERIFY(variableSetBeforeCreate);
        QCOMPARE(mdiForm->ModuleKey, QString("Probe"));
        // The second run must restore the minimized window instead of making another, so
        // probeCreated stays 1 and only one sub-window exists.
        frmProbe->mdiSubWindow()->showMinimized();
        runOpener(row, mdiForm);
        QCOMPARE(probeCreated, 1);
        QVERIFY(!frmProbe->mdiSubWindow()->isMinimized());
        QCOMPARE(mdiForm->mdiArea()->subWindowList().size(), 1);

        // A browse-only user is refused, and ModuleKey changes all the same.
        app.setLevel("2");
        // Starts from a different key so the test can show the refused run still sets it.
        mdiForm->ModuleKey = "Other";
        frmProbe->close();
        // Flushing the deferred delete is what clears frmProbe, so the later refusal can be seen
        // not to create the window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmProbe);
        runOpener(row, mdiForm);
        QCOMPARE(Msg::texts(MsgKind::Warning), QStringList{"用户权限不足，无法进行该操作！"});
        QVERIFY(!frmProbe);
        QCOMPARE(mdiForm->ModuleKey, QString("Probe"));
        // The staff rows set EmpKind too.
        runOpener(*findOpener("BoanEmp/工程"), mdiForm);
        QCOMPARE(mdiForm->EmpKind, QString("工程"));
        QCOMPARE(mdiForm->ModuleKey, QString("BoanEmp"));
    }

    void backAndJumpFreeTheWindowsAndDropPendingEdits()
    {
        AppFixture app("1", [](data::Connection& c) {
            c.exec("INSERT INTO Region (RegionId, RegionName) VALUES ('1', '一区')");
        });
        registerWindow("TfrmProbe", [](QWidget* frame) { ui::openChildForm(frmProbe, frame); });
        TfrmMain1 nav;
        nav.moduleButton(0)->click();
        runOpener(OpenerDef{"Probe", "", "TfrmProbe", false}, mdiForm);
        // Leaves an unposted change in the edit buffer, which back must cancel instead of save.
        DM->AT_Region->edit();
        DM->AT_Region->fieldByName("RegionName")->setAsString("半截");
        // Back closes the child windows and hides the frame. The dataset returns to Browse and the
        // database still holds the original name.
        mdiForm->mnuBack2Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmProbe);
        QVERIFY(!mdiForm->isVisible());
        QCOMPARE(DM->AT_Region->state(), data::DataSetState::Browse);
        QCOMPARE(app.db().scalar("SELECT RegionName FROM Region").toString(), QString("一区"));

        // 跳转 to the module already shown still closes its windows.
        nav.moduleButton(0)->click();
        runOpener(OpenerDef{"Probe", "", "TfrmProbe", false}, mdiForm);
        // Jumping to the module already shown still closes its windows; the frame stays visible
        // with that module's title.
        mdiForm->jumpTo(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmProbe);
        QVERIFY(mdiForm->isVisible());
        QCOMPARE(mdiForm->windowTitle(), QString("  物业管理系统-[房产管理]"));
    }

    void exitsEndTheProgram()
    {
        AppFixture app;
        TfrmMain1 nav;
        nav.moduleButton(4)->click();
        // Exit is checked in three ways: the module tool bar's exit button, the navigation
        // window's SP_Exit, and closing the frame. resetTermination between them keeps each check
        // independent of the one before.
        mdiForm->toolButton("TB_Accept");  // present on the file tool bar
        auto* exit = mdiForm->moduleToolBar(4)->findChild<QToolButton*>("TB_Exit");
        QVERIFY(exit);
        exit->click();
        QVERIFY(ui::terminated());
        ui::resetTermination();
        nav.SP_Exit->click();
        QVERIFY(ui::terminated());
        ui::resetTermination();
        mdiForm->close();
        QVERIFY(ui::terminated());
    }

    void statusBar()
    {
        AppFixture app;
        // The clock is replaced so the status text is fixed. It is a static shared by every
        // TfrmMain1, which is why the end of the test restores it.
        TfrmMain1::clock() = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7)); };
        TfrmMain1 nav;
        const QStringList texts = {"你的身份为超级管理员", "当前用户可以对数据进行任何操作", "你只能进行数据的浏览查询"};
        // Levels 0, 1 and 2 each map to their own text in panel 0 when a module is entered.
        for (int level = 0; level < 3; ++level) {
            app.setLevel(QString::number(level));
            nav.moduleButton(2)->click();
            QCOMPARE(mdiForm->panelText(0), texts[level]);
        }
        // Another level leaves the text as it was.
        app.setLevel("5");
        nav.moduleButton(2)->click();
        QCOMPARE(mdiForm->panelText(0), texts[2]);
        QCOMPARE(mdiForm->panelText(1), QString("当前日期：2024-03-05    时间：09:07"));
        // Kept current by the clock as each minute begins.
        TfrmMain1::clock() = [] { return QDateTime(QDate(2024, 3, 6), QTime(0, 1)); };
        // The status timer must be running and fire at most just over a minute apart.
        QVERIFY(nav.StatusClock->isActive() && nav.StatusClock->interval() <= 60100);
        // Delivering the timer's own event runs the tick at once instead of waiting a minute. Only
        // the date and time panel changes; the level text stays.
        QTimerEvent minute(nav.StatusClock->timerId());
        QCoreApplication::sendEvent(nav.StatusClock, &minute);
        QCOMPARE(mdiForm->panelText(1), QString("当前日期：2024-03-06    时间：00:01"));
        QCOMPARE(mdiForm->panelText(0), texts[2]);
        TfrmMain1::clock() = [] { return QDateTime::currentDateTime(); };
    }

    void aboutWindowClosesItself()
    {
        AppFixture app;
        TfrmMain1 nav;
        // Each press makes its own about window as a child of the navigation window, so two
        // presses give two windows.
        nav.SP_EmailClick();
        nav.SP_EmailClick();
        auto abouts = nav.findChildren<TfrmAbout*>();
        QCOMPARE(abouts.size(), 2);
        QPointer<TfrmAbout> first = abouts[0];
        // OK on the first window deletes it after the deferred delete is flushed; the other stays
        // open.
        first->BB_OK->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QCOMPARE(nav.findChildren<TfrmAbout*>().size(), 1);
    }

    // Every window the frame opens titles its grid columns as its layout says,
    // or leaves a column untitled; no header shows the field behind it.
    void noGridHeaderShowsAFieldName()
    {
        AppFixture app;
        QStringList faults;
        int grids = 0;
        everyWindow([&](const OpenerDef& o) {
            for (QWidget* top : QApplication::topLevelWidgets())
                for (ui::DBGrid* g : top->findChildren<ui::DBGrid*>()) {
                    ++grids;
                    const QVector<ui::GridColumn> cols = g->columns();
                    for (int c = 0; c < cols.size(); ++c) {
                        // A visible column bound to a field is a fault when its header equals the
                        // field's name, ignoring case; columns with no field are not checked.
                        const QString title = g->model()->headerData(c, Qt::Horizontal).toString();
                        if (!g->isColumnHidden(c) && !cols[c].field.isEmpty()
                            && title.compare(cols[c].field, Qt::CaseInsensitive) == 0)
                            faults << QStringLiteral("%1 %2: %3").arg(o.windowClass, g->objectName(), title);
                    }
                }
        });
        // Requiring more than ten grids shows the sweep really opened windows with grids.
        QVERIFY(grids > 10);
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // Every window the frame opens, and the search each opens, that has a
    // default or a cancel button: Enter in an edit presses the default, Escape
    // the cancel button, as a dialog's keys do.
    void enterAndEscapePressTheDialogsButtons()
    {
        AppFixture app("1");
        mdiForm->show();
        QStringList faults;
        int dialogs = 0;
        // Forms with neither a default nor a cancel button are left out and not counted.
        auto tryKeys = [&](ui::Form* f) {
            QPushButton* ok = f->defaultButton();
            QAbstractButton* cancel = f->cancelButton();
            if (!ok && !cancel)
                return;
            ++dialogs;
            QLineEdit* edit = nullptr;
            // Picks the first enabled, visible edit that belongs to this form itself (formOf
            // excludes edits of forms nested inside it). With none, keys go to the form.
            for (QLineEdit* e : f->findChildren<QLineEdit*>())
                if (!edit && e->isEnabled() && e->isVisibleTo(f) && ui::formOf(e) == f)
                    edit = e;
            // The cast gives both branches of the conditional one type.
            QWidget* target = edit ? static_cast<QWidget*>(edit) : f;
            const QString name = QString::fromLatin1(f->metaObject()->className());
            for (auto [key, button] : {std::pair{Qt::Key_Return, static_cast<QAbstractButton*>(ok)},
                                       std::pair{Qt::Key_Escape, cancel}}) {
                // Return is tried with the default button, Escape with the cancel button; a
                // missing, disabled or hidden button is skipped.
                if (!button || !button->isEnabled() || !button->isVisibleTo(f))
                    continue;
                QSignalSpy pressed(button, &QAbstractButton::clicked);
                // Tracks the target's deletion, since a pressed button may close and delete the
                // form.
                QPointer<QWidget> alive = target;
                QTest::keyClick(target, key);
                // A fault unless the key clicks the button exactly once; no click and a double
                // click both count.
                if (pressed.size() != 1)
                    faults << name + (key == Qt::Key_Return ? " Enter" : " Escape");
                // Once the form is gone or hidden, the remaining key has nothing to go to.
                if (!alive || !f->isVisible())
                    return;  // the dialog is gone, as its button does
            }
        };
        everyWindow([&](const OpenerDef&) {
            // Pressing each enabled TB_Find first opens the search windows, so their keys are
            // tried as well.
            for (ui::Form* f : shownForms())
                if (auto* find = f->findChild<QAbstractButton*>("TB_Find"); find && find->isEnabled())
                    find->click();
            for (ui::Form* f : shownForms())
                tryKeys(f);
            // Drops queued answers that went unused, so they don't answer the next window's
            // dialogs.
            Msg::clearQueue();
        });
        QVERIFY(dialogs > 20);
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // In every window the frame opens, Tab goes from each control of a grid
    // of controls to the one after it on the screen: below it, or to its
    // right on its line.
    void tabFollowsWhereTheControlsStand()
    {
        AppFixture app("1");
        mdiForm->show();
        QStringList faults;
        int steps = 0;
        everyWindow([&](const OpenerDef& o) {
            for (ui::Form* f : shownForms()) {
                QWidget* before = nullptr;
                // Walks the focus chain from the form until it returns to it, skipping widgets
                // outside the form, hidden ones and ones Tab cannot reach.
                for (QWidget* w = f->nextInFocusChain(); w != f; w = w->nextInFocusChain()) {
                    if (!f->isAncestorOf(w) || !w->isVisible() || !(w->focusPolicy() & Qt::TabFocus))
                        continue;
                    // Only two consecutive stops with the same parent, both placed in that
                    // parent's grid layout, are compared.
                    auto* grid = before && before->parentWidget() == w->parentWidget()
                                     ? qobject_cast<QGridLayout*>(w->parentWidget()->layout())
                                     : nullptr;
                    if (grid && grid->indexOf(before) >= 0 && grid->indexOf(w) >= 0) {
                        ++steps;
                        const QRect a = before->geometry(), b = w->geometry();
                        // Two widgets share a line when their vertical ranges overlap. For
                        // example, tops 10 and 12 with bottoms 30 and 32 overlap; then a next left
                        // edge of 40 after 100 is a fault.
                        const bool sameLine = b.top() < a.bottom() && a.top() < b.bottom();
                        // A fault also when the next stop lies wholly above the previous one.
                        if (b.bottom() < a.top() || (sameLine && b.left() < a.left()))
                            faults << QStringLiteral("%1: %2 -> %3").arg(o.windowClass, before->objectName(),
                                                                        w->objectName());
                    }
                    // Every reachable stop becomes the previous one, including those outside a
                    // grid, so a jump through another container breaks the pair.
                    before = w;
                }
            }
        });
        // More than 100 compared steps shows the sweep reached many grid layouts.
        QVERIFY(steps > 100);
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // In every window the frame opens, with a row being added: a click on a
    // field that cannot be typed into takes the typing from the field that
    // had it, so what is typed next never lands there.
    void aClickOnAFieldThatCannotBeTypedIntoTakesTheTyping()
    {
        AppFixture app("1");
        mdiForm->show();
        // The frame is made the active window so focus changes and typed keys actually reach
        // widgets.
        QApplication::setActiveWindow(mdiForm);
        QStringList faults;
        int clicks = 0;
        everyWindow([&](const OpenerDef& o) {
            for (ui::Form* f : shownForms()) {
                // An unticked CheckBox is ticked before the add, as in the delete sweep.
                if (auto* sw = f->findChild<QCheckBox*>("CheckBox"); sw && sw->isVisibleTo(f) && !sw->isChecked())
                    sw->click();
                // TB_Add starts a new row, so the form's bound fields are in the state for adding.
                if (auto* add = f->findChild<QAbstractButton*>("TB_Add"); add && add->isEnabled())
                    add->click();
                ui::DBEdit* typing = nullptr;
                QList<QWidget*> locked;
                for (QWidget* w : f->findChildren<QWidget*>()) {
                    if (!w->isVisible() || ui::formOf(w) != f || !dynamic_cast<ui::BoundControl*>(w))
                        continue;
                    auto* e = qobject_cast<ui::DBEdit*>(w);
                    // The first enabled DBEdit without an input mask becomes the typing field,
                    // since a mask could reject the typed "Z". Disabled bound controls of this
                    // form are the click targets.
                    if (w->isEnabled() && e && e->inputMask().isEmpty() && !typing)
                        typing = e;
                    else if (!w->isEnabled())
                        locked << w;
                }
                if (!typing)
                    continue;
                for (QWidget* w : locked) {
                    ++clicks;
                    typing->setFocus();
                    const QString before = typing->text();
                    // Types into whichever widget has focus after the click; if the typing field
                    // kept focus, the "Z" lands in it and is reported.
                    QTest::mouseClick(w, Qt::LeftButton);
                    if (QWidget* now = QApplication::focusWidget())
                        QTest::keyClicks(now, "Z");
                    if (typing->text() != before)
                        faults << QStringLiteral("%1: %2 -> %3").arg(o.windowClass, w->objectName(), typing->objectName());
                }
                Msg::clearQueue();
            }
        });
        QVERIFY(clicks > 20);
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // In every window the frame opens, on a table of one row, each delete
    // asks first with 取消 as the default button, so Enter never deletes.
    void deletesAskWithCancelAsTheDefault()
    {
        AppFixture app("1", [](data::Connection& c) {
            // Adds one row of defaults to every table except views and users, so delete buttons
            // have a row to act on.
            for (const data::TableDef& t : data::systemTables())
                if (!t.isView && QString::fromLatin1(t.name).compare("users", Qt::CaseInsensitive) != 0)
                    c.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QString::fromLatin1(t.name)));
        });
        mdiForm->show();
        QStringList faults;
        int asked = 0;
        everyWindow([&](const OpenerDef& o) {
            for (ui::Form* f : shownForms()) {
                if (auto* sw = f->findChild<QCheckBox*>("CheckBox"); sw && sw->isVisibleTo(f) && !sw->isChecked())
                    sw->click();
                for (const char* name : {"TB_Delete", "SB_Delete"}) {
                    auto* b = f->findChild<QAbstractButton*>(name);
                    if (!b || !b->isEnabled() || !b->isVisibleTo(f))
                        continue;
                    Msg::clearLog();
                    // A false answer is queued, so a confirmation declines and nothing is actually
                    // deleted.
                    Msg::queueAnswer(false);
                    b->click();
                    // Every confirmation the click raised is counted and must have cancel as its
                    // default button.
                    for (const ui::MsgRecord& r : Msg::log())
                        if (r.kind == MsgKind::Confirm) {
                            ++asked;
                            if (!r.cancelIsDefault)
                                faults << QStringLiteral("%1 %2: %3").arg(o.windowClass, name, r.text);
                        }
                    Msg::clearQueue();
                }
            }
        });
        // More than 40 confirmations shows the sweep reached most delete buttons.
        QVERIFY(asked > 40);
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // In every window the frame opens, an edit or a grid column of a number
    // or a date refuses what it cannot take naming the field as the screen
    // does (a label beside the edit, the column's title), never by a column
    // name: the message holds no Latin letter at all.
    void refusalsNameTheFieldAsTheScreenDoes()
    {
        AppFixture app;
        QStringList faults;
        int tried = 0;
        // The refusal shown for `what`, which must quote one of `names`
        // (alone or with more words, as an area is named by its row).
        auto check = [&](const OpenerDef& o, const QString& what, const QStringList& names) {
            ++tried;
            // A pass needs exactly one error message, some text inside “” containing one of the
            // names, and no Latin letter in the message.
            const QStringList shown = Msg::texts(MsgKind::Error);
            const QString text = shown.value(0);
            bool named = false;
            // Every quoted segment is tried, and any one containing any non-empty name is enough.
            for (auto q = QRegularExpression("“([^”]*)”").globalMatch(text); q.hasNext();) {
                const QString quoted = q.next().captured(1);
                for (const QString& n : names)
                    named = named || (!n.isEmpty() && quoted.contains(n));
            }
            if (shown.size() != 1 || !named || text.contains(QRegularExpression("[A-Za-z]")))
                faults << QStringLiteral("%1 %2: %3").arg(o.windowClass, what, shown.join(" / "));
        };
        everyWindow([&](const OpenerDef& o) {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                for (ui::DBEdit* e : top->findChildren<ui::DBEdit*>()) {
                    data::Field* f = e->field();
                    // Hidden edits, text fields and edits whose dataset cannot enter edit state
                    // are skipped.
                    if (!f || e->isHidden() || f->type() == data::ColType::String
                        || f->type() == data::ColType::Memo || !startEditing(f->dataSet()))
                        continue;
                    // An edit with an input mask gets "9999-99-99", which fits a date mask but is
                    // no date; one without a mask gets text that is no number.
                    const QString bad = e->inputMask().isEmpty() ? "十二" : "9999-99-99";
                    static_cast<QLineEdit*>(e)->setText(bad);
                    // Emitting textEdited makes the change look typed, since setText alone does
                    // not emit it.
                    emit e->textEdited(bad);
                    ui::guarded([e] { e->commit(); });
                    QStringList labels;
                    // The names allowed are the captions of labels directly beside the edit, under
                    // the same parent.
                    for (QLabel* l : e->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                        labels << ui::captionText(l->text());
                    check(o, e->objectName(), labels);
                    // Cancelling drops the bad value before the next edit is tried on the same
                    // dataset.
                    f->dataSet()->cancel();
                }
                for (ui::DBGrid* g : top->findChildren<ui::DBGrid*>()) {
                    const QVector<ui::GridColumn> cols = g->columns();
                    for (int c = 0; c < cols.size(); ++c) {
                        data::Field* f = g->dataModel()->fieldOf(c);
                        const QModelIndex cell = g->model()->index(0, c);
                        // Columns are skipped when unbound, text or memo, hidden, not editable in
                        // the first row, or on a dataset that cannot edit.
                        if (!f || f->type() == data::ColType::String || f->type() == data::ColType::Memo
                            || g->isColumnHidden(c) || !(g->model()->flags(cell) & Qt::ItemIsEditable)
                            || !startEditing(f->dataSet()))
                            continue;
                        // recNo counts from 1, so the current row's model index is one less.
                        g->model()->setData(g->model()->index(f->dataSet()->recNo() - 1, c), "十二");
                        check(o, g->objectName() + "." + cols[c].field, {ui::captionText(cols[c].title)});
                        f->dataSet()->cancel();
                    }
                }
            }
        });
        // More than 50 tried fields shows the sweep reached edits and columns.
        QVERIFY(tried > 50);
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }
};

WYGL_TEST(TestFrame)
#include "tst_Frame.moc"
