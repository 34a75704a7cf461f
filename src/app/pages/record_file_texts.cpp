#include "app/pages/record_file_texts.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tessel {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("tessel::TRecordPages", text);
}

}  // namespace

QString refusalMessage(const FieldRefusal& refusal) {
    using Reason = FieldRefusal::Reason;
    switch (refusal.reason) {
        case Reason::Required:
            return tr("a value is required");
        case Reason::NotInteger:
            return tr("not a whole number");
        case Reason::OutOfRange:
            return tr("must lie between %1 and %2").arg(refusal.minimum).arg(refusal.maximum);
        case Reason::NotNumber:
            return tr("not a number");
        case Reason::TooLarge:
            return tr("too large");
        case Reason::TooLong:
            return tr("longer than %1 characters").arg(refusal.maximum);
        case Reason::NotUtf8:
            return tr("not UTF-8 text");
        case Reason::TooManyRows:
            return tr("more than %1 rows").arg(refusal.maximum);
    }
    return {};
}

QString rowRefusalMessage(const RowRefusal& refusal, const QString& what) {
    using Reason = RowRefusal::Reason;
    switch (refusal.reason) {
        case Reason::NumberOutOfRange:
            if (refusal.maximum < 1)
                return tr("Row %1: the register has no %2s to program.").arg(refusal.row).arg(what);
            return tr("Row %1: %2 %3 is not a number from 1 to %4.")
                .arg(refusal.row)
                .arg(what)
                .arg(refusal.number)
                .arg(refusal.maximum);
        case Reason::DuplicateNumber:
            return tr("Row %1: %2 %3 appears twice.")
                .arg(refusal.row)
                .arg(what)
                .arg(refusal.number);
        case Reason::NoPlu:
            return tr("Row %1: %2 %3 has no PLU.").arg(refusal.row).arg(what).arg(refusal.number);
        case Reason::BuyerTin:
            return tr("TIN number format for ID ") + QLatin1Char('"') +
                   QString::number(refusal.number) + QLatin1Char('"') + tr(" is incorrect");
        case Reason::BuyerVat:
            return tr("VAT number format for ID ") + QLatin1Char('"') +
                   QString::number(refusal.number) + QLatin1Char('"') + tr(" is incorrect");
    }
    return {};
}

QString fileProblemMessage(int line, const char* column, const FieldRefusal& refusal) {
    return tr("Line %1, column \"%2\": %3").arg(line).arg(tr(column)).arg(refusalMessage(refusal));
}

bool wrongFileName(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    return name.left(name.indexOf(QLatin1Char('.'))).trimmed().isEmpty();
}

}  // namespace tessel
