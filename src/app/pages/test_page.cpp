/*
 * Builds the test page: a sale tab and a reclamation tab of entries, plus a restart button, each
 * button running one command on the register's device. Every click holds a TPageOperation for the
 * duration of its device call and hands the entries to a records-layer function
 * (programTestArticle, readTestArticle, testSale, testReclamation, restartDevice). The outcome
 * goes to the shell's status update or an alert. The two receipt buttons share runReceipt and
 * showReceiptRun, and the two article buttons share testArticle and showArticleException.
 * modelChanged keeps both operator-password entries at the chosen model's default.
 */
#include "app/pages/test_page.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/dm.h"
#include "app/pages/digits_edit.h"
#include "app/pages/named_widget.h"
#include "app/pages/page_operation.h"
#include "app/pages/shell.h"
#include "records/service_actions.h"

namespace tessel {

namespace {

// Length limits for the number entries (IOSA, operator, password, receipt number) and for the item
// name.
constexpr int kNumberLength = 16;
constexpr int kItemNameLength = 36;

// A named line edit with starting text; a maxLength of 0 or less keeps Qt's default limit.
QLineEdit* edit(const char* name, const QString& text, int maxLength = 0) {
    auto* made = named(new QLineEdit(text), name);
    if (maxLength > 0) made->setMaxLength(maxLength);
    return made;
}

// An edit made by digitsEdit, which receives the length limit, with the text set afterwards.
QLineEdit* digits(const char* name, const QString& text, int maxLength = 0) {
    QLineEdit* made = digitsEdit(name, maxLength);
    made->setText(text);
    return made;
}

// The combo's index is sent as the receipt's payType, so this order (Cash 0, Card 1, Cheque 2,
// Virman 3) is part of the command.
QComboBox* payTypes(const char* name) {
    auto* list = named(new QComboBox, name);
    list->addItems({TTestPage::tr("Cash"), TTestPage::tr("Card"), TTestPage::tr("Cheque"),
                    TTestPage::tr("Virman")});
    return list;
}

// The edit's text converted to a std::string through Qt's UTF-8 conversion.
std::string text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

}  // namespace

// ledTestOperPassStorno copies ledTestOperPassSale's text in its initialiser, which relies on
// ledTestOperPassSale being declared, and so initialised, earlier. Both start with the TK81R
// model's default password until modelChanged sets the current model's.
TTestPage::TTestPage(TShell& shell, QWidget* parent)
    : TPage(shell, TAccess::WhenConnected, parent),
      pcBONs(named(new QTabWidget, "pcBONs")),
      ed_BAH_IT_PLU(digits("ed_BAH_IT_PLU", QStringLiteral("1"))),
      ed_BAH_IT_PRICE(edit("ed_BAH_IT_PRICE", QStringLiteral("1"))),
      ed_BAH_IT_NAME(edit("ed_BAH_IT_NAME", tr("Test item"), kItemNameLength)),
      cbx_BAH_IT_TAX(named(new QComboBox, "cbx_BAH_IT_TAX")),
      cbxPayType_fiscal(payTypes("cbxPayType_fiscal")),
      edTestSaleDiscountPerc(edit("edTestSaleDiscountPerc", QStringLiteral("1"))),
      ed_BAH_TRGT_IOSA(
          digits("ed_BAH_TRGT_IOSA", QString::fromLatin1(kDefaultTestIosa), kNumberLength)),
      ledTestOperatorSale(digits("ledTestOperatorSale", QStringLiteral("1"), kNumberLength)),
      ledTestOperPassSale(digits(
          "ledTestOperPassSale",
          QString::fromStdString(defaultTestOperatorPassword(EcrModel::TK81R)), kNumberLength)),
      bbtn_BAH_PROGR_TESTITEM(
          named(new QPushButton(tr("Add item to printer")), "bbtn_BAH_PROGR_TESTITEM")),
      bbtn_BAH_GETITEM(named(new QPushButton(tr("Get item from printer")), "bbtn_BAH_GETITEM")),
      bbtn_BAH_TEST_ECR(named(new QPushButton(tr("Test fiscal receipt")), "bbtn_BAH_TEST_ECR")),
      edReclamPLU(edit("edReclamPLU", QStringLiteral("1"))),
      cbxReclamPayType(payTypes("cbxReclamPayType")),
      edReclDiscount(edit("edReclDiscount", QStringLiteral("1"))),
      ledIOSA_Reclam(edit("ledIOSA_Reclam", QString::fromLatin1(kDefaultTestIosa), kNumberLength)),
      ledBONNum_Reclam(edit("ledBONNum_Reclam", QStringLiteral("1"), kNumberLength)),
      ledTestOperStorno(digits("ledTestOperStorno", QStringLiteral("1"), kNumberLength)),
      ledTestOperPassStorno(
          digits("ledTestOperPassStorno", ledTestOperPassSale->text(), kNumberLength)),
      bbtnTestReclam(named(new QPushButton(tr("Test reclamation BON")), "bbtnTestReclam")),
      btnRestartDev(named(new QPushButton(tr("Restart device")), "btnRestartDev")) {
    // Combo index i stands for tax group number i+1: testArticle adds 1 and the read-back
    // subtracts 1, so the order here must match the register's numbering.
    cbx_BAH_IT_TAX->addItems({tr("Tax group \"A\""), tr("Tax group \"E\""), tr("Tax group \"J\""),
                              tr("Tax group \"K\""), tr("Tax group \"M\"")});
    // The tabs are built after every member edit exists, because the build functions place those
    // edits into their forms.
    tsTestBon = named(buildSaleTab(), "tsTestBon");
    tsReclamation = named(buildReclamationTab(), "tsReclamation");
    pcBONs->addTab(tsTestBon, tr("Test receipt"));
    pcBONs->addTab(tsReclamation, tr("Reclamation receipt"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcBONs);
    auto* restart = new QHBoxLayout;
    restart->addWidget(btnRestartDev);
    restart->addStretch();
    layout->addLayout(restart);
    layout->addStretch();

    connect(bbtn_BAH_PROGR_TESTITEM, &QPushButton::clicked, this,
            [this] { bbtn_BAH_PROGR_TESTITEMClick(); });
    connect(bbtn_BAH_GETITEM, &QPushButton::clicked, this, [this] { bbtn_BAH_GETITEMClick(); });
    connect(bbtn_BAH_TEST_ECR, &QPushButton::clicked, this, [this] { bbtn_BAH_TEST_ECRClick(); });
    connect(bbtnTestReclam, &QPushButton::clicked, this, [this] { bbtnTestReclamClick(); });
    connect(btnRestartDev, &QPushButton::clicked, this, [this] { btnRestartDevClick(); });
}

QWidget* TTestPage::buildSaleTab() {
    auto* tab = new QWidget;
    auto* form = new QFormLayout(tab);
    form->addRow(tr("PLU"), ed_BAH_IT_PLU);
    form->addRow(tr("Price"), ed_BAH_IT_PRICE);
    form->addRow(tr("Item name"), ed_BAH_IT_NAME);
    form->addRow(tr("Choose tax group"), cbx_BAH_IT_TAX);
    form->addRow(tr("Payment type"), cbxPayType_fiscal);
    form->addRow(tr("Discount/surcharge %:"), edTestSaleDiscountPerc);
    form->addRow(tr("IOSA number"), ed_BAH_TRGT_IOSA);
    form->addRow(tr("Operator:"), ledTestOperatorSale);
    form->addRow(tr("Operator password:"), ledTestOperPassSale);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {bbtn_BAH_PROGR_TESTITEM, bbtn_BAH_GETITEM, bbtn_BAH_TEST_ECR})
        buttons->addWidget(button);
    buttons->addStretch();
    form->addRow(buttons);
    return tab;
}

QWidget* TTestPage::buildReclamationTab() {
    auto* tab = new QWidget;
    auto* form = new QFormLayout(tab);
    form->addRow(tr("PLU"), edReclamPLU);
    form->addRow(tr("Payment type"), cbxReclamPayType);
    form->addRow(tr("Discount/surcharge %:"), edReclDiscount);
    form->addRow(tr("IOSA number"), ledIOSA_Reclam);
    form->addRow(tr("Receipt number"), ledBONNum_Reclam);
    form->addRow(tr("Operator:"), ledTestOperStorno);
    form->addRow(tr("Operator password:"), ledTestOperPassStorno);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bbtnTestReclam);
    buttons->addStretch();
    form->addRow(buttons);
    return tab;
}

