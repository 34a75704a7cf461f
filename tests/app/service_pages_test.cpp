// The "Service" pages (cash in/out, discounts and surcharges, test receipts)
// and "Print diagnostic" against the in-process register.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/pages/cash_page.h"
#include "app/pages/cliche_page.h"
#include "app/pages/corrections_page.h"
#include "app/pages/test_page.h"
#include "errors/error_codes.h"
#include "link/commands.h"
#include "records/article_command.h"
#include "support/sim_fixture.h"

using namespace tessel;
using tessel::testing::TSimAppFixture;

namespace {

// The text the tests expect after a write the register accepts. Comparing a message with it tells
// a save from a refusal, since a refusal shows the error table's text instead.
const QString kSaved = QStringLiteral("The data was saved in the device.");

// Connected to the register, showing the page at `index`.
template <typename Page>
struct TServiceApp : TSimAppFixture {
    // Shows the window and connects to the simulated register before it looks up the page, so the
    // page is the one on show after connecting. The model defaults to sim::kDefaultModel, and
    // testPasswordsFollowTheModel passes another one.
    explicit TServiceApp(int index, const std::string& model = sim::kDefaultModel)
        : TSimAppFixture(model) {
        show();
        connect();
        page = &shownPage<Page>(index);
    }
    // Takes a fresh snapshot on each call, so a value read before a click does not follow later
    // changes. Call it again after each action.
    sim::RegisterState state() { return simulator->registerState().snapshot(); }
    // Returns the first entry of the named parameter's list, which is the form in which every
    // comparison below reads stored values.
    std::string stored(const char* name) { return state().parameters.at(name).at(0); }
    Page* page = nullptr;
};

// Order is drawer sum, total cash in, total cash out, matching expected lists such as {"12.50",
// "12.50", "0.00"}.
QStringList labels(const TCashPage& page) {
    return {page.lbCashSum->text(), page.lbCashIn->text(), page.lbCashOut->text()};
}

}  // namespace

class ServicePagesTest : public QObject {
    Q_OBJECT
private slots:
    void serviceNodeLeadsToThePagesThatNeedTheRegister();
    void cashInThenOutShowsTheThreeSums();
    void cashOfZeroOrLessIsRefusedBeforeSending();
    void aRefusedSurchargePercentageKeepsWhatWasWrittenAndSaysNoSuccess();
    void readCorrectionsShowsShortNumbersAndDisablesForbiddenKeys();
    void aCorrectionAmountThatIsNoWholeNumberIsShownAsTheReadsException();
    void correctionsButtonsAreOffWhileTheyWork();
    void testArticleButtons();
    void testSalesWithTheirCorrections();
    void anEmptyReceiptNumberIsAskedForBeforeAnyCommand();
    void testPasswordsFollowTheModel();
    void diagnosticAndRestartGoToTheRegister();
};

void ServicePagesTest::serviceNodeLeadsToThePagesThatNeedTheRegister() {
    TSimAppFixture app;
    app.show();
    QTreeWidget* tree = app.window->jvtvMain_FBH;
    // Counted from the end: Service is the second-to-last top-level node, and the next check puts
    // Custom command just before it.
    QTreeWidgetItem* service = tree->topLevelItem(tree->topLevelItemCount() - 2);
    QCOMPARE(service->text(0), QStringLiteral("Service"));
    QCOMPARE(tree->topLevelItem(tree->indexOfTopLevelItem(service) - 1)->text(0),
             QStringLiteral("Custom command"));
    QVERIFY(service->isExpanded());
    const struct {
        const char* caption;
        int page;
    } children[] = {{"Cash in/out", pgCashINOUT},
                    {"Discounts and surcharges", pgCorrections},
                    {"Test receipts", pgTest}};
    // Checked before the loop so that indexing children 0 to 2 cannot run past the node's
    // children.
    QCOMPARE(service->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        tree->setCurrentItem(service->child(i));
        QCOMPARE(service->child(i)->text(0), QString::fromLatin1(children[i].caption));
        QCOMPARE(app.window->currentPage(), children[i].page);
        // While disconnected, selecting a child still shows its page, but that page stays disabled
        // until connect() below.
        QVERIFY(!app.window->page(children[i].page)->isEnabled());
    }
    tree->setCurrentItem(service);
    // Selecting the Service node itself shows the cash page, the same page as its first child.
    QCOMPARE(app.window->currentPage(), static_cast<int>(pgCashINOUT));
    app.connect();
    for (const auto& child : children) QVERIFY(app.window->page(child.page)->isEnabled());
}

