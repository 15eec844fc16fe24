// Every row of the register table, driven the same way: the row's names meet
// the schema and the frame, and a record goes in through the window and out
// again through its delete.

#include "app/Main.h"
#include "app/Openers.h"
#include "operations/RegisterWindows.h"
#include "platform/data/SchemaCatalog.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Msg.h"
#include "platform/ui/OpenChildForm.h"
#include "support/AppFixture.h"
#include "support/TestMain.h"
#include "templates/SearchForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSet>

using testsupport::AppFixture;
using ui::Msg;

namespace {

// Looks the table up in the schema catalog and matches the column ignoring case, so fileid matches
// FileId. An unknown table gives false.
bool hasColumn(const QString& table, const QString& column)
{
    const data::TableDef* t = data::findTable(table);
    if (!t)
        return false;
    for (const data::ColumnDef& c : t->columns)
        if (column.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Returns the opener whose window class matches, or null when none does.
const OpenerDef* openerOf(const QString& windowClass)
{
    for (const OpenerDef& o : openerTable())
        if (windowClass == QLatin1String(o.windowClass))
            return &o;
    return nullptr;
}

// Runs the class's opener into mdiForm, then returns the first live form whose class name matches.
// The class must have an opener; null comes back when no such form is live.
RegisterEditor* openRegister(const QString& windowClass)
{
    runOpener(*openerOf(windowClass), mdiForm);
    for (ui::Form* f : ui::liveForms())
        if (windowClass == QLatin1String(f->metaObject()->className()))
            return static_cast<RegisterEditor*>(f);
    return nullptr;
}

// Types a value the control's column holds.
void fill(QWidget* w)
{
    // A combo box takes its second item, or 甲 when it has fewer than two. A memo takes 甲, and
    // another DBEdit takes 7.
    if (auto* c = qobject_cast<ui::DBComboBox*>(w))
        c->setText(c->items().value(1, QStringLiteral("甲")));
    else if (auto* m = qobject_cast<ui::DBMemo*>(w))
        m->setText(QStringLiteral("甲"));
    else if (auto* e = qobject_cast<ui::DBEdit*>(w))
        e->setText(QStringLiteral("7"));
}

}  // namespace

// Each test runs once per register configuration, so every configured register goes through the
// same checks.
class TestRegisterTable : public QObject {
    Q_OBJECT
private slots:
    // One data row per register configuration, named by its window class. The other data functions
    // reuse it.
    void rows_data()
    {
        QTest::addColumn<QString>("windowClass");
        for (const RegisterConfig& r : registerConfigs())
            QTest::newRow(qPrintable(r.windowClass)) << r.windowClass;
    }

    void namesMeetTheSchemaAndTheFrame_data() { rows_data(); }
    void namesMeetTheSchemaAndTheFrame()
    {
        QFETCH(QString, windowClass);
        const RegisterConfig& r = registerConfig(qPrintable(windowClass));
        const RecordEditorConfig& c = r.record;
        QVERIFY2(data::findTable(c.table), qPrintable(c.table));
        // Every field named in the config, whether key field, grid column, add default or control
        // field, must be a column of the record's table.
        QStringList fields = c.keyFields;
        for (const ui::GridColumn& g : c.gridColumns)
            fields << g.field;
        for (const AddDefault& d : c.addDefaults)
            fields << d.field;
        QSet<QString> names;
        int keys = 0;
        for (const RegisterControl& k : r.controls) {
            fields << k.field;
            // Control names must be unique within one register.
            QVERIFY2(!names.contains(k.name), qPrintable(k.name));
            names.insert(k.name);
            keys += (k.flags & RegisterControl::Key) ? 1 : 0;
            // A TypeList control's items hold a table at position 0 and a column at position 1,
            // and the schema must have both.
            if (k.kind == RegisterControl::TypeList)
                QVERIFY2(hasColumn(k.items.value(0), k.items.value(1)), qPrintable(k.items.join('.')));
        }
        for (const QString& f : fields)
            QVERIFY2(hasColumn(c.table, f), qPrintable(c.table + "." + f));
        // A register with key fields has exactly one control flagged Key; one without key fields
        // has none.
        QCOMPARE(keys, c.keyFields.isEmpty() ? 0 : 1);
        const OpenerDef* o = openerOf(windowClass);
        QVERIFY(o);
        // The opener's key must equal the record config's key.
        QCOMPARE(QString::fromLatin1(o->key), c.key);
    }

    void aRecordInAndOut_data() { rows_data(); }
    void aRecordInAndOut()
    {
        QFETCH(QString, windowClass);
        AppFixture app("1");
        RegisterEditor* w = openRegister(windowClass);
        QVERIFY(w);
        const RegisterConfig& r = w->registerConfig();
        const QString table = r.record.table;
        for (const RegisterControl& k : r.controls)
            QVERIFY2(w->control(k.name), qPrintable(k.name));
        // In an empty register, First and Last both start disabled.
        QVERIFY(!w->TB_First->isEnabled() && !w->TB_Last->isEnabled());  // an empty register
        w->CheckBox->click();
        w->TB_AddClick();
        // A code table's list that is empty says where in the menus it is filled.
        for (const RegisterControl& k : r.controls)
            if (auto* list = qobject_cast<ui::DBComboBox*>(w->control(k.name));
                list && k.kind == RegisterControl::TypeList && list->items().isEmpty()) {
                // Opening an empty code-table list gives one information message of the form 请先在 …
                // › … 中添加。. The log is cleared after each so the next list is read on its own.
                list->showPopup();
                const QString hint = Msg::texts(ui::MsgKind::Information).value(0);
                QVERIFY2(hint.startsWith("请先在 ") && hint.contains(" › ") && hint.endsWith(" 中添加。"),
                         qPrintable(k.name + ": " + hint));
                Msg::clearLog();
            }
        // The data module's buttons follow the window (its class and key).
        QVERIFY(w->TB_Save->isEnabled() && w->TB_Cancel->isEnabled());
        // A save with nothing filled must give exactly the config's empty message when the config
        // has required fields.
        w->TB_SaveClick();
        if (!r.record.requiredFields.isEmpty())
            QCOMPARE(Msg::texts(ui::MsgKind::Warning), QStringList{r.record.emptyMessage});
        Msg::clearLog();
        // Only required controls and plain edits are filled. All other controls stay empty, and
        // the save must still pass without any message.
        for (const RegisterControl& k : r.controls)
            if ((k.flags & RegisterControl::Required) || k.kind == RegisterControl::Edit)
                fill(w->control(k.name));
        w->TB_SaveClick();
        QVERIFY2(Msg::log().isEmpty(), qPrintable(Msg::log().value(0).text));
        QCOMPARE(app.db().scalar("SELECT count(*) FROM " + table).toInt(), 1);
        // Each add default must have left a non-null value in the stored row.
        for (const AddDefault& d : r.record.addDefaults)
            QVERIFY2(!app.db().scalar(QStringLiteral("SELECT %1 FROM %2").arg(d.field, table)).isNull(),
                     qPrintable(d.field));
        // Find opens a search owned by the register.
        if (w->TB_Find) {
            // Only registers with a Find button are checked for the search form.
            w->TB_FindClick();
            QVERIFY(w->findChild<SearchForm*>());
        }
        // The queued yes answers the delete confirmation, so the single row is removed.
        Msg::queueAnswer(true);
        w->TB_DeleteClick();
        QCOMPARE(app.db().scalar("SELECT count(*) FROM " + table).toInt(), 0);
    }

    // What an edit of the register may not take is refused by name, on
    // every post, and nothing is stored; what it may take is kept as typed.
    void typedValues_data()
    {
        // refusal is the error text for a refused value. Empty means the value is stored as typed,
        // so weight 0 is kept while -60 is refused.
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");  // "" when stored as typed
        QTest::newRow("height below 0") << "TfrmEmployee" << "DBE_Height" << "-1" << "字段“身高”不能小于 0。";
        QTest::newRow("weight below 0") << "TfrmEmployee" << "DBE_Weight" << "-60" << "字段“体重”不能小于 0。";
        QTest::newRow("weight 0") << "TfrmEmployee" << "DBE_Weight" << "0" << "";
        // Phones take digits, spaces and + - ( ), so a country code and a leading 0 are kept,
        // while 转 is refused with the allowed characters named.
        QTest::newRow("a landline") << "TfrmCar" << "DBE_Phone" << "+86 (025) 8456-1234" << "";
        QTest::newRow("a leading 0") << "TfrmCar" << "DBE_Phone" << "02584561234" << "";
        QTest::newRow("an extension in words")
            << "TfrmCar" << "DBE_Phone" << "8456转12"
            << "“8456转12”不是字段“电话”能保存的电话号码：只能填写数字、空格和 + - ( )。";
    }
    void typedValues()
    {
        QFETCH(QString, windowClass);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        AppFixture app("1");
        RegisterEditor* w = openRegister(windowClass);
        const RegisterConfig& r = w->registerConfig();
        w->CheckBox->click();
        w->TB_AddClick();
        // Required controls are filled first, so that only the value under test can cause a
        // refusal.
        for (const RegisterControl& k : r.controls)
            if (k.flags & RegisterControl::Required)
                fill(w->control(k.name));
        auto* edit = qobject_cast<ui::DBEdit*>(w->control(control));
        testsupport::typeInto(edit, typed);
        Msg::clearLog();
        // The save runs inside ui::guarded, and any refusal is read back from the Error log, which
        // was just cleared.
        ui::guarded([&] { w->TB_SaveClick(); });
        QCOMPARE(Msg::texts(ui::MsgKind::Error), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        // The control's column is found by name so the stored value can be read. After a refusal
        // nothing is stored, and the read gives empty text.
        QString column;
        for (const RegisterControl& k : r.controls)
            if (k.name == control)
                column = k.field;
        const QVariant stored = app.db().scalar(QStringLiteral("SELECT %1 FROM %2").arg(column, r.record.table));
        QCOMPARE(data::variantToText(stored), refusal.isEmpty() ? typed : QString());
    }

    // A date typed into a new record, then Cancel: nothing is checked, the
    // empty dates after it included, and the record is dropped.
    void cancellingChecksNothing_data()
    {
        // Only registers with at least one TextDate control get a row, and break keeps a register
        // from appearing twice.
        QTest::addColumn<QString>("windowClass");
        for (const RegisterConfig& r : registerConfigs())
            for (const RegisterControl& k : r.controls)
                if (k.kind == RegisterControl::TextDate) {
                    QTest::newRow(qPrintable(r.windowClass)) << r.windowClass;
                    break;
                }
    }
    void cancellingChecksNothing()
    {
        QFETCH(QString, windowClass);
        AppFixture app("1");
        // The main window is shown and activated so that setFocus takes effect, and the focus
        // check confirms the keys reach the date edit.
        mdiForm->show();
        QApplication::setActiveWindow(mdiForm);
        RegisterEditor* w = openRegister(windowClass);
        w->CheckBox->click();
        w->TB_AddClick();
        QLineEdit* first = nullptr;
        // The first TextDate control in config order takes the typed date.
        for (const RegisterControl& k : w->registerConfig().controls)
            if (k.kind == RegisterControl::TextDate && !first)
                first = qobject_cast<QLineEdit*>(w->control(k.name));
        first->setFocus();
        QCOMPARE(QApplication::focusWidget(), first);
        // Home puts the cursor at the start before the digits 20240305 are typed.
        QTest::keyClick(first, Qt::Key_Home);
        QTest::keyClicks(first, "20240305");
        // Cancel is clicked as a button while the date edit still has focus, as a user would do.
        w->TB_Cancel->click();
        QVERIFY2(Msg::log().isEmpty(), qPrintable(Msg::log().value(0).text));
        // The record is dropped: the data set is back in Browse and the table is still empty.
        QCOMPARE(w->dataSet()->state(), data::DataSetState::Browse);
        QCOMPARE(app.db().scalar("SELECT count(*) FROM " + w->registerConfig().record.table).toInt(), 0);
    }

    void browseOnly_data() { rows_data(); }
    void browseOnly()
    {
        QFETCH(QString, windowClass);
        // At level 2 the switch is hidden, the five editing buttons are disabled and every bound
        // control is read-only.
        AppFixture app("2");
        RegisterEditor* w = openRegister(windowClass);
        QVERIFY(!w->CheckBox->isVisibleTo(w));
        for (ui::ToolButton* b : {w->TB_Add, w->TB_Delete, w->TB_Modi, w->TB_Save, w->TB_Cancel})
            QVERIFY(!b->isEnabled());
        for (const RegisterControl& k : w->registerConfig().controls)
            QVERIFY2(dynamic_cast<ui::BoundControl*>(w->control(k.name))->isReadOnly(), qPrintable(k.name));
    }
};

WYGL_TEST(TestRegisterTable)
#include "tst_RegisterTable.moc"