// The restart button and all four command buttons follow the page's command state; the entries
// stay editable.
void TTestPage::setCommandsEnabled(bool Value) {
    for (QPushButton* button : {btnRestartDev, bbtn_BAH_TEST_ECR, bbtn_BAH_PROGR_TESTITEM,
                                bbtn_BAH_GETITEM, bbtnTestReclam})
        button->setEnabled(Value);
}

// Both password entries are overwritten with the model's default, replacing whatever was typed.
void TTestPage::modelChanged(EcrModel ecrModel, const TEcrModelLook&) {
    const QString password = QString::fromStdString(defaultTestOperatorPassword(ecrModel));
    ledTestOperPassSale->setText(password);
    ledTestOperPassStorno->setText(password);
}

// For example, choosing "Tax group \"J\"" (index 2) sends tax group 3.
TTestArticle TTestPage::testArticle() const {
    return {text(ed_BAH_IT_PLU), cbx_BAH_IT_TAX->currentIndex() + 1, text(ed_BAH_IT_PRICE),
            text(ed_BAH_IT_NAME)};
}

// For example, label "bbtn_BAH_GETITEMClick" and message "timeout" give: Exception in method
// "bbtn_BAH_GETITEMClick" :timeout.
void TTestPage::showArticleException(const char* label, const char* message) {
    shell().dm().misc.show_MyAlert(std::string("Exception in method \"") + label +
                                   "\" :" + message);
}

