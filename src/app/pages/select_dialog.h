#pragma once

#include <QDialog>
#include <optional>
#include <utility>

class QLineEdit;
class QRadioButton;

namespace tessel {

class TFDMisc;

// fmSelect: the range of numbers a transfer or an export works on, "From:"
// and "To:", and for the article export the choice of all items or the
// selected rows. The edits keep their values from one use to the next.
class TfmSelect : public QDialog {
    Q_OBJECT
public:
    TfmSelect(const TFDMisc& misc, QWidget* parent);

    QLineEdit* ledFromPLU;
    QLineEdit* ledToPLU;
    QRadioButton* rbtn_All;
    QRadioButton* rbtn_Selected;

    // The two choice buttons, for the article export only.
    void showChoices(bool shown);
    // The two edits as numbers; nothing when either is not one.
    std::optional<std::pair<int, int>> range() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const TFDMisc& fMisc;
};

}  // namespace tessel