void ServicePagesTest::cashInThenOutShowsTheThreeSums() {
    TServiceApp<TCashPage> app(pgCashINOUT);
    TCashPage& page = *app.page;
    // Before any operation the labels hold dot placeholders, and the cash-in entry starts at 0.01,
    // the smallest amount the page accepts.
    QCOMPARE(labels(page), QStringList({".......", ".......", "......."}));
    QCOMPARE(page.ledCashIn->text(), QStringLiteral("0.01"));
    QCOMPARE(page.ledCashOut->maxLength(), 9);
    page.ledCashIn->setText(QStringLiteral("12.5"));
    page.bbtnCashIn->click();
    // Worked: 12.5 typed is sent and shown as 12.50 in both the drawer and the cash-in total,
    // while cash out stays 0.00.
    QCOMPARE(labels(page), QStringList({"12.50", "12.50", "0.00"}));
    QCOMPARE(app.messageTexts(), QStringList{kSaved});
    page.ledCashOut->setText(QStringLiteral("0.29"));
    page.bbtnCashOut->click();
    // 12.50 - 0.29 leaves 12.21 in the drawer. The cash-out total becomes 0.29 and the cash-in
    // total is unchanged.
    QCOMPARE(labels(page), QStringList({"12.21", "12.50", "0.29"}));
    // The register keeps the drawer in hundredths, so 12.21 is held as 1221.
    QCOMPARE(app.state().cashInDrawer, 1221);
    // The register refuses more than the drawer holds: the labels stay.
    page.ledCashOut->setText(QStringLiteral("100"));
    page.bbtnCashOut->click();
    QCOMPARE(labels(page), QStringList({"12.21", "12.50", "0.29"}));
    // Two confirmations from the accepted operations plus the refusal make three messages.
    QCOMPARE(app.messageTexts().size(), 3);
    QVERIFY(app.messageTexts().last() != kSaved);
    // The cash-out button is enabled again after a refused operation, so the person can retry.
    QVERIFY(page.bbtnCashOut->isEnabled());
}

void ServicePagesTest::cashOfZeroOrLessIsRefusedBeforeSending() {
    TServiceApp<TCashPage> app(pgCashINOUT);
    TCashPage& page = *app.page;
    page.ledCashIn->setText(QStringLiteral("0"));
    page.bbtnCashIn->click();
    page.ledCashOut->setText(QStringLiteral("-1"));
    page.bbtnCashOut->click();
    page.ledCashIn->setText(QString());
    page.bbtnCashIn->click();
    // Each message names the click handler and the field's caption. 0 and -1 fall below the 0.01
    // minimum, and empty text fails as "not a number".
    QCOMPARE(app.messageTexts(),
             QStringList({"Exception in method \"bbtnCashInClick\":Field \"Input cash:\": \"0\" "
                          "must be at least 0.01.",
                          "Exception in method \"bbtnCashOutClick\":Field \"Output cash:\": "
                          "\"-1\" must be at least 0.01.",
                          "Exception in method \"bbtnCashInClick\":Field \"Input cash:\": \"\" "
                          "is not a number."}));
    // Every refusal happened on the page, so the register's in and out sums are still zero and the
    // labels keep their placeholders.
    QCOMPARE(app.state().cashInSum + app.state().cashOutSum, 0);
    QCOMPARE(labels(page), QStringList({".......", ".......", "......."}));
}

