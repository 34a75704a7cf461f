#pragma once

#include <QCoreApplication>
#include <QString>

namespace tessel {

// The translation context of the texts the record pages share.
class TRecordPages {
    Q_DECLARE_TR_FUNCTIONS(tessel::TRecordPages)
};

// The export's file name check: nothing but blanks before the first ".".
// (Why a field, a row or a file line is refused the records layer says, in
// the window's language: refusalText, rowRefusalText, problemText.)
bool wrongFileName(const QString& fileName);

}  // namespace tessel
