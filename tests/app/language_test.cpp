// The Serbian interface: both translations complete, every page translated
// and its captions fitting at 1024 x 768, the language chosen at run time and
// kept in the settings file, register errors in the same language.
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <map>
#include <set>

#include "app/caption_relabel.h"
#include "app/dm.h"
#include "app/pages/articles_model.h"
#include "app/pages/cash_page.h"
#include "app/pages/connect_page.h"
#include "app/pages/custom_page.h"
#include "app/pages/items_page.h"
#include "app/pages/keys_page.h"
#include "app/pages/operators_model.h"
#include "app/ui_language.h"
#include "errors/error_text.h"
#include "errors/serbian_texts.h"
#include "support/sim_fixture.h"

using namespace tessel;
using tessel::testing::TAppFixture;
using tessel::testing::TSimAppFixture;

namespace {

// One translation entry from a .ts file: its text plus the type attribute, whose values are listed
// in the comment beside the field.
struct Message {
    QString translation;  // numerus forms joined by '|'
    QString type;         // "unfinished", "obsolete", "vanished" or empty
};
using Catalogue = std::map<std::pair<QString, QString>, Message>;  // (context, source)

// Walks start elements in document order: a context's name sets the context, a message sets
// whether it has plural forms, and a source sets the key. The translation is then stored under
// (context, source). A file that cannot be opened yields an empty catalogue.
Catalogue readTs(const QString& file) {
    Catalogue messages;
    QFile ts(file);
    if (!ts.open(QIODevice::ReadOnly)) return messages;
    QXmlStreamReader xml(&ts);
    QString context, source;
    bool numerus = false;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement()) continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            numerus = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            Message& m = messages[{context, source}];
            m.type = xml.attributes().value(QStringLiteral("type")).toString();
            m.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // Plural forms come back from readElementText as one text with the whitespace between
            // them. Splitting on newlines, trimming and dropping empty pieces relies on each form
            // sitting on its own line; two forms then become "form1|form2".
            if (numerus) {
                QStringList forms = m.translation.split(u'\n');
                for (QString& form : forms) form = form.trimmed();
                forms.removeAll(QString());
                m.translation = forms.join(u'|');
            }
        }
    }
    return messages;
}

// What the sources hold now, as lupdate finds it.
Catalogue freshSources(const QString& folder) {
    // Runs lupdate with the build's arguments, split on '|', and writes the result to a fresh .ts
    // in the given folder. A timeout of two minutes, or a non-zero exit, yields an empty
    // catalogue, which the caller's size check then reports.
    const QString ts = folder + QStringLiteral("/fresh.ts");
    QStringList args = QString::fromUtf8(TESSEL_LUPDATE_ARGS).split(u'|');
    args << QStringLiteral("-ts") << ts;
    QProcess lupdate;
    lupdate.start(QString::fromUtf8(TESSEL_LUPDATE), args);
    if (!lupdate.waitForFinished(120000) || lupdate.exitCode() != 0) return {};
    return readTs(ts);
}

// The placeholders and accelerators a text carries: a translation must keep them.
std::multiset<QString> markers(const QString& text) {
    std::multiset<QString> found;
    // The alternatives are %1 or %L1 style placeholders, %n, an escaped "&&", and a single "&"
    // followed by a non-space. "&&" is listed first so an escaped ampersand is not also counted as
    // an accelerator. The lookahead leaves the letter out of the match: "&Read %1" gives {"&",
    // "%1"}.
    static const QRegularExpression marker(QStringLiteral(R"(%L?\d+|%n|&&|&(?=\S))"));
    for (const auto& m : marker.globalMatch(text)) found.insert(m.captured());
    // An accelerator may move to another letter; that it is there counts.
    return found;
}

// English must come first: the caption test records English page widths on the first pass and
// compares the translations against them.
TUiLanguage kLanguages[] = {TUiLanguage::English, TUiLanguage::SerbianLatin,
                            TUiLanguage::SerbianCyrillic};

// The sources whose translation differs from them (others read the same in
// every language: PLU, TCP/IP), and those translations.
std::pair<std::set<QString>, std::set<QString>> differingTexts(const QString& file) {
    // Entries whose translation equals their source are skipped. The first set gathers the sources
    // and the second the translations, each without duplicates.
    std::pair<std::set<QString>, std::set<QString>> texts;
    for (const auto& [key, message] : readTs(file))
        if (message.translation != key.second) {
            texts.first.insert(key.second);
            texts.second.insert(message.translation);
        }
    return texts;
}

