/*
 * The range dialog, with From and To edits and two radio choices that are hidden unless asked for.
 * The dialog filters the edits' focus events: entering an edit unchecks both choices, and leaving
 * one that does not hold a number clears it, shows an alert and puts the focus back. range() reads
 * both edits afresh on each call.
 */
#include "app/pages/select_dialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "util/fd_misc.h"

namespace tessel {

namespace {

// Maximum characters per edit.
constexpr int kEditLength = 15;

// Zero is accepted along with positive integers; text that is not an integer, or a negative one,
// gives nothing. Example: "0" gives 0, "-3" and "abc" give nothing.
std::optional<int> positiveNumber(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0) return std::nullopt;
    return value;
}

}  // namespace

TfmSelect::TfmSelect(const TFDMisc& misc, QWidget* parent)
    : QDialog(parent),
      ledFromPLU(new QLineEdit(QStringLiteral("1"))),
      ledToPLU(new QLineEdit(QStringLiteral("1"))),
      rbtn_All(new QRadioButton(tr("All items"))),
      rbtn_Selected(new QRadioButton(tr("Selected in grid"))),
      fMisc(misc) {
    setObjectName(QStringLiteral("fmSelect"));
    ledFromPLU->setObjectName(QStringLiteral("ledFromPLU"));
    ledToPLU->setObjectName(QStringLiteral("ledToPLU"));
    rbtn_All->setObjectName(QStringLiteral("rbtn_All"));
    rbtn_Selected->setObjectName(QStringLiteral("rbtn_Selected"));
    auto* form = new QFormLayout;
    // The filter is installed on each edit so eventFilter sees their focus events.
    for (QLineEdit* edit : {ledFromPLU, ledToPLU}) {
        edit->setMaxLength(kEditLength);
        edit->installEventFilter(this);
    }
    form->addRow(tr("From:"), ledFromPLU);
    form->addRow(tr("To:"), ledToPLU);
    form->addRow(rbtn_All);
    form->addRow(rbtn_Selected);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The choices start hidden; showChoices(true) reveals them.
    showChoices(false);
}

void TfmSelect::showChoices(bool shown) {
    rbtn_All->setVisible(shown);
    rbtn_Selected->setVisible(shown);
}

std::optional<std::pair<int, int>> TfmSelect::range() const {
    const auto from = positiveNumber(ledFromPLU->text());
    const auto to = positiveNumber(ledToPLU->text());
    if (!from || !to) return std::nullopt;
    return std::pair{*from, *to};
}

bool TfmSelect::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit == nullptr) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // Entering an edit clears the choice: the range is meant.
        for (QRadioButton* choice : {rbtn_All, rbtn_Selected}) {
            // Auto-exclusivity is switched off briefly because an exclusive radio button that is
            // checked cannot be unchecked with setChecked(false).
            choice->setAutoExclusive(false);
            choice->setChecked(false);
            choice->setAutoExclusive(true);
        }
    } else if (event->type() == QEvent::FocusOut && !positiveNumber(edit->text())) {
        edit->clear();
        fMisc.myAlert(tr("Enter positive number").toStdString(), tr("Error").toStdString(),
                      TMiscDialogTypes::inf_OkBtn);
        edit->setFocus();
    }
    // The event is still passed on, so the edit handles its own focus change too.
    return QDialog::eventFilter(watched, event);
}

}  // namespace tessel
