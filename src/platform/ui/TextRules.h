#pragma once
// Rules for what a clerk may type into an edit (DBEdit::setTextRule), beyond
// what the field's kind allows. Each throws data::Error naming the field as
// the screen labels it.

#include <QString>

namespace data { class Field; }

namespace ui {

// A telephone number as written: digits, blanks, "+", "-" and parentheses
// ("025-84561234", "+86 (25) 8456 1234").
void telephoneRule(const QString& text, const data::Field& field);
// A number not below 0 (a height, a weight).
void notNegativeRule(const QString& text, const data::Field& field);

}  // namespace ui