// English has no file of its own and maps to the Latin one. For English, the caption test only
// reads the result to count translated captions, which it never checks.
QString tsOf(TUiLanguage language) {
    return language != TUiLanguage::SerbianCyrillic ? QStringLiteral(":/i18n/tessel_sr_Latn.ts")
                                                    : QStringLiteral(":/i18n/tessel_sr_Cyrl.ts");
}

struct Caption {
    QWidget* widget;
    QString text;
    int needed;  // the width the caption takes
};

// The visible captions of a page: labels, buttons, check boxes, group titles.
std::vector<Caption> captionsOf(QWidget* page) {
    // findChildren searches the page's whole widget tree. Hidden widgets, empty texts and
    // word-wrapped labels are left out. A group title's width is computed from font metrics plus
    // fixed allowances, with extra room when the box is checkable, because the box's size hint is
    // not the title's.
    std::vector<Caption> captions;
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty() || label->wordWrap()) continue;
        captions.push_back({label, label->text(), label->sizeHint().width()});
    }
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty()) continue;
        captions.push_back({button, button->text(), button->sizeHint().width()});
    }
    for (QGroupBox* box : page->findChildren<QGroupBox*>()) {
        if (!box->isVisible() || box->title().isEmpty()) continue;
        const int indicator = box->isCheckable() ? 20 : 0;
        captions.push_back({box, box->title(),
                            box->fontMetrics().horizontalAdvance(box->title()) + indicator + 8});
    }
    return captions;
}

}  // namespace

class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test slot, so each test starts in English whatever language the previous
    // one switched to.
    void cleanup() { installLanguage(TUiLanguage::English); }
    void everySourceHasAFinishedTranslationInBothScripts();
    void localeNamesChooseTheScript();
    void everyPageIsTranslatedAndItsCaptionsFit();
    void switchingRelabelsTheOpenPageAndKeepsWhatItHolds();
    void theChoiceIsStoredInItsOwnSection();
    void registerErrorsFollowTheLanguage();
    void aRegisterRefusalIsShownInSerbian();
    void recordsMessagesFollowTheLanguage();
};

void LanguageTest::everySourceHasAFinishedTranslationInBothScripts() {
    QTemporaryDir dir;
    const Catalogue sources = freshSources(dir.path());
    // The lower bound catches a failed lupdate run, which returns an empty catalogue and would
    // otherwise let every check below pass vacuously.
    QVERIFY2(sources.size() > 300, "lupdate found no sources");
    for (const QString& file :
         {QStringLiteral(":/i18n/tessel_sr_Latn.ts"), QStringLiteral(":/i18n/tessel_sr_Cyrl.ts")}) {
        const Catalogue translated = readTs(file);
        // Equal sizes together with each fresh key being found mean the file holds no entries the
        // sources no longer have.
        QCOMPARE(translated.size(), sources.size());  // nothing obsolete left over
        for (const auto& [key, fresh] : sources) {
            const auto found = translated.find(key);
            const QString where =
                file + QStringLiteral(": ") + key.first + QStringLiteral(" / ") + key.second;
            QVERIFY2(found != translated.end(), qPrintable(where + QStringLiteral(" is missing")));
            QVERIFY2(found->second.type.isEmpty(),
                     qPrintable(where + QStringLiteral(" is ") + found->second.type));
            QVERIFY2(!found->second.translation.isEmpty(),
                     qPrintable(where + QStringLiteral(" is empty")));
            // Each plural form must carry the same placeholders and accelerators as its source,
            // counted with repeats.
            for (const QString& form : found->second.translation.split(u'|'))
                QVERIFY2(
                    markers(form) == markers(key.second),
                    qPrintable(where + QStringLiteral(": placeholders or accelerators differ in ") +
                               form));
        }
    }
    // The Cyrillic file is the Latin one transliterated: no Latin word left
    // where the Latin file has a Serbian one.
    const Catalogue cyrillic = readTs(QStringLiteral(":/i18n/tessel_sr_Cyrl.ts"));
    QCOMPARE(
        cyrillic.at({QStringLiteral("tessel::TfmMainSRB"), QStringLiteral("EJournal")}).translation,
        QStringLiteral("Електронски журнал"));
    QCOMPARE(
        cyrillic.at({QStringLiteral("tessel::TClientsPage"), QStringLiteral("CSV files (*.csv)")})
            .translation,
        QStringLiteral("CSV датотеке (*.csv)"));
    QCOMPARE(
        cyrillic.at({QStringLiteral("tessel::TLogoPanel"), QStringLiteral("Cannot read \"%1\".")})
            .translation,
        QStringLiteral("Не могу да прочитам \"%1\"."));
}

