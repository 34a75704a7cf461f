/*
 * Builds a named line edit whose validator accepts only strings of the ASCII digits 0 to 9, with
 * maxLength capping the length when it is above 0.
 */
#include "app/pages/digits_edit.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "app/pages/named_widget.h"

namespace tessel {

QLineEdit* digitsEdit(const char* name, int maxLength) {
    auto* edit = named(new QLineEdit, name);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    if (maxLength > 0) edit->setMaxLength(maxLength);
    return edit;
}

}  // namespace tessel
