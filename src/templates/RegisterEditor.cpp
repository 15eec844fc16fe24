/*
 * Builds a register window from a RegisterConfig. First the controls' flags are folded into the
 * required, cleared and locked field lists that the base RecordEditor is constructed with. Then
 * one data control per RegisterControl is made on the window's data source, named and placed on
 * its page. The whole config is kept so that its search callback can serve Find later.
 */
#include "templates/RegisterEditor.h"

#include "platform/data/ColumnWidth.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMaskDateEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/TextRules.h"

namespace {

// The record options that follow from the controls' flags.
RecordEditorConfig recordOptions(const RegisterConfig& reg)
{
    // Starts from the row's own record options and only appends to them, so fields listed there
    // stay. A control with several flags lands in each matching list.
    RecordEditorConfig c = reg.record;
    for (const RegisterControl& k : reg.controls) {
        if (k.flags & RegisterControl::Required)
            c.requiredFields << k.field;
        if (k.flags & RegisterControl::Cleared)
            c.clearOnRequired << k.field;
        if (k.flags & RegisterControl::Locked)
            c.lockedInModify << k.field;
    }
    return c;
}

}  // namespace

RecordEditorConfig registerDefaults()
{
    RecordEditorConfig c;
    c.switchCaption = QStringLiteral(" 进入编辑状态");
    c.findCaption = QStringLiteral("查找");
    c.gridTriggers = RecordEditorConfig::GridEnter | RecordEditorConfig::GridClick;
    c.gridEnablesAdd = true;
    c.modifyWithSwitch = true;
    c.modifyStartsEdit = true;
    c.requeryAfterDelete = false;
    c.pages = {QString()};
    return c;
}

// recordOptions runs in the initializer because the base class takes the finished lists, before
// any control exists.
RegisterEditor::RegisterEditor(const RegisterConfig& config, QWidget* parent)
    : RecordEditor(recordOptions(config), parent), m_reg(config)
{
    for (const RegisterControl& k : config.controls) {
        const bool listOnly = k.flags & RegisterControl::ListOnly;
        QWidget* w = nullptr;
        switch (k.kind) {
        case RegisterControl::Edit:
        case RegisterControl::Time: {
            auto* e = new ui::DBEdit(dataSource(), k.field);
            if (k.kind == RegisterControl::Time)
                e->setDisplayFormat(QStringLiteral("hh:mm:ss"));
            // Telephone and NotNegative each call setTextRule, NotNegative's call after
            // Telephone's.
            if (k.flags & RegisterControl::Telephone)
                e->setTextRule(ui::telephoneRule);
            if (k.flags & RegisterControl::NotNegative)
                e->setTextRule(ui::notNegativeRule);
            w = e;
            break;
        }
        case RegisterControl::Memo: {
            auto* m = new ui::DBMemo(dataSource(), k.field);
            // A maxLength of 0 or below sets no limit. With 40, each text is cut to 40 characters.
            // n is captured by value because k is a loop reference.
            if (const int n = k.maxLength; n > 0)
                m->setLimit([n](const QString& text) { return data::cutToCharacters(text, n); });
            w = m;
            break;
        }
        case RegisterControl::TextDate:
        case RegisterControl::MaskedDate: {
            // Only a text date has the check on leaving; an impossible date
            // is refused on every post in both.
            auto* d = new ui::DBMaskDateEdit(dataSource(), k.field, k.mask);
            // Only a MaskedDate accepts a blank value.
            d->setBlankAllowed(k.kind != RegisterControl::TextDate);
            w = d;
            break;
        }
        case RegisterControl::Combo: {
            auto* c = new ui::DBComboBox(dataSource(), k.field);
            c->setListOnly(listOnly);
            c->setShowUnlisted(true);
            c->setItems(k.items);
            w = c;
            break;
        }
        case RegisterControl::TypeList:
            // addTypeList places the control itself, taking the code table from items[0] and the
            // name column from items[1]. QStringList::value gives an empty string when either is
            // missing.
            w = addTypeList(k.page, k.label, k.field, k.name, k.items.value(0), k.items.value(1), listOnly);
            break;
        }
        // The name set here is what control() searches for.
        w->setObjectName(k.name);
        // A TypeList is skipped because addTypeList has already placed it.
        if (k.kind != RegisterControl::TypeList) {
            if (k.flags & RegisterControl::Shown)
                addShown(k.page, k.label, w);
            else
                addControl(k.page, k.label, w, k.after);
        }
        // qobject_cast yields nullptr when the Key control is not a DBEdit (a Memo or Combo, say).
        // With several Key controls, the last one is kept.
        if (k.flags & RegisterControl::Key)
            DBE_ID = qobject_cast<ui::DBEdit*>(w);
    }
}

RegisterEditor::~RegisterEditor() = default;

QWidget* RegisterEditor::control(const QString& name) const
{
    // findChild searches all descendants recursively and returns the first widget with that object
    // name.
    return findChild<QWidget*>(name);
}

void RegisterEditor::openSearch()
{
    // Without a search callback, Find does nothing.
    if (m_reg.search)
        m_reg.search(this);
}