void ServicePagesTest::aRefusedSurchargePercentageKeepsWhatWasWrittenAndSaysNoSuccess() {
    TServiceApp<TCorrectionsPage> app(pgCorrections);
    TCorrectionsPage& page = *app.page;
    page.chbxSurchEnabled->setChecked(true);
    page.chbxDiscEnabled->setChecked(true);
    // Worked: 12.345 is stored as KeyNDB_value 1234, so the third decimal is dropped. The
    // surcharge fields feed the KeyNDB_ keys and the discount fields feed the KeyOTS_ keys.
    page.ledSurchargeSum->setText(QStringLiteral("12.345"));
    page.ledSurchargeValue->setText(QStringLiteral("2.5"));
    page.ledDiscountSum->setText(QStringLiteral("0.29"));
    page.ledDiscountValue->setText(QStringLiteral("10"));
    // The refusal lands mid-save. The forbidden flags and KeyNDB_value are already written, but
    // KeyOTS_value keeps 0, so the discount keys are sent after the refused surcharge percentage.
    app.simulator->faults().refuseParameter("KeyNDB_percentage", err::kElementNotFound);
    page.btnSaveCorrections->click();
    // A checked box is written as its key's _forbidden value "1".
    QCOMPARE(app.stored("KeyNDB_forbidden"), "1");
    QCOMPARE(app.stored("KeyOTS_forbidden"), "1");
    QCOMPARE(app.stored("KeyNDB_value"), "1234");
    QCOMPARE(app.stored("KeyOTS_value"), "0");
    // The only message is the error table's text for the refused code, so the save stops at the
    // first refusal.
    QCOMPARE(app.messageTexts(), QStringList{QString::fromStdString(
                                     app.dm->err_.get_ErrorMessageByCode(err::kElementNotFound))});

    // A code of 0 lifts the refusal, letting the next save run through to the end.
    app.simulator->faults().refuseParameter("KeyNDB_percentage", 0);
    page.btnSaveCorrections->click();
    QCOMPARE(app.messageTexts().last(), kSaved);
    QCOMPARE(app.stored("KeyOTS_value"), "29");
    // Worked: the discount entries 0.29 and 10 are stored as 29 and 1000, both in hundredths.
    QCOMPARE(app.stored("KeyOTS_percentage"), "1000");

    // An entry that is no number stops the save before it sends anything.
    page.ledSurchargeSum->setText(QStringLiteral("1.5"));
    page.ledDiscountValue->setText(QStringLiteral("ten"));
    page.btnSaveCorrections->click();
    QCOMPARE(app.messageTexts().last(),
             QStringLiteral("Exception in method \"btnSaveCorrectionsClick\":Field \"Discount "
                            "%:\": \"ten\" is not a number."));
    // KeyNDB_value still holds 1234 and not 150 for the new 1.5, which proves the bad discount
    // entry stopped the save before any parameter went out.
    QCOMPARE(app.stored("KeyNDB_value"), "1234");
}

void ServicePagesTest::readCorrectionsShowsShortNumbersAndDisablesForbiddenKeys() {
    TServiceApp<TCorrectionsPage> app(pgCorrections);
    TCorrectionsPage& page = *app.page;
    app.simulator->registerState().update([](sim::RegisterState& s) {
        s.parameters["KeyNDB_forbidden"][0] = "1";
        s.parameters["KeyNDB_value"][0] = "200";
        s.parameters["KeyNDB_percentage"][0] = "29";
        s.parameters["KeyOTS_value"][0] = "250";
    });
    // Worked: stored 200, 29 and 250 come back as "2", "0.29" and "2.5", divided by 100 with
    // trailing zeros dropped.
    page.btnReadCorrections->click();
    QVERIFY(page.chbxSurchEnabled->isChecked());
    QVERIFY(!page.chbxDiscEnabled->isChecked());
    QCOMPARE(page.ledSurchargeSum->text(), QStringLiteral("2"));
    QCOMPARE(page.ledSurchargeValue->text(), QStringLiteral("0.29"));
    QCOMPARE(page.ledDiscountSum->text(), QStringLiteral("2.5"));
    QCOMPARE(page.ledDiscountValue->text(), QStringLiteral("0"));
    // KeyNDB_forbidden = 1 checks the surcharge box and disables both of its fields. The discount
    // key is not forbidden, so its fields stay enabled.
    QVERIFY(!page.ledSurchargeSum->isEnabled() && !page.ledSurchargeValue->isEnabled());
    QVERIFY(page.ledDiscountSum->isEnabled() && page.ledDiscountValue->isEnabled());
    // The box itself changes nothing else.
    page.chbxSurchEnabled->setChecked(false);
    QVERIFY(!page.ledSurchargeSum->isEnabled());
    // A successful read shows no message, not even the save confirmation.
    QCOMPARE(app.messageTexts(), QStringList());
}

void ServicePagesTest::aCorrectionAmountThatIsNoWholeNumberIsShownAsTheReadsException() {
    TServiceApp<TCorrectionsPage> app(pgCorrections);
    TCorrectionsPage& page = *app.page;
    // An empty value, a decimal, a leading space and an eleven-digit number are each refused by
    // the integer parse. The message quotes the stored text exactly as it was.
    for (const QString odd : {"", "2.50", " 250", "99999999999"}) {
        app.simulator->registerState().update(
            [&](sim::RegisterState& s) { s.parameters["KeyOTS_value"][0] = odd.toStdString(); });
        page.btnReadCorrections->click();
        QCOMPARE(app.messageTexts().last(),
                 QStringLiteral("Exception in method \"btnReadCorrectionsClick\":'%1' is not a "
                                "valid integer value")
                     .arg(odd));
    }
    // One message for each read: a failed read does not add a second box.
    QCOMPARE(app.messageTexts().size(), 4);
}

