/*
 * Builds the Cash in/out page as one grid of two amount edits with their Execute buttons and three
 * sum labels. Both buttons go through cashClick with a direction. A successful answer fills the
 * three labels and shows the data-saved message.
 */
#include "app/pages/cash_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dm.h"
#include "app/pages/named_widget.h"
#include "app/pages/page_operation.h"
#include "app/pages/shell.h"

namespace tessel {

namespace {

// The longest amount text an edit accepts, in characters.
constexpr int kAmountLength = 9;

QLineEdit* amountEdit(const char* name) {
    // Amount edits start at 0.01.
    auto* edit = named(new QLineEdit(QStringLiteral("0.01")), name);
    edit->setMaxLength(kAmountLength);
    return edit;
}

QLabel* sumLabel(const char* name) {
    // The dots stay until the register's first answer fills the label.
    return named(new QLabel(QStringLiteral(".......")), name);
}

}  // namespace

TCashPage::TCashPage(TShell& shell, QWidget* parent)
    : TPage(shell, TAccess::WhenConnected, parent),
      grp17(named(new QGroupBox, "grp17")),
      ledCashIn(amountEdit("ledCashIn")),
      bbtnCashIn(named(new QPushButton(tr("Execute")), "bbtnCashIn")),
      ledCashOut(amountEdit("ledCashOut")),
      bbtnCashOut(named(new QPushButton(tr("Execute")), "bbtnCashOut")),
      lbCashSum(sumLabel("lbCashSum")),
      lbCashIn(sumLabel("lbCashIn")),
      lbCashOut(sumLabel("lbCashOut")) {
    auto* grid = new QGridLayout(grp17);
    grid->addWidget(new QLabel(tr("Input cash:")), 0, 0);
    grid->addWidget(ledCashIn, 0, 1);
    grid->addWidget(bbtnCashIn, 0, 2);
    grid->addWidget(new QLabel(tr("Output cash:")), 1, 0);
    grid->addWidget(ledCashOut, 1, 1);
    grid->addWidget(bbtnCashOut, 1, 2);
    grid->addWidget(new QLabel(tr("Cash in safe:")), 2, 0);
    grid->addWidget(lbCashSum, 2, 1);
    grid->addWidget(new QLabel(tr("Sum of input operations:")), 3, 0);
    grid->addWidget(lbCashIn, 3, 1);
    grid->addWidget(new QLabel(tr("Sum of output operations:")), 4, 0);
    grid->addWidget(lbCashOut, 4, 1);
    // An empty fourth column takes the stretch, which keeps the controls at their natural width on
    // the left.
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grp17);
    layout->addStretch();

    connect(bbtnCashIn, &QPushButton::clicked, this,
            [this] { cashClick(TCashDirection::in, ledCashIn, "bbtnCashInClick"); });
    connect(bbtnCashOut, &QPushButton::clicked, this,
            [this] { cashClick(TCashDirection::out, ledCashOut, "bbtnCashOutClick"); });
}

void TCashPage::setCommandsEnabled(bool Value) {
    bbtnCashIn->setEnabled(Value);
    bbtnCashOut->setEnabled(Value);
}

void TCashPage::cashClick(TCashDirection direction, const QLineEdit* edit, const char* label) {
    try {
        // This single command runs with no progress bar and no navigation lock.
        TPageOperation operation(shell(), nullptr, false);
        const TCashResult result =
            cashInOut(shell().dm().fDevice, direction, edit->text().toStdString());
        // A refused status, or an answer without amounts, leaves the labels at their last values
        // and skips the message.
        if (!shell().StatusUpdate(result.outcome) || !result.amounts) return;
        lbCashSum->setText(QString::fromStdString(result.amounts->inSafe));
        lbCashIn->setText(QString::fromStdString(result.amounts->cashIn));
        lbCashOut->setText(QString::fromStdString(result.amounts->cashOut));
        shell().dm().misc.myInformation(shell().msg_DataSavedToEcr(), "Tessel",
                                        TMiscDialogTypes::inf_OkBtn);
    } catch (const std::exception& e) {
        shell().showException(label, e.what());
    }
}

}  // namespace tessel
