/*
 * Shows a window's captions in the current language by mapping each known caption text back to its
 * translation context and English source, then asking Qt's translator for the text now in force.
 * The map is built once, on first use, from two .ts resources. Every source text and every
 * non-empty translation becomes a key, so a caption showing in any of those languages is found.
 * Texts with no entry come back unchanged.
 */
#include "app/caption_relabel.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QXmlStreamReader>

namespace tessel {

namespace {

struct Source {
    QByteArray context;
    QByteArray text;
};

// Every caption text (source and translations) → its context and source.
void readTs(const QString& file, QHash<QString, Source>& captions) {
    QFile ts(file);
    // An unreadable resource adds nothing and reports nothing, so captions from it simply stay as
    // they are.
    if (!ts.open(QIODevice::ReadOnly)) return;
    QXmlStreamReader xml(&ts);
    // The context and source carry over between elements: a name element sets the context for the
    // messages after it, and a translation is keyed to the most recent source, so this relies on
    // source coming before translation.
    QByteArray context;
    QString source;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement()) continue;
        if (xml.name() == u"name") {
            context = xml.readElementText().toUtf8();
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
            // QHash::insert replaces an existing value, so when the same text occurs in two
            // contexts or in both files, the entry read last wins.
            captions.insert(source, {context, source.toUtf8()});
        } else if (xml.name() == u"translation") {
            // IncludeChildElements keeps the text of any child elements, such as plural forms,
            // instead of stopping with a read error.
            const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!translation.isEmpty()) captions.insert(translation, {context, source.toUtf8()});
        }
    }
}

const QHash<QString, Source>& captions() {
    // The function-local static is built on the first call only, so every later relabel reuses the
    // parsed table.
    static const QHash<QString, Source> table = [] {
        QHash<QString, Source> t;
        readTs(QStringLiteral(":/i18n/tessel_sr_Latn.ts"), t);
        readTs(QStringLiteral(":/i18n/tessel_sr_Cyrl.ts"), t);
        return t;
    }();
    return table;
}

// The text in the language now in force; unknown texts stay.
QString relabeled(const QString& text) {
    const auto found = captions().constFind(text);
    if (found == captions().constEnd()) return text;
    // QCoreApplication::translate returns the source text when no installed translator has the
    // pair, so the English caption shows.
    return QCoreApplication::translate(found->context.constData(), found->text.constData());
}

void relabelTree(QTreeWidgetItem* item) {
    for (int column = 0; column < item->columnCount(); ++column)
        item->setText(column, relabeled(item->text(column)));
    // Recursion walks child items so nested tree rows are relabelled at every depth.
    for (int i = 0; i < item->childCount(); ++i) relabelTree(item->child(i));
}

}  // namespace

void relabelCaptions(QWidget* window) {
    window->setWindowTitle(relabeled(window->windowTitle()));
    // findChildren searches recursively by default, so widgets nested inside group boxes, tabs and
    // other containers are reached too.
    for (QLabel* label : window->findChildren<QLabel*>()) label->setText(relabeled(label->text()));
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        button->setText(relabeled(button->text()));
    for (QGroupBox* box : window->findChildren<QGroupBox*>())
        box->setTitle(relabeled(box->title()));
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i) tabs->setTabText(i, relabeled(tabs->tabText(i)));
    for (QComboBox* list : window->findChildren<QComboBox*>())
        for (int i = 0; i < list->count(); ++i) list->setItemText(i, relabeled(list->itemText(i)));
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        edit->setPlaceholderText(relabeled(edit->placeholderText()));
    for (QTableWidget* table : window->findChildren<QTableWidget*>())
        for (int i = 0; i < table->columnCount(); ++i)
            if (QTableWidgetItem* header = table->horizontalHeaderItem(i))
                header->setText(relabeled(header->text()));
    for (QTreeWidget* tree : window->findChildren<QTreeWidget*>())
        for (int i = 0; i < tree->topLevelItemCount(); ++i) relabelTree(tree->topLevelItem(i));
    for (QAction* action : window->findChildren<QAction*>())
        action->setText(relabeled(action->text()));
}

}  // namespace tessel