void ServicePagesTest::correctionsButtonsAreOffWhileTheyWork() {
    TServiceApp<TCorrectionsPage> app(pgCorrections);
    TCorrectionsPage& page = *app.page;
    page.ledSurchargeSum->setText(QStringLiteral("1"));
    page.ledSurchargeValue->setText(QStringLiteral("1"));
    page.ledDiscountSum->setText(QStringLiteral("1"));
    page.ledDiscountValue->setText(QStringLiteral("1"));
    for (QPushButton* button : {page.btnReadCorrections, page.btnSaveCorrections}) {
        QList<bool> seen;
        QTimer timer;
        // Samples both buttons every 20 ms while the click runs. The samples can only be taken if
        // the click lets timer events through during its exchange with the register.
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            seen << page.btnReadCorrections->isEnabled() << page.btnSaveCorrections->isEnabled();
        });
        timer.start();
        // The register takes its time over the first parameter.
        app.simulator->faults().queue({sim::FaultKind::delay, 300});
        button->click();
        timer.stop();
        // A non-empty list proves the timer fired during the click. No true value then means both
        // buttons stayed disabled for the whole operation.
        QVERIFY(!seen.isEmpty());
        QVERIFY(!seen.contains(true));
        // Both buttons are enabled again once the operation returns.
        QVERIFY(page.btnReadCorrections->isEnabled() && page.btnSaveCorrections->isEnabled());
    }
}

void ServicePagesTest::testArticleButtons() {
    TServiceApp<TTestPage> app(pgTest);
    TTestPage& page = *app.page;
    // An article as the test page's layout reads it: tax group number in
    // field 2, price in field 6, name in field 14.
    app.simulator->registerState().update([](sim::RegisterState& s) {
        sim::Article article;
        article.taxGroup = "4";
        article.turnover = 1234;
        article.name = "Mleko";
        s.articles[3] = article;
    });
    page.ed_BAH_IT_PLU->setText(QStringLiteral("3"));
    page.bbtn_BAH_GETITEM->click();
    // Worked: the stored group "4" is shown as Tax group "K", and turnover 1234 is shown as the
    // price 12.34.
    QCOMPARE(page.cbx_BAH_IT_TAX->currentText(), QStringLiteral("Tax group \"K\""));
    QCOMPARE(page.ed_BAH_IT_PRICE->text(), QStringLiteral("12.34"));
    QCOMPARE(page.ed_BAH_IT_NAME->text(), QStringLiteral("Mleko"));
    // An unknown PLU shows nothing and leaves the entries; errors go back to boxes.
    page.ed_BAH_IT_PLU->setText(QStringLiteral("99"));
    page.bbtn_BAH_GETITEM->click();
    QCOMPARE(page.ed_BAH_IT_NAME->text(), QStringLiteral("Mleko"));
    QCOMPARE(app.messageTexts(), QStringList());
    // Reading an unknown PLU raises no box and leaves the fields as they were. ShowErr is true
    // again afterwards, so any silencing during the read was undone.
    QVERIFY(app.window->ShowErr);

    page.ed_BAH_IT_PRICE->setText(QStringLiteral("one"));
    page.bbtn_BAH_PROGR_TESTITEM->click();
    QCOMPARE(app.messageTexts(),
             QStringList{"Exception in method \"bbtn_BAH_PROGR_TESTITEMClick\" :Field \"Price\": "
                         "\"one\" is not a number."});
    // The bad price is refused before anything is programmed, so article 99 does not exist in the
    // register.
    QVERIFY(!app.state().articles.contains(99));
    QVERIFY(page.bbtn_BAH_PROGR_TESTITEM->isEnabled());
}

