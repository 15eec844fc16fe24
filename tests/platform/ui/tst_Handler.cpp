// Handlers connected under the error guard, the tool-bar buttons and the edit
// switch built on them.

#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/Error.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Form.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Msg.h"
#include "support/TestMain.h"
#include "UiFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolBar>
#include <memory>
#include <stdexcept>

using ui::Msg;
using ui::MsgKind;

namespace {

// A window with handlers the way the program's windows have them.
class Window : public QWidget {
public:
    // ran records, in order, which handlers ran, including those that then threw.
    QStringList ran;
    void SaveClick()
    {
        ran << "save";
        // A data::Error is expected to be shown as an error message with its text.
        throw data::Error(QStringLiteral("编号和名称均不能为空！"));
    }
    void RefusedClick()
    {
        ran << "refused";
        // data::Abort is expected to end the handler with no message.
        throw data::Abort();
    }
    void CloseClick() { ran << "close"; }
};

}  // namespace

class TestHandler : public QObject {
    Q_OBJECT

private slots:
    void init() { uitest::resetMessages(); }

    // click() emits the signal straight from the caller: an exception that got
    // past the handler would come out here, through Qt's signal delivery.
    void whatAHandlerThrowsStopsAtTheHandler_data()
    {
        // kind picks what the handler throws: 0 for Abort, 1 for a data error, 2 for a standard
        // exception, 3 for nothing. shown holds the error texts expected for one click.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("refused by a check") << 0 << QStringList{};
        QTest::newRow("data error") << 1 << QStringList{QStringLiteral("编号和名称均不能为空！")};
        QTest::newRow("other exception") << 2 << QStringList{QStringLiteral("disk full")};
        QTest::newRow("no exception") << 3 << QStringList{};
    }
    void whatAHandlerThrowsStopsAtTheHandler()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, shown);
        QWidget window;
        QPushButton button(&window);
        int later = 0;
        // The guarded handler must keep each exception from leaving it. A data error and a
        // standard exception each show their text, and Abort shows nothing.
        ui::connectHandler(&button, &QPushButton::clicked, &window, [kind] {
            if (kind == 0)
                throw data::Abort();
            if (kind == 1)
                throw data::Error(QStringLiteral("编号和名称均不能为空！"));
            if (kind == 2)
                throw std::runtime_error("disk full");
        });
        // A plain slot connected after the guarded one counts whether delivery went on.
        connect(&button, &QPushButton::clicked, [&] { ++later; });
        button.click();
        button.click();
        // Two clicks, so the expected texts appear twice.
        QCOMPARE(Msg::texts(MsgKind::Error), shown + shown);
        // Qt went on to the next slot of the same signal both times.
        QCOMPARE(later, 2);
    }

    void memberHandlersRunOnTheirWindowUntilItGoes()
    {
        auto window = std::make_unique<Window>();
        QPushButton save, close;
        ui::connectHandler(&save, &QPushButton::clicked, window.get(), &Window::SaveClick);
        ui::connectHandler(&close, &QPushButton::clicked, window.get(), &Window::CloseClick);
        save.click();
        close.click();
        QCOMPARE(window->ran, (QStringList{"save", "close"}));
        QCOMPARE(Msg::texts(MsgKind::Error), QStringList{QStringLiteral("编号和名称均不能为空！")});
        // Destroying the window must drop the connection, so the click below must not reach the
        // freed window.
        window.reset();
        close.click();  // the connection went with the window
    }

    // A form's own dataset, deleted with the form's children, tells its data
    // source; no handler of the form may hear it then.
    void aFormsHandlersGoBeforeItsOwnObjects()
    {
        int heard = 0;
        auto* form = new ui::Form;
        // The query and the data source are children of the form and are deleted with it.
        auto* rows = new data::Query(nullptr, form);
        auto* source = new data::DataSource(rows, form);
        ui::connectHandler(source, &data::DataSource::dataChanged, form, [&heard] { ++heard; });
        // Disabling and then enabling the controls is expected to raise one dataChanged.
        rows->disableControls();
        rows->enableControls();
        QCOMPARE(heard, 1);
        // The form's children are deleted with it and notify the source. The handler must already
        // be disconnected, so heard stays at 1.
        delete form;
        QCOMPARE(heard, 1);
    }

    void aHandlerTakesTheSignalsArgumentsOrNone()
    {
        QWidget window;
        QCheckBox box(&window);
        QList<bool> states;
        int calls = 0;
        // The same signal can drive a handler that takes the bool argument and one that takes
        // none.
        ui::connectHandler(&box, &QCheckBox::toggled, &window, [&](bool on) { states << on; });
        ui::connectHandler(&box, &QCheckBox::toggled, &window, [&] { ++calls; });
        box.setChecked(true);
        box.setChecked(false);
        QCOMPARE(states, (QList<bool>{true, false}));
        QCOMPARE(calls, 2);
    }

    void quietlyEndsARefusedStepAndPassesOnAnError()
    {
        bool after = false;
        // quietly() ends the step at Abort, so the line after the throw never runs.
        ui::quietly([&] {
            throw data::Abort();
            after = true;
        });
        QVERIFY(!after);
        // A data error passes out of quietly() unchanged, and no message is logged for it.
        QVERIFY_THROWS_EXCEPTION(data::Error, ui::quietly([] { throw data::Error(QStringLiteral("x")); }));
        QVERIFY(Msg::log().isEmpty());
    }

    void toolButtonsAreNamedPlacedAndGuarded()
    {
        Window window;
        QToolBar bar(&window);
        ui::ToolButton *save = nullptr, *refused = nullptr, *close = nullptr;
        // addToolButton() sets the out-pointer to the new button and names it. It adds it to the
        // bar and returns the bar's action for it. It takes a member function or a lambda.
        QAction* saveAction = ui::addToolButton(&bar, save, "TB_Save", QStringLiteral("保存"), &window, &Window::SaveClick);
        ui::addToolButton(&bar, refused, "TB_Refused", QStringLiteral("拒绝"), &window, &Window::RefusedClick);
        ui::addToolButton(&bar, close, "TB_Close", QStringLiteral("离开"), &window, [&] { window.CloseClick(); });
        QCOMPARE(bar.findChild<ui::ToolButton*>("TB_Save"), save);
        QCOMPARE(save->text(), QStringLiteral("保存"));
        QCOMPARE(save->focusPolicy(), Qt::NoFocus);
        QCOMPARE(bar.actions().size(), 3);
        QCOMPARE(bar.widgetForAction(saveAction), save);
        for (ui::ToolButton* b : {save, refused, close})
            b->click();
        QCOMPARE(window.ran, (QStringList{"save", "refused", "close"}));
        // Only save's data error is shown; refused's Abort stays silent.
        QCOMPARE(Msg::texts(MsgKind::Error), QStringList{QStringLiteral("编号和名称均不能为空！")});
    }

    void theEditSwitchIsRedAndStartsOff()
    {
        QWidget window;
        // Without a third argument the switch is named "CheckBox"; the second call names its
        // switch explicitly.
        QCheckBox* box = ui::newEditSwitch(QStringLiteral("进入编辑状态"), &window);
        QCheckBox* other = ui::newEditSwitch(QStringLiteral("进入编辑状态"), &window, QStringLiteral("CheckBox1"));
        QCOMPARE(window.findChild<QCheckBox*>("CheckBox"), box);
        QCOMPARE(other->objectName(), QStringLiteral("CheckBox1"));
        QCOMPARE(box->text(), QStringLiteral("进入编辑状态"));
        // The switch shows red text and starts unchecked.
        QCOMPARE(box->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(!box->isChecked());
    }
};

WYGL_TEST(TestHandler)
#include "tst_Handler.moc"
