#pragma once

// The controls of a parameter page bound to the parameter table: values go
// from the controls to the table's control values and back, for every page
// alike.

#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "records/param_transfer.h"

class QButtonGroup;
class QPushButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace tessel {

class TParamControls {
public:
    void bind(const std::string& id, QCheckBox* box);
    // Fills the list with the parameter's items.
    void bind(const std::string& id, QComboBox* list);
    void bind(const std::string& id, QButtonGroup* group);
    void bind(const std::string& id, QLineEdit* edit);

    // Every bound parameter's value; two controls of one parameter show the same.
    TParamValues values() const;
    // Sets the controls of the parameters in `values`, leaves the others.
    void show(const TParamValues& values);
    // Reads the steps into `values` and the controls; what was read before a
    // failure or an exception is shown too.
    TParamRun read(TFiscalDevice& device, const std::vector<TParamStep>& steps,
                   TParamValues& values, TOperationObserver& observer);

private:
    struct Binding {
        std::string id;
        QCheckBox* box = nullptr;
        QComboBox* list = nullptr;
        QButtonGroup* group = nullptr;
        QLineEdit* edit = nullptr;
    };
    std::vector<Binding> fBindings;
};

// A parameter page: its groups above its "Read" and "Save" buttons.
void layOutParamPage(QWidget* page, QWidget* groups, QPushButton* read, QPushButton* save);

// The items of a list as the table has them, for the page to show.
QString paramItemText(const std::string& item);

}  // namespace tessel
