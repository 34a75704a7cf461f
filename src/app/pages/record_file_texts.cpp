/*
 * Checks an export file name by the part before its first dot.
 */
#include "app/pages/record_file_texts.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tessel {

bool wrongFileName(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    // With no dot, indexOf gives -1 and left(-1) keeps the whole name, so "ops" passes while "
    // .csv" fails.
    return name.left(name.indexOf(QLatin1Char('.'))).trimmed().isEmpty();
}

}  // namespace tessel