void LanguageTest::localeNamesChooseTheScript() {
    const std::pair<const char*, TUiLanguage> cases[] = {
        {"sr", TUiLanguage::SerbianLatin},
        {"sr@latin", TUiLanguage::SerbianLatin},
        {"sr_RS@latin", TUiLanguage::SerbianLatin},
        {"sr_Latn_RS", TUiLanguage::SerbianLatin},
        {"sr_RS", TUiLanguage::SerbianCyrillic},
        {"sr_RS.UTF-8", TUiLanguage::SerbianCyrillic},
        {"sr_Cyrl", TUiLanguage::SerbianCyrillic},
        {"en_US.UTF-8", TUiLanguage::English},
        {"srn", TUiLanguage::English},
        {"C", TUiLanguage::English},
    };
    // Plain "sr" and any Latin marker pick Latin, while a region or a Cyrillic tag without a Latin
    // marker picks Cyrillic. "srn" is another language and falls back to English, as does "C".
    for (const auto& [name, language] : cases)
        QVERIFY2(languageOfLocaleName(QString::fromLatin1(name)) == language, name);
}

void LanguageTest::everyPageIsTranslatedAndItsCaptionsFit() {
    // English first: a page may need more width than the window leaves it
    // (it scrolls then), but a translation must not widen it further.
    std::map<int, int> englishWidth;
    for (const TUiLanguage language : kLanguages) {
        const bool isEnglish = language == TUiLanguage::English;
        // The sources that the Latin file translates differently serve as the English texts: a
        // caption equal to one of them counts as untranslated in any Serbian run.
        const auto [english, serbian] = differingTexts(tsOf(TUiLanguage::SerbianLatin));
        const auto translations = differingTexts(tsOf(language)).second;
        // The language is installed before the fixture builds its window, so the window starts out
        // in it.
        installLanguage(language);
        TAppFixture app;
        app.show();
        app.window->setMinimumSize(0, 0);
        app.window->resize(1024, 768);
        // The page area's viewport width is the room a page gets at 1024 x 768.
        const int room =
            app.window->findChild<QScrollArea*>(QStringLiteral("pageArea"))->viewport()->width();
        QTest::qWait(1);  // the language change posted at the start arrives
        for (const QAction* menu : app.window->menuBar()->actions())
            QVERIFY2(isEnglish || translations.count(menu->text()), qPrintable(menu->text()));
        for (const TPageRow& row : pageTable()) {
            app.window->showPage(row.index);
            QTest::qWait(1);
            QWidget* page = app.window->page(row.index);
            const QString name = QString::fromUtf8(row.name.data(), row.name.size());
            const int width = page->minimumSizeHint().width();
            if (isEnglish) englishWidth[row.index] = width;
            // A page may exceed the room only as far as its English width did. For example, with
            // 700 of room and an English width of 760, a translation may take 760 but not 761.
            QVERIFY2(width <= std::max(room, englishWidth[row.index]),
                     qPrintable(
                         name +
                         QStringLiteral(" is %1 wide, the window leaves %2").arg(width).arg(room)));
            int translated = 0;
            // Every caption must fit its own widget, and in Serbian none may equal a known English
            // source.
            for (const Caption& c : captionsOf(page)) {
                const QString where = name + QStringLiteral(": ") + c.text;
                QVERIFY2(isEnglish || !english.count(c.text),
                         qPrintable(where + QStringLiteral(" is not translated")));
                QVERIFY2(
                    c.needed <= c.widget->width(),
                    qPrintable(
                        where +
                        QStringLiteral(" needs %1 of %2").arg(c.needed).arg(c.widget->width())));
                if (translations.count(c.text)) ++translated;
            }
            // Placeholder pages show no caption; every other page shows
            // translated ones.
            if (!isEnglish && !captionsOf(page).empty()) QVERIFY2(translated > 0, qPrintable(name));
        }
    }
}