void TTestPage::bbtn_BAH_PROGR_TESTITEMClick() {
    try {
        // The operation lives until the end of the try block, so it spans the device call, and it
        // is destroyed before the catch runs if the call throws.
        TPageOperation operation(shell(), nullptr, false);
        shell().StatusUpdate(programTestArticle(shell().dm().fDevice, testArticle()));
    } catch (const std::exception& e) {
        showArticleException("bbtn_BAH_PROGR_TESTITEMClick", e.what());
    }
}

void TTestPage::bbtn_BAH_GETITEMClick() {
    try {
        TPageOperation operation(shell(), nullptr, false);
        TShowErrOff toStatusBar(shell());
        const TTestArticleRead read = readTestArticle(shell().dm().fDevice, text(ed_BAH_IT_PLU));
        // An unreadable answer is reported as an exception alert, not through the status update.
        if (read.outcome.unreadable) {
            showArticleException("bbtn_BAH_GETITEMClick", read.outcome.message.c_str());
            return;
        }
        // The entries are filled only when StatusUpdate accepts the outcome and an article came
        // back; otherwise they keep their values.
        if (!shell().StatusUpdate(read.outcome) || !read.article) return;
        // Tax group 1 to 5 maps back to combo index 0 to 4.
        cbx_BAH_IT_TAX->setCurrentIndex(read.article->taxGroup - 1);
        ed_BAH_IT_PRICE->setText(QString::fromStdString(read.article->price));
        ed_BAH_IT_NAME->setText(QString::fromStdString(read.article->name));
    } catch (const std::exception& e) {
        showArticleException("bbtn_BAH_GETITEMClick", e.what());
    }
}

