#pragma once

#include <QObject>

namespace tessel {

// Installed on the application: a mouse-wheel turn over a grid becomes an Up
// (forward) or Down (backward) arrow key for that grid before the grid sees
// the wheel, so its current row moves as with the arrow keys. Lists and
// edits never take a value from the wheel, and a turn anywhere else only
// scrolls what it is over: it never reaches a control the pointer is not on.
class TWheelToArrowKeys : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tessel