void LanguageTest::switchingRelabelsTheOpenPageAndKeepsWhatItHolds() {
    TAppFixture app;
    app.show();
    TKeysPage& page = app.shownPage<TKeysPage>(pgKeys);
    page.fdmt_DKeys().setRows({{4, 40}, {2, 20}});
    app.window->connectPage->edIPaddr->setText(QStringLiteral("127.0.0.7"));
    QCOMPARE(page.bbtnReadDkeys->text(), QStringLiteral("Read"));

    // Language entries 1 and 2 are Latin and Cyrillic and entry 0 is English. The Latin switch
    // relabels the page, the tree node and the status panel at once, and checks its menu entry.
    app.window->actLanguage[1]->trigger();
    QCOMPARE(page.bbtnReadDkeys->text(), QStringLiteral("Čitaj"));
    QCOMPARE(app.window->nodeItem(kNodeItems)->text(0), QStringLiteral("Artikli"));
    QCOMPARE(app.window->statusPanelText(0), QStringLiteral("Stanje: "));
    QVERIFY(app.window->actLanguage[1]->isChecked());

    app.window->actLanguage[2]->trigger();
    QTest::qWait(1);  // the posted language change arrives as well
    QCOMPARE(page.bbtnReadDkeys->text(), QStringLiteral("Читај"));
    QCOMPARE(app.window->nodeItem(kNodeItems)->text(0), QStringLiteral("Артикли"));
    QStringList menus;
    for (const QAction* menu : app.window->menuBar()->actions()) menus << menu->text();
    QCOMPARE(menus, (QStringList{QStringLiteral("&Датотека"), QStringLiteral("&Језик"),
                                 QStringLiteral("&Помоћ")}));

    app.window->actLanguage[0]->trigger();
    QTest::qWait(1);
    QCOMPARE(page.bbtnReadDkeys->text(), QStringLiteral("Read"));
    QCOMPARE(app.window->windowTitle(), QStringLiteral("Tessel SRB"));
    // Nothing read or typed is lost.
    QCOMPARE(page.fdmt_DKeys().rowCount(), 2);
    QCOMPARE(page.fdmt_DKeys().rows()[1].PLU, std::optional<int>(20));
    QCOMPARE(app.window->connectPage->edIPaddr->text(), QStringLiteral("127.0.0.7"));
}