void ServicePagesTest::testSalesWithTheirCorrections() {
    TServiceApp<TTestPage> app(pgTest);
    TTestPage& page = *app.page;
    Article article;
    article.PLU = 1;
    article.Price = 5;
    // Programs article 1 straight through the device link, with no page involved, so the test sale
    // has an article to sell.
    QVERIFY(runCommand(app.dm->fDevice, cmd::kArticles, articleProgramText(article)).succeeded());
    QCOMPARE(page.ed_BAH_TRGT_IOSA->text().size(), 16);
    QCOMPARE(page.cbx_BAH_IT_TAX->itemText(1), QStringLiteral("Tax group \"E\""));
    QCOMPARE(page.cbxPayType_fiscal->currentText(), QStringLiteral("Cash"));
    // The typed price, not the article's, with the percentage's correction.
    const struct {
        const char* percentage;
        std::int64_t receipt;
    } sales[] = {{"0", 100}, {"-5", 95}, {"2.5", 103}, {"", 100}};
    std::int64_t drawer = 0;
    for (const auto& sale : sales) {
        page.edTestSaleDiscountPerc->setText(QString::fromLatin1(sale.percentage));
        page.bbtn_BAH_TEST_ECR->click();
        drawer += sale.receipt;
        QCOMPARE(app.state().cashInDrawer, drawer);
        // Each test sale closes its receipt, so the next iteration starts with no receipt open.
        QVERIFY(!app.state().receipt.open);
    }
    QCOMPARE(app.messageTexts(), QStringList());
    QVERIFY(page.bbtn_BAH_TEST_ECR->isEnabled());

    // A refused step is reported and ends the receipt where it stands.
    page.ledTestOperPassSale->setText(QStringLiteral("7"));
    page.bbtn_BAH_TEST_ECR->click();
    QCOMPARE(app.messageTexts(),
             QStringList{QString::fromStdString(
                 app.dm->err_.get_ErrorMessageByCode(err::kWrongOperatorPassword))});
    // The wrong operator password is refused before any money is taken, so the drawer total is
    // unchanged.
    QCOMPARE(app.state().cashInDrawer, drawer);
    // An article the register does not know is said, not passed over.
    page.ed_BAH_IT_PLU->setText(QStringLiteral("99"));
    page.bbtn_BAH_TEST_ECR->click();
    // PLU 99 was never programmed, so the sale reports the register's "PLU not found" text.
    QCOMPARE(app.messageTexts().last(),
             QString::fromStdString(app.dm->err_.get_ErrorMessageByCode(err::kPluNotFound)));
}

void ServicePagesTest::anEmptyReceiptNumberIsAskedForBeforeAnyCommand() {
    TServiceApp<TTestPage> app(pgTest);
    TTestPage& page = *app.page;
    page.pcBONs->setCurrentWidget(page.tsReclamation);
    const int documents = app.state().nextDocument;
    page.ledBONNum_Reclam->clear();
    page.bbtnTestReclam->click();
    page.ledIOSA_Reclam->clear();
    // With both reclamation fields now empty this click asks for the IOSA number, so that field is
    // checked before the receipt number.
    page.bbtnTestReclam->click();
    page.ed_BAH_IT_PLU->clear();
    page.bbtn_BAH_TEST_ECR->click();
    QCOMPARE(app.messageTexts(),
             QStringList({"Enter Receipt number", "Enter IOSA number", "Enter PLU number"}));
    // nextDocument is unchanged, so none of the three clicks reached the register.
    QCOMPARE(app.state().nextDocument, documents);
    QVERIFY(page.bbtnTestReclam->isEnabled());
}

void ServicePagesTest::testPasswordsFollowTheModel() {
    TServiceApp<TTestPage> qn12(pgTest, "QN 12");
    // The "QN 12" model pre-fills four-digit passwords for both sale and storno, while the default
    // model below shows "1".
    QCOMPARE(qn12.page->ledTestOperPassSale->text(), QStringLiteral("0001"));
    QCOMPARE(qn12.page->ledTestOperPassStorno->text(), QStringLiteral("0001"));
    TServiceApp<TTestPage> tk81(pgTest);
    QCOMPARE(tk81.page->ledTestOperPassSale->text(), QStringLiteral("1"));
}

void ServicePagesTest::diagnosticAndRestartGoToTheRegister() {
    TServiceApp<TClichePage> app(pgClishe);
    const int documents = app.state().nextDocument;
    app.page->bbtnPrintDiag1->click();
    // One diagnostic printout takes exactly one document number.
    QCOMPARE(app.state().nextDocument, documents + 1);
    app.window->showPage(pgTest);
    auto* test = qobject_cast<TTestPage*>(app.window->page(pgTest));
    test->btnRestartDev->click();
    // A restart the register accepts shows no message at all.
    QCOMPARE(app.messageTexts(), QStringList());
    // A register that refuses says so.
    app.simulator->faults().queue({sim::FaultKind::deviceError, err::kElementNotFound});
    test->btnRestartDev->click();
    // With a device error queued, the restart reports exactly one message.
    QCOMPARE(app.messageTexts().size(), 1);
}

QTEST_MAIN(ServicePagesTest)
#include "service_pages_test.moc"
