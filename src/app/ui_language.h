#pragma once

#include <QString>
#include <filesystem>
#include <optional>

#include "errors/error_languages.h"

namespace tessel {

// The languages of the window. English is the source; the Serbian ones come
// from the translations built into the program.
enum class TUiLanguage { English, SerbianLatin, SerbianCyrillic };

// The language a locale name asks for: "sr" and "sr@latin" (or any Latin
// script) give Serbian Latin, "sr_RS" and "sr_Cyrl" Serbian Cyrillic as Qt's
// locale data has it; every other language gives English.
TUiLanguage languageOfLocaleName(const QString& name);
// The system's: LC_ALL, LC_MESSAGES, LANG (the first set), else Qt's.
TUiLanguage systemLanguage();

// The choice stored in the settings file, [Language] Interface=en|sr_Latn|sr_Cyrl;
// none when the file has no readable one.
std::optional<TUiLanguage> storedLanguage(const std::filesystem::path& folder);
// Writes the choice, keeping every other section and key. False on failure.
bool storeLanguage(const std::filesystem::path& folder, TUiLanguage language);

// The error catalogue's language for the window's.
TErrorLanguages errorLanguageOf(TUiLanguage language);

// Puts the language's translation in force in the application (replacing
// the previous one); widgets receive QEvent::LanguageChange.
void installLanguage(TUiLanguage language);
// The language installed last (English before any).
TUiLanguage currentLanguage();
// At start: the settings file's choice, else the system's.
TUiLanguage startupLanguage();

}  // namespace tessel
