#pragma once

#include <QCoreApplication>
#include <QString>

namespace tessel {

// The translation context of the texts the record pages share.
class TRecordPages {
    Q_DECLARE_TR_FUNCTIONS(tessel::TRecordPages)
};

// The export's file name check. (Why a field or a row is refused comes from
// the records layer: refusalText, rowRefusalText, problemText.)
// Nothing but blanks before the first ".".
bool wrongFileName(const QString& fileName);

}  // namespace tessel