void TTestPage::showReceiptRun(const TTestReceiptRun& run, QLineEdit* iosa, QLineEdit* plu) {
    QLineEdit* empty = nullptr;
    QString message;
    // Each missing-entry case picks the edit to focus and the prompt; only a complete run returns
    // early without the dialog.
    switch (run.missing) {
        case TMissingEntry::none:
            // An article the register does not know ends the receipt with its
            // reason, though the status check keeps "not found" quiet elsewhere.
            if (run.failedAt == TTestStep::readArticle && isSilentNotFound(run.outcome.code))
                shell().dm().misc.show_MyAlert(run.outcome.message);
            else
                shell().StatusUpdate(run.outcome);
            return;
        case TMissingEntry::iosa:
            empty = iosa;
            message = tr("Enter IOSA number");
            break;
        case TMissingEntry::plu:
            empty = plu;
            message = tr("Enter PLU number");
            break;
        case TMissingEntry::receiptNumber:
            // The receipt number exists only on the reclamation tab, so this edit is used directly
            // instead of being passed in.
            empty = ledBONNum_Reclam;
            message = tr("Enter Receipt number");
            break;
    }
    // The prompt is shown first, and focus then moves to the empty entry so the user can fill it
    // in.
    shell().dm().misc.myInformation(message.toStdString(), "Tessel", TMiscDialogTypes::inf_OkBtn);
    empty->setFocus();
}

// The sale sets a price but no receipt number, and the reclamation does the reverse; fields left
// unset keep TTestReceipt's defaults.
void TTestPage::bbtn_BAH_TEST_ECRClick() {
    TTestReceipt r;
    r.plu = text(ed_BAH_IT_PLU);
    r.price = text(ed_BAH_IT_PRICE);
    r.percentage = text(edTestSaleDiscountPerc);
    r.payType = cbxPayType_fiscal->currentIndex();
    r.iosa = text(ed_BAH_TRGT_IOSA);
    r.operatorNumber = text(ledTestOperatorSale);
    r.operatorPassword = text(ledTestOperPassSale);
    // The label names this method in any exception message, and the two edits are the ones focused
    // when the IOSA or PLU is missing.
    runReceipt("bbtn_BAH_TEST_ECRClick", testSale, r, ed_BAH_TRGT_IOSA, ed_BAH_IT_PLU);
}

void TTestPage::bbtnTestReclamClick() {
    TTestReceipt r;
    r.plu = text(edReclamPLU);
    r.percentage = text(edReclDiscount);
    r.payType = cbxReclamPayType->currentIndex();
    r.iosa = text(ledIOSA_Reclam);
    r.receiptNumber = text(ledBONNum_Reclam);
    r.operatorNumber = text(ledTestOperStorno);
    r.operatorPassword = text(ledTestOperPassStorno);
    runReceipt("bbtnTestReclamClick", testReclamation, r, ledIOSA_Reclam, edReclamPLU);
}

void TTestPage::runReceipt(const char* label, TReceiptTest test, const TTestReceipt& receipt,
                           QLineEdit* iosa, QLineEdit* plu) {
    try {
        TPageOperation operation(shell(), nullptr, false);
        // The function pointer selects a sale or a reclamation, and the returned run decides which
        // message is shown.
        showReceiptRun(test(shell().dm().fDevice, receipt), iosa, plu);
    } catch (const std::exception& e) {
        // Receipt and restart errors go through the shell's showException, unlike the article
        // buttons' own wording.
        shell().showException(label, e.what());
    }
}

void TTestPage::btnRestartDevClick() {
    try {
        TPageOperation operation(shell(), nullptr, false);
        // The restart outcome is reported like any other command's status.
        shell().StatusUpdate(restartDevice(shell().dm().fDevice));
    } catch (const std::exception& e) {
        shell().showException("btnRestartDevClick", e.what());
    }
}

}  // namespace tessel
