/*
 * A group box that runs the register search. The button reads the page's input through fInput,
 * plans the search, and runs it as a page operation over gFind, while Stop raises the shell's stop
 * token. The results then fill lbFound. fFound holds the found registers in list order; each
 * clickable item stores its index into fFound under kFoundRole, and a click passes that register
 * to onChosen. onSearching brackets each run so the page can switch its own controls.
 */
#include "app/pages/register_finder.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "app/dm.h"
#include "app/pages/named_widget.h"
#include "app/pages/page_operation.h"
#include "app/pages/shell.h"

namespace tessel {

namespace {

// Height of the found list, in rows.
constexpr int kListRows = 6;
// Where a row keeps the index of its register; rows of lines without one have none.
constexpr int kFoundRole = Qt::UserRole;

}  // namespace

TRegisterFinder::TRegisterFinder(TShell& shell, std::function<TInput()> input, QWidget* parent)
    : QGroupBox(tr("Find register"), parent),
      btnFindRegister(named(new QPushButton(tr("Find register")), "btnFindRegister")),
      btnStopFind(named(new QPushButton(tr("Stop")), "btnStopFind")),
      gFind(named(new QProgressBar, "gFind")),
      lbFound(named(new QListWidget, "lbFound")),
      fShell(shell),
      fInput(std::move(input)) {
    btnFindRegister->setToolTip(
        tr("Probe every serial port at every speed, and the TCP/IP address when it is ticked"));
    // Stop is enabled only while a search runs.
    btnStopFind->setEnabled(false);
    gFind->setValue(0);
    gFind->setTextVisible(false);
    // Height is six row heights; with no row to measure yet it is six font heights plus 8 pixels,
    // e.g. a 16-pixel font gives 104.
    lbFound->setFixedHeight(lbFound->sizeHintForRow(0) > 0
                                ? lbFound->sizeHintForRow(0) * kListRows
                                : fontMetrics().height() * kListRows + 8);
    lbFound->setToolTip(tr("Click a register to fill in its connection"));
    // A reason is read whole: long ones wrap instead of running off the side.
    lbFound->setWordWrap(true);
    lbFound->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnFindRegister);
    buttons->addWidget(btnStopFind);
    buttons->addWidget(gFind, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(buttons);
    column->addWidget(lbFound);

    connect(btnFindRegister, &QPushButton::clicked, this, [this] { btnFindRegisterClick(); });
    connect(btnStopFind, &QPushButton::clicked, this, [this] {
        // Stop only raises the token, which the running search polls; the button is disabled so it
        // is not pressed twice.
        fShell.stopToken().request();
        btnStopFind->setEnabled(false);
    });
    connect(lbFound, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const QVariant index = item->data(kFoundRole);
        // Greyed lines carry no index, so clicking them does nothing; a click is also ignored when
        // onChosen is unset.
        if (index.isValid() && onChosen) onChosen(fFound.at(index.toUInt()));
    });
}

void TRegisterFinder::connectionChanged(bool connected) {
    // Searching is off while connected, and Stop is off either way.
    btnFindRegister->setEnabled(!connected);
    btnStopFind->setEnabled(false);
}

void TRegisterFinder::btnFindRegisterClick() {
    try {
        const TInput input = fInput();
        const TSearchPlanResult planned =
            planRegisterSearch(input.portsListed, input.portsTyped, input.tcp, input.speed);
        // No plan means the input was refused: the error is shown and the earlier results stay.
        if (!planned.plan) {
            fShell.dm().misc.show_MyAlert(planned.error);
            return;
        }
        // Old results are cleared only once a plan exists.
        lbFound->clear();
        fFound.clear();
        TRegisterSearchOutcome outcome;
        btnFindRegister->setEnabled(false);
        if (onSearching) onSearching(true);
        {
            // The inner scope ends the operation before the buttons are restored and the results
            // shown.
            TPageOperation operation(fShell, gFind, /*lockNavigation=*/true);
            btnStopFind->setEnabled(true);
            outcome = runRegisterSearch(*planned.plan, operation);
        }
        btnStopFind->setEnabled(false);
        btnFindRegister->setEnabled(true);
        if (onSearching) onSearching(false);
        show(outcome);
    } catch (const std::exception& e) {
        // The same restoring as on the normal path, so an exception leaves the buttons usable and
        // the page told that the search is over.
        btnStopFind->setEnabled(false);
        btnFindRegister->setEnabled(true);
        if (onSearching) onSearching(false);
        fShell.showException("btnFindRegisterClick", e.what());
    }
}

QString TRegisterFinder::registerText(const TFoundRegister& found) const {
    // Example text: "<connection> - <model>, serial 123, fiscalized, protocol <n>", with "no
    // serial number" when the serial is empty.
    const QString serial = found.serial.empty()
                               ? tr("no serial number")
                               : tr("serial %1").arg(QString::fromStdString(found.serial));
    return tr("%1 - %2, %3, %4, protocol %5")
        .arg(QString::fromStdString(formatConnectionText(found.connection)),
             QString::fromStdString(found.model), serial,
             found.fiscalized ? tr("fiscalized") : tr("not fiscalized"),
             QString::fromStdString(protocolNumber(found.protocol)));
}

void TRegisterFinder::show(const TRegisterSearchOutcome& outcome) {
    // The indices stored in the items below are positions in this copy of the outcome's registers.
    fFound = outcome.registers;
    for (std::size_t i = 0; i < fFound.size(); ++i) {
        auto* item = new QListWidgetItem(registerText(fFound[i]), lbFound);
        item->setData(kFoundRole, static_cast<unsigned>(i));
    }
    // The lines without a register, greyed: they cannot be chosen.
    for (const TTriedLine& line : outcome.tried) {
        // Lines that found a register are already listed as registers above.
        if (line.found) continue;
        auto* item =
            new QListWidgetItem(QStringLiteral("%1: %2").arg(QString::fromStdString(line.target),
                                                             QString::fromStdString(line.reason)),
                                lbFound);
        // NoItemFlags leaves the item disabled and unselectable, so it shows greyed.
        item->setFlags(Qt::NoItemFlags);
    }
    // The stopped note wins over "No register found."; a finished search with finds adds no note.
    const QString note = outcome.stopped  ? tr("Stopped before every port was tried.")
                         : fFound.empty() ? tr("No register found.")
                                          : QString();
    if (!note.isEmpty()) (new QListWidgetItem(note, lbFound))->setFlags(Qt::NoItemFlags);
    // Status panel 1 shows how many registers were found.
    fShell.setStatusPanelText(1, tr("Registers found: %1").arg(fFound.size()));
}

}  // namespace tessel
