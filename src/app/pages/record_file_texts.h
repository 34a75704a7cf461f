#pragma once

#include <QCoreApplication>
#include <QString>

#include "records/article.h"
#include "records/record_transfer.h"

namespace tessel {

// The translation context of the texts the record pages share.
class TRecordPages {
    Q_DECLARE_TR_FUNCTIONS(tessel::TRecordPages)
};

// Texts the record pages share: why a field refused a value, why a row is
// not sent, and the export's file name check.
QString refusalMessage(const FieldRefusal& refusal);
// `what` is the record's name in the sentence ("operator", "key").
QString rowRefusalMessage(const RowRefusal& refusal, const QString& what);
// "Line L, column "C": reason".
QString fileProblemMessage(int line, const char* column, const FieldRefusal& refusal);
// Nothing but blanks before the first ".".
bool wrongFileName(const QString& fileName);

}  // namespace tessel
