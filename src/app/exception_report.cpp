#include "app/exception_report.h"

#include <QCoreApplication>
#include <QString>

namespace tessel {

std::string exceptionReport(std::string_view label, std::string_view message) {
    // One arg() call fills both at once, so a "%1" in the message stays text.
    return QCoreApplication::translate("tessel::TExceptionReport", "Exception in method \"%1\":%2")
        .arg(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())),
             QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())))
        .toStdString();
}

ELabelled::ELabelled(std::string_view label, std::string_view message)
    : std::runtime_error(std::string(label) + std::string(message)) {}

}  // namespace tessel
