#pragma once

class QLineEdit;

namespace tessel {

// An edit under its documented name that takes digits only, and at most
// maxLength of them when maxLength is above 0.
QLineEdit* digitsEdit(const char* name, int maxLength = 0);

}  // namespace tessel
