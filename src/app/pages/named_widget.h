#pragma once

#include <QString>

namespace tessel {

// A control made with its documented object name, so tests and style sheets
// find it by that name.
template <typename T>
T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace tessel