void LanguageTest::theChoiceIsStoredInItsOwnSection() {
    TAppFixture app;
    QDir().mkpath(QFileInfo(app.configSettingsFile()).path());
    // Writes existing sections first, so the test can check that the language choice is appended
    // after them and changes nothing already there.
    const QByteArray before = "[Program]\nPort=4001\n\n[Other]\nKey=Value\n";
    {
        QFile file(app.configSettingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    app.window->actLanguage[2]->trigger();
    QFile file(app.configSettingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    QVERIFY2(after.startsWith(before), after.constData());
    QVERIFY2(after.contains("[Language]\nInterface=sr_Cyrl"), after.constData());
    // storedLanguage reads the choice back from the settings directory, not from the file path.
    QVERIFY(storedLanguage(QFileInfo(app.configSettingsFile()).path().toStdString()) ==
            TUiLanguage::SerbianCyrillic);
}

void LanguageTest::registerErrorsFollowTheLanguage() {
    TSimAppFixture app;
    app.show();
    app.window->actLanguage[1]->trigger();
    // With the simulator stopped, the connect attempt fails and the error is composed in Latin, as
    // both the message and the status panel show.
    app.pointAtSimulator();
    app.simulator->stop();  // nobody listens on that port any more
    app.window->connectPage->btnConnect->click();
    QVERIFY(!app.window->Connected());
    QVERIFY2(app.messageTexts().front().startsWith(
                 QStringLiteral("Klijent ne može da se poveže sa serverom.")),
             qPrintable(app.messageTexts().front()));
    QCOMPARE(app.window->statusPanelText(1),
             QStringLiteral("Klijent ne može da se poveže sa serverom."));
    app.window->actLanguage[2]->trigger();
    // After switching to Cyrillic, the last stored error message is rendered in Cyrillic as well.
    QCOMPARE(QString::fromStdString(app.dm->err_.LastErrorMessage()),
             QStringLiteral("Клијент не може да се повеже са сервером."));
}

void LanguageTest::aRegisterRefusalIsShownInSerbian() {
    TSimAppFixture app;
    app.show();
    app.connect();
    app.window->actLanguage[1]->trigger();
    TCustomPage& page = app.shownPage<TCustomPage>(pgCustom);
    // Command 255 with an unknown parameter name makes the register refuse. A queued Yes answers
    // the confirmation the page asks before executing.
    page.ed_CMD->setText(QStringLiteral("255"));
    page.ed_INP_STR->setText(QStringLiteral("NoSuchParameter[tab][tab]"));
    app.dialogs.messages().queueAnswer(kDialogYes);
    page.bbtnExecute->click();
    const std::int32_t code = app.dm->err_.LastErrorCode();
    QVERIFY(code != 0);
    // The refusal code must have a Latin text in the Serbian table that differs from its English
    // text, so the checks below prove that the Serbian text was used.
    const auto serbian = serbianText(code, TSerbianScript::Latin);
    QVERIFY2(serbian.has_value(), qPrintable(QString::number(code)));
    const QString text =
        QString::fromUtf8(serbian->data(), static_cast<qsizetype>(serbian->size()));
    QVERIFY(text != QString::fromStdString(errorText_ByCode(code, TErrorLanguages::English)));
    QVERIFY2(app.window->statusPanelText(1).contains(text),
             qPrintable(app.window->statusPanelText(1)));
    // Column 5 of the exchange log holds the error description in the current language, and so
    // does its header.
    QCOMPARE(page.dbgExchangeLog->item(0, 5)->text(), text);
    QCOMPARE(page.dbgExchangeLog->horizontalHeaderItem(5)->text(), QStringLiteral("Opis greške"));

    // The saved log is a file: its heading stays as it is in every language.
    app.dialogs.queueFileName(app.path(QStringLiteral("log.txt")));
    page.bbtnSaveExchangeLog->click();
    QFile file(app.path(QStringLiteral("log.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readLine(), QByteArray("Time\tCommand\tData\tAnswer\tError code\tError text\n"));
}

void LanguageTest::recordsMessagesFollowTheLanguage() {
    // What the records layer composes (an import refusal with its line and
    // column, a row refusal naming the page's record, an amount refusal
    // naming its entry) and the window's own reports around them are in the
    // language in force when they are composed: Serbian first, then back to
    // English, then Cyrillic, on one window.
    struct Case {
        // An index into actLanguage, in the order 1, 0, 2, so the window goes Latin, then English,
        // then Cyrillic.
        int language;  // the Language menu's entry
        QString importRefusal;
        QString rowRefusal;
        QString saved;
        QString cashRefusal;  // the window's frame around a refusal naming its entry
    };
    const Case cases[] = {
        {1, QStringLiteral("Red 3, kolona \"VAT\": mora biti između 1 i 8"),
         QStringLiteral("Red 1: taster 4 nema PLU."), QStringLiteral("Podaci su upisani u uređaj."),
         QStringLiteral(
             "Izuzetak u metodi \"bbtnCashInClick\":Polje \"Ulaz gotovine:\": \"abc\" nije broj.")},
        {0, QStringLiteral("Line 3, column \"VAT\": must lie between 1 and 8"),
         QStringLiteral("Row 1: key 4 has no PLU."),
         QStringLiteral("The data was saved in the device."),
         QStringLiteral("Exception in method \"bbtnCashInClick\":Field \"Input cash:\": \"abc\" is "
                        "not a number.")},
        {2, QStringLiteral("Ред 3, колона \"VAT\": мора бити између 1 и 8"),
         QStringLiteral("Ред 1: тастер 4 нема PLU."), QStringLiteral("Подаци су уписани у уређај."),
         QStringLiteral(
             "Изузетак у методи \"bbtnCashInClick\":Поље \"Улаз готовине:\": \"abc\" није број.")},
    };
    TSimAppFixture app;
    app.show();
    app.connect();
    const QString bad = app.path(QStringLiteral("bad.csv"));
    {
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The same bad file as in the items test: row three's VAT of 9 is outside 1 to 8.
        file.write("header\r\n\"7\";\"Hleb\";\"1\";\r\n\"8\";\"Mleko\";\"9\";\r\n");
    }
    for (const Case& c : cases) {
        app.window->actLanguage.at(static_cast<std::size_t>(c.language))->trigger();
        TItemsPage& items = app.shownPage<TItemsPage>(pgItems);
        app.dialogs.queueFileName(bad);
        items.bbtnImport->click();
        QCOMPARE(app.messageTexts().last(), c.importRefusal);
        // The refusal leaves the grid empty, since nothing was put in it on this window.
        QCOMPARE(items.fdmt_Articles().rowCount(), 0);

        TKeysPage& keys = app.shownPage<TKeysPage>(pgKeys);
        // A key row with no PLU is refused. Giving it PLU 40 makes the save succeed, and the
        // success message is in the current language too.
        keys.fdmt_DKeys().setRows({{4, std::nullopt}});
        keys.bbtnSaveDkeys->click();
        QCOMPARE(app.messageTexts().last(), c.rowRefusal);
        keys.fdmt_DKeys().setRows({{4, 40}});
        keys.bbtnSaveDkeys->click();
        QCOMPARE(app.messageTexts().last(), c.saved);

        TCashPage& cash = app.shownPage<TCashPage>(pgCashINOUT);
        // "abc" is not a number, so the cash page's refusal names its field inside the window's
        // exception frame.
        cash.ledCashIn->setText(QStringLiteral("abc"));
        cash.bbtnCashIn->click();
        QCOMPARE(app.messageTexts().last(), c.cashRefusal);
    }
}

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
