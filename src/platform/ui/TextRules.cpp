/*
 * Implements the two edit rules; each throws data::Error carrying the field's screen label when
 * the text breaks the rule.
 */
#include "platform/ui/TextRules.h"

#include "platform/data/Decimal.h"
#include "platform/data/Error.h"
#include "platform/data/Field.h"

namespace ui {

void telephoneRule(const QString& text, const data::Field& field)
{
    // Checks every character, so an empty text passes.
    for (const QChar c : text)
        if (!(c >= u'0' && c <= u'9') && c != u' ' && c != u'+' && c != u'-' && c != u'(' && c != u')')
            throw data::Error(QStringLiteral("“%1”不是%2能保存的电话号码：只能填写数字、空格和 + - ( )。")
                                  .arg(text.trimmed(), field.what()));
}

void notNegativeRule(const QString& text, const data::Field& field)
{
    // Text that Decimal can't parse passes this rule; only a parsed value below 0, such as "-0.5",
    // is refused.
    const auto number = data::Decimal::parse(text.trimmed());
    if (number && *number < data::Decimal(0))
        throw data::Error(QStringLiteral("%1不能小于 0。").arg(field.what()));
}

}  // namespace ui
