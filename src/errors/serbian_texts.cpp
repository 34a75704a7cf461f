/*
 * Gives the Serbian text of an error code in Latin or Cyrillic script. The Latin texts come from
 * the group tables that serbianTables lists, found by testing each table's code range. The
 * Cyrillic texts are built once, on the first Cyrillic request, by transliterating every table
 * entry and the two fixed texts into a map keyed by code. serbianText looks up the Latin text
 * first, so a code without a Latin text has no Cyrillic one either.
 */
#include "errors/serbian_texts.h"

#include <array>
#include <string>
#include <unordered_map>

#include "errors/serbian/serbian_tables.h"
#include "util/serbian_script.h"

namespace tessel {

namespace {

constexpr std::string_view kNoError = "Nema greške";
constexpr std::string_view kUnknownError = "Opšta greška/Nepoznata greška.";

// Every Serbian text in Cyrillic.
struct TCyrillicTexts {
    std::unordered_map<std::int32_t, std::string> byCode;
    std::string unknownError;
};

const TCyrillicTexts& cyrillicTexts() {
    // A function-local static, so the lambda runs only on the first call, and C++ runs it once
    // even when several threads make that first call together; later calls return the same map.
    static const TCyrillicTexts texts = [] {
        TCyrillicTexts made;
        made.byCode.emplace(0, serbianLatinToCyrillic(kNoError));
        for (const TErrorTable& table : serbianTables()) {
            for (const TErrorText& entry : table) {
                // emplace leaves an existing key untouched, so if two tables shared a code, the
                // table listed first would keep its text.
                made.byCode.emplace(entry.code, serbianLatinToCyrillic(entry.text));
            }
        }
        made.unknownError = serbianLatinToCyrillic(kUnknownError);
        return made;
    }();
    return texts;
}

std::optional<std::string_view> serbianLatinText(std::int32_t code) {
    if (code == 0) return kNoError;
    for (const TErrorTable& table : serbianTables()) {
        // Each table lists its codes strictly decreasing, so front() is its largest code and
        // back() its smallest. The first table whose range holds the code decides, and no later
        // table is tried.
        if (!table.empty() && code <= table.front().code && code >= table.back().code) {
            return textOf(table, code);
        }
    }
    return std::nullopt;
}

}  // namespace

std::span<const TErrorTable> serbianTables() {
    static const std::array tables{
        serbianTexts_General(),
        serbianTexts_ParameterChecks(),
        serbianTexts_TcpClient(),
        serbianTexts_Communication(),
        serbianTexts_LogoTransfer(),
        serbianTexts_DeviceGeneral(),
        serbianTexts_FiscalMemory(),
        serbianTexts_PrinterMechanism(),
        serbianTexts_System(),
        serbianTexts_CommonLogical(),
        serbianTexts_Update(),
        serbianTexts_BatteryOperatorRegister(),
        serbianTexts_PluDatabase(),
        serbianTexts_ServiceOperations(),
        serbianTexts_ElectronicJournal(),
        serbianTexts_ClientDatabase(),
        serbianTexts_Certificates(),
        serbianTexts_SecureAccessModule(),
        serbianTexts_DeviceState(),
        serbianTexts_WorkingFiles(),
        serbianTexts_Modem(),
        serbianTexts_ModemAccessPoint(),
        serbianTexts_Network(),
        serbianTexts_RegistrationMode(),
        serbianTexts_PrinterCommands(),
        serbianTexts_PrinterParameterSyntax(),
        serbianTexts_PrinterParameterValues(),
        serbianTexts_FlashMemory(),
        serbianTexts_ServerConnection(),
        serbianTexts_Programming(),
        serbianTexts_LegacyDevice(),
        serbianTexts_UsbStorage(),
    };
    return tables;
}

std::optional<std::string_view> serbianText(std::int32_t code, TSerbianScript script) {
    const auto latin = serbianLatinText(code);
    if (!latin || script == TSerbianScript::Latin) return latin;
    // Reached only after the Latin lookup found a text; at() throws std::out_of_range for a code
    // the map lacks.
    return cyrillicTexts().byCode.at(code);
}

std::string_view serbianUnknownText(TSerbianScript script) {
    return script == TSerbianScript::Cyrillic ? cyrillicTexts().unknownError : kUnknownError;
}

}  // namespace tessel
