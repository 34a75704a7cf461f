/*
 * Binds named parameters to Qt controls and moves their values both ways as TControlValue. Each
 * binding holds exactly one control pointer. values() gathers a map keyed by parameter id, and
 * show() writes back only the ids that map contains. read() fills the map from the device through
 * readParams and then shows it, on success and on exception alike.
 */
#include "app/pages/param_controls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "util/message_text.h"

namespace tessel {

QString paramItemText(const std::string& item) {
    // Qt returns the source text when no translation exists, so an untranslated item shows as the
    // table has it.
    return QCoreApplication::translate(kParamItemsContext, item.c_str());
}

void layOutParamPage(QWidget* page, QWidget* groups, QPushButton* read, QPushButton* save) {
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(read);
    buttons->addWidget(save);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(groups);
    layout->addLayout(buttons);
}

void TParamControls::bind(const std::string& id, QCheckBox* box) {
    fBindings.push_back({id, box, nullptr, nullptr, nullptr});
}

void TParamControls::bind(const std::string& id, QComboBox* list) {
    // Items are added at bind time. An unknown id still binds, but its list stays empty.
    if (const TParamDescription* p = findParam(id))
        for (const std::string& item : p->items) list->addItem(paramItemText(item));
    fBindings.push_back({id, nullptr, list, nullptr, nullptr});
}

void TParamControls::bind(const std::string& id, QButtonGroup* group) {
    fBindings.push_back({id, nullptr, nullptr, group, nullptr});
}

void TParamControls::bind(const std::string& id, QLineEdit* edit) {
    fBindings.push_back({id, nullptr, nullptr, nullptr, edit});
}

TParamValues TParamControls::values() const {
    TParamValues values;
    for (const Binding& b : fBindings) {
        TControlValue v;
        if (b.box) v.checked = b.box->isChecked();
        if (b.list) v.index = b.list->currentIndex();
        // checkedId is -1 when no button is checked. The ids are whatever the buttons were added
        // with.
        if (b.group) v.index = b.group->checkedId();
        if (b.edit) v.text = b.edit->text().toStdString();
        // A later binding of the same id overwrites an earlier one's value in the map.
        values[b.id] = v;
    }
    return values;
}

void TParamControls::show(const TParamValues& values) {
    for (const Binding& b : fBindings) {
        const auto value = values.find(b.id);
        if (value == values.end()) continue;
        const TControlValue& v = value->second;
        if (b.box) b.box->setChecked(v.checked);
        // An index outside the list's range leaves the combo box with no current item.
        if (b.list) b.list->setCurrentIndex(v.index);
        if (b.edit) b.edit->setText(QString::fromStdString(v.text));
        if (b.group) {
            // button() returns null for an id no button has, such as -1 or an index past the last
            // item.
            if (QAbstractButton* button = b.group->button(v.index)) {
                button->setChecked(true);
            } else if (QAbstractButton* checked = b.group->checkedButton()) {
                // No item for the value: none is chosen.
                b.group->setExclusive(false);
                // An exclusive group does not let its checked button be unchecked, so exclusivity
                // is switched off for the uncheck and on again right after.
                checked->setChecked(false);
                b.group->setExclusive(true);
            }
        }
    }
}

TParamRun TParamControls::read(TFiscalDevice& device, const std::vector<TParamStep>& steps,
                               TParamValues& values, TOperationObserver& observer) {
    TParamRun run;
    try {
        run = readParams(device, steps, values, observer);
    } catch (...) {
        // Values read before the exception are shown, then the exception goes on to the caller.
        show(values);
        throw;
    }
    show(values);
    return run;
}

}  // namespace tessel
