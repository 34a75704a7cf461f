#include "app/pages/record_file_texts.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tessel {

QString refusalMessage(const FieldRefusal& refusal) {
    using Reason = FieldRefusal::Reason;
    switch (refusal.reason) {
        case Reason::Required:
            return TRecordPages::tr("a value is required");
        case Reason::NotInteger:
            return TRecordPages::tr("not a whole number");
        case Reason::OutOfRange:
            return TRecordPages::tr("must lie between %1 and %2")
                .arg(refusal.minimum)
                .arg(refusal.maximum);
        case Reason::NotNumber:
            return TRecordPages::tr("not a number");
        case Reason::TooLarge:
            return TRecordPages::tr("too large");
        case Reason::TooLong:
            return TRecordPages::tr("longer than %1 characters").arg(refusal.maximum);
        case Reason::NotUtf8:
            return TRecordPages::tr("not UTF-8 text");
        case Reason::TooManyRows:
            return TRecordPages::tr("more than %1 rows").arg(refusal.maximum);
    }
    return {};
}

QString rowRefusalMessage(const RowRefusal& refusal, const QString& what) {
    using Reason = RowRefusal::Reason;
    switch (refusal.reason) {
        case Reason::NumberOutOfRange:
            if (refusal.maximum < 1)
                return TRecordPages::tr("Row %1: the register has no %2s to program.")
                    .arg(refusal.row)
                    .arg(what);
            return TRecordPages::tr("Row %1: %2 %3 is not a number from 1 to %4.")
                .arg(refusal.row)
                .arg(what)
                .arg(refusal.number)
                .arg(refusal.maximum);
        case Reason::DuplicateNumber:
            return TRecordPages::tr("Row %1: %2 %3 appears twice.")
                .arg(refusal.row)
                .arg(what)
                .arg(refusal.number);
        case Reason::NoPlu:
            return TRecordPages::tr("Row %1: %2 %3 has no PLU.")
                .arg(refusal.row)
                .arg(what)
                .arg(refusal.number);
        case Reason::BuyerTin:
            return TRecordPages::tr("TIN number format for ID ") + QLatin1Char('"') +
                   QString::number(refusal.number) + QLatin1Char('"') +
                   TRecordPages::tr(" is incorrect");
        case Reason::BuyerVat:
            return TRecordPages::tr("VAT number format for ID ") + QLatin1Char('"') +
                   QString::number(refusal.number) + QLatin1Char('"') +
                   TRecordPages::tr(" is incorrect");
    }
    return {};
}

QString fileProblemMessage(int line, const char* column, const FieldRefusal& refusal) {
    return TRecordPages::tr("Line %1, column \"%2\": %3")
        .arg(line)
        .arg(TRecordPages::tr(column))
        .arg(refusalMessage(refusal));
}

bool wrongFileName(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    return name.left(name.indexOf(QLatin1Char('.'))).trimmed().isEmpty();
}

}  // namespace tessel
