#include "app/wheel_to_keys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTableView>
#include <QWheelEvent>
#include <QWidget>

namespace tessel {

namespace {

// The grid the widget belongs to (its viewport, a cell editor), if any.
QTableView* gridOf(QWidget* widget) {
    for (QWidget* w = widget; w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (auto* grid = qobject_cast<QTableView*>(w)) return grid;
    }
    return nullptr;
}

}  // namespace

bool TWheelToArrowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
    // The window system hands the wheel to a window first; the widget under
    // the pointer gets it next.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) return false;
    if (QTableView* grid = gridOf(widget)) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        // Sideways scrolling has no arrow key of its own; it is swallowed too.
        if (delta != 0) {
            QKeyEvent press(QEvent::KeyPress, delta > 0 ? Qt::Key_Up : Qt::Key_Down,
                            Qt::NoModifier);
            QApplication::sendEvent(grid, &press);
        }
        return true;
    }
    // A value changed by a turn meant for the page would go unnoticed.
    return qobject_cast<QComboBox*>(widget) != nullptr ||
           qobject_cast<QAbstractSpinBox*>(widget) != nullptr;
}

}  // namespace tessel
