#pragma once

#include "app/pages/page.h"
#include "records/test_receipt.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace tessel {

// "Test receipts": a test article programmed and read back, a one-line sale
// and a one-line reclamation receipt paid in full, and the restart.
class TTestPage : public TPage {
    Q_OBJECT
public:
    explicit TTestPage(TShell& shell, QWidget* parent = nullptr);

    QTabWidget* pcBONs;
    QWidget* tsTestBon;
    QLineEdit* ed_BAH_IT_PLU;
    QLineEdit* ed_BAH_IT_PRICE;
    QLineEdit* ed_BAH_IT_NAME;
    QComboBox* cbx_BAH_IT_TAX;
    QComboBox* cbxPayType_fiscal;
    QLineEdit* edTestSaleDiscountPerc;
    QLineEdit* ed_BAH_TRGT_IOSA;
    QLineEdit* ledTestOperatorSale;
    QLineEdit* ledTestOperPassSale;
    QPushButton* bbtn_BAH_PROGR_TESTITEM;
    QPushButton* bbtn_BAH_GETITEM;
    QPushButton* bbtn_BAH_TEST_ECR;

    QWidget* tsReclamation;
    QLineEdit* edReclamPLU;
    QComboBox* cbxReclamPayType;
    QLineEdit* edReclDiscount;
    QLineEdit* ledIOSA_Reclam;
    QLineEdit* ledBONNum_Reclam;
    QLineEdit* ledTestOperStorno;
    QLineEdit* ledTestOperPassStorno;
    QPushButton* bbtnTestReclam;

    QPushButton* btnRestartDev;

    void setCommandsEnabled(bool Value) override;
    void modelChanged(EcrModel ecrModel, const TEcrModelLook& look) override;

private:
    QWidget* buildSaleTab();
    QWidget* buildReclamationTab();
    void bbtn_BAH_PROGR_TESTITEMClick();
    void bbtn_BAH_GETITEMClick();
    void bbtn_BAH_TEST_ECRClick();
    void bbtnTestReclamClick();
    void btnRestartDevClick();
    // testSale or testReclamation inside the page's operation; an exception is
    // reported under `label`.
    using TReceiptTest = TTestReceiptRun (*)(TFiscalDevice&, const TTestReceipt&);
    void runReceipt(const char* label, TReceiptTest test, const TTestReceipt& receipt,
                    QLineEdit* iosa, QLineEdit* plu);
    // A receipt's end: the missing entry asked for, or the last command's status.
    void showReceiptRun(const TTestReceiptRun& run, QLineEdit* iosa, QLineEdit* plu);
    // "Exception in method "LABEL" :MESSAGE", as the article buttons word it.
    void showArticleException(const char* label, const char* message);
    TTestArticle testArticle() const;
};

}  // namespace tessel
