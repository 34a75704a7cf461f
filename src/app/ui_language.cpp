/*
 * Chooses, stores and installs the window's language. At start the settings file's choice wins,
 * then the locale environment variables, then Qt's system locale. installLanguage swaps the single
 * Qt translator and keeps gLanguage in step, falling back to English when a translation fails to
 * load. The choice is written under [Language] Interface as one of the codes in kCodes, and
 * storedLanguage reads it back.
 */
#include "app/ui_language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <array>
#include <exception>
#include <string_view>
#include <system_error>

#include "records/app_settings.h"
#include "util/ini_file.h"
#include "util/message_text.h"

namespace tessel {

namespace {

constexpr std::string_view kSection = "Language";
constexpr std::string_view kKey = "Interface";

struct Code {
    TUiLanguage language;
    std::string_view code;
};
// The codes as written in the settings file; storedLanguage compares them with iniNamesEqual after
// trimming blanks.
constexpr std::array<Code, 3> kCodes{{{TUiLanguage::English, "en"},
                                      {TUiLanguage::SerbianLatin, "sr_Latn"},
                                      {TUiLanguage::SerbianCyrillic, "sr_Cyrl"}}};

std::filesystem::path settingsFile(const std::filesystem::path& folder) {
    return folder / kSettingsFileName;
}

}  // namespace

TUiLanguage languageOfLocaleName(const QString& name) {
    const QString lower = name.toLower();
    // Any name that is not "sr" itself, or "sr" followed by _, -, @ or ., is English; for example
    // "srx" and "de_DE" both are.
    if (!(lower == u"sr" || lower.startsWith(u"sr_") || lower.startsWith(u"sr-") ||
          lower.startsWith(u"sr@") || lower.startsWith(u"sr.")))
        return TUiLanguage::English;
    // Latin is chosen on "@latin", on "latn" anywhere, or on a bare "sr" once the encoding and
    // modifier are cut off: "sr.UTF-8" gives Latin, but "sr_RS.UTF-8" goes on to Qt.
    if (lower.contains(u"@latin") || lower.contains(u"latn") ||
        lower.section(u'.', 0, 0).section(u'@', 0, 0) == u"sr")
        return TUiLanguage::SerbianLatin;
    // Otherwise the script Qt's locale data assigns to the name decides, with the encoding and
    // modifier removed.
    const QLocale locale(name.section(u'.', 0, 0).section(u'@', 0, 0));
    return locale.script() == QLocale::LatinScript ? TUiLanguage::SerbianLatin
                                                   : TUiLanguage::SerbianCyrillic;
}

TUiLanguage systemLanguage() {
    // The first non-empty variable decides on its own, even when it names a language other than
    // Serbian.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty()) return languageOfLocaleName(value);
    }
    return languageOfLocaleName(QLocale::system().name());
}

TUiLanguage startupLanguage() {
    try {
        // settingsFolderInUse may throw; that case, like a missing or unknown entry, falls back to
        // the system's language.
        if (const auto stored = storedLanguage(settingsFolderInUse())) return *stored;
    } catch (const std::exception&) {
        // No settings folder to read: the system decides.
    }
    return systemLanguage();
}

std::optional<TUiLanguage> storedLanguage(const std::filesystem::path& folder) {
    const std::optional<IniFile> ini = IniFile::load(settingsFile(folder));
    if (!ini) return std::nullopt;
    const std::optional<std::string> value = ini->value(kSection, kKey);
    if (!value) return std::nullopt;
    for (const Code& c : kCodes)
        if (iniNamesEqual(trimBlanks(*value), c.code)) return c.language;
    return std::nullopt;
}

bool storeLanguage(const std::filesystem::path& folder, TUiLanguage language) {
    const std::filesystem::path file = settingsFile(folder);
    std::error_code error;
    IniFile ini;
    // An existing file is loaded first so that its other sections and keys survive the save.
    if (std::filesystem::exists(file, error)) {
        std::optional<IniFile> loaded = IniFile::load(file);
        if (!loaded) return false;  // an unreadable file is not replaced
        ini = std::move(*loaded);
    } else {
        // For a new file only the folder is created; the error_code overload reports a failure
        // here instead of throwing.
        std::filesystem::create_directories(folder, error);
        if (error) return false;
    }
    // Only the matching code is written; a language with no entry in kCodes leaves the key as it
    // was.
    for (const Code& c : kCodes)
        if (c.language == language) ini.setValue(kSection, kKey, c.code);
    return ini.save(file);
}

TErrorLanguages errorLanguageOf(TUiLanguage language) {
    switch (language) {
        case TUiLanguage::SerbianLatin:
            return TErrorLanguages::SerbianLatin;
        case TUiLanguage::SerbianCyrillic:
            return TErrorLanguages::SerbianCyrillic;
        case TUiLanguage::English:
            break;
    }
    return TErrorLanguages::English;
}

namespace {

TUiLanguage gLanguage = TUiLanguage::English;

}  // namespace

TUiLanguage currentLanguage() {
    return gLanguage;
}

void installLanguage(TUiLanguage language) {
    // Installing and removing a translator tells the widgets.
    static QTranslator* current = nullptr;
    gLanguage = language;
    // The messages the records layer composes follow the same translator.
    setMessageTranslator([](const char* context, const char* source) {
        return QCoreApplication::translate(context, source).toStdString();
    });
    if (current) {
        QCoreApplication::removeTranslator(current);
        delete current;
        current = nullptr;
    }
    // English needs no translator because the source strings are English; removing the previous
    // translator is enough.
    if (language == TUiLanguage::English) return;
    auto* translator = new QTranslator;
    const QString file = language == TUiLanguage::SerbianLatin
                             ? QStringLiteral(":/i18n/tessel_sr_Latn.qm")
                             : QStringLiteral(":/i18n/tessel_sr_Cyrl.qm");
    // If the translation fails to load, no translator is installed and English is recorded as the
    // current language.
    if (!translator->load(file)) {
        delete translator;
        gLanguage = TUiLanguage::English;
        return;
    }
    current = translator;
    QCoreApplication::installTranslator(translator);
}

}  // namespace tessel
