#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/command_params.h"
#include "util/string_list.h"

namespace tessel {

class TFiscalDevice;

// How an answer is cut into the output parameters.
enum class TParsingCaseType : std::uint8_t {
    pct_WithoutParsing = 0,      // the whole answer into the first output
    pct_StandartDelimiters = 1,  // by the outputs' delimiters
    pct_BGKLEN_02 = 2,           // a journal line "letter,text"
    pct_BGKLEN_03 = 3,           // a journal line "letter,text,text"
};

// A command description: its number, variant and version, three human names,
// and typed input and output parameters. Execute validates the inputs, joins
// them into the parameter text, sends the command through the owner and
// cuts the answer into the outputs.
class TCommandsItem {
public:
    explicit TCommandsItem(TFiscalDevice* owner) : fOwner(owner) {}
    TCommandsItem(const TCommandsItem&) = delete;
    TCommandsItem& operator=(const TCommandsItem&) = delete;

    // Copies the number, variant, version, the four names, the flags, the
    // parsing case and the three collections.
    void Assign(const TCommandsItem& source);
    TFiscalDevice* Owner() const { return fOwner; }

    // Validates the inputs (when CheckInput) and builds the parameter text.
    // False, with the failing check's code, when an input is refused.
    bool Prepare();
    // Prepares when needed, sends the command and fills the outputs. True
    // when the exchange completed; LastErrorCode then says whether the
    // register accepted it (the first output carries a non-zero code). The
    // description is left unprepared, so every Execute validates again.
    bool Execute();

    TIOParameters& iParams() { return fInputParams; }
    const TIOParameters& iParams() const { return fInputParams; }
    TIOParameters& oParams() { return fOutputParams; }
    const TIOParameters& oParams() const { return fOutputParams; }
    StringList& AdditionalDelimiters() { return fAdditionalDelimiters; }
    std::int32_t iParamsCount() const { return fInputParams.Count(); }
    std::int32_t oParamsCount() const { return fOutputParams.Count(); }
    // The parameter text Prepare built and the answer Execute received.
    const std::string& iString() const { return fIString; }
    const std::string& oString() const { return fOString; }

    // Setting the number, variant or version also renames the description
    // "command<value>Variant<variant>Version<version>".
    std::int32_t Value() const { return fCommandValue; }
    void setValue(std::int32_t v);
    std::uint16_t Variant() const { return fCommandVariant; }
    void setVariant(std::uint16_t v);
    std::uint16_t Version() const { return fCommandVersion; }
    void setVersion(std::uint16_t v);

    const std::string& HumanName() const { return fHumanCommandName; }
    void setHumanName(std::string v) { fHumanCommandName = std::move(v); }
    const std::string& HumanName2() const { return fHumanName2; }
    void setHumanName2(std::string v) { fHumanName2 = std::move(v); }
    const std::string& HumanName3() const { return fHumanName3; }
    void setHumanName3(std::string v) { fHumanName3 = std::move(v); }
    const std::string& GroupName() const { return fGroupName; }
    void setGroupName(std::string v) { fGroupName = std::move(v); }
    bool CheckOutput() const { return fCheckOutput; }
    void setCheckOutput(bool v) { fCheckOutput = v; }
    bool CheckInput() const { return fCheckInput; }
    void setCheckInput(bool v) { fCheckInput = v; }
    bool VisibleForExport() const { return fVisibleForExport; }
    void setVisibleForExport(bool v) { fVisibleForExport = v; }
    TParsingCaseType ParsingCase() const { return fParsingCase; }
    void setParsingCase(TParsingCaseType v) { fParsingCase = v; }

private:
    void rename();
    bool sendAndParse();
    // Cuts fOString into the outputs; False when the answer breaks its form.
    bool parseAnswer();

    TFiscalDevice* fOwner;
    TIOParameters fInputParams;
    TIOParameters fOutputParams;
    StringList fAdditionalDelimiters;  // stored for users of the component
    bool fPrepared = false;
    std::string fHumanCommandName;
    std::string fHumanName2;
    std::string fHumanName3;
    std::string fGroupName;
    std::uint16_t fCommandVersion = 0;
    std::uint16_t fCommandVariant = 0;
    std::int32_t fCommandValue = 0;
    bool fCheckOutput = false;
    bool fCheckInput = true;
    bool fVisibleForExport = true;
    TParsingCaseType fParsingCase = TParsingCaseType::pct_StandartDelimiters;
    std::string fIString;
    std::string fOString;
};

// The command descriptions of a device description; the items know the
// fiscal device component that owns the collection.
class TCustomCommands {
public:
    explicit TCustomCommands(TFiscalDevice* owner = nullptr) : fOwner(owner) {}
    TCustomCommands(const TCustomCommands&) = delete;
    TCustomCommands& operator=(const TCustomCommands&) = delete;

    TCommandsItem& Add();
    // Index 0..Count-1; anything else raises std::out_of_range.
    TCommandsItem& GetItem(int index) const;
    int Count() const { return static_cast<int>(fItems.size()); }
    void Clear() { fItems.clear(); }
    // Replaces the descriptions by copies of the source's, item by item.
    void Assign(const TCustomCommands& source);
    TFiscalDevice* Owner() const { return fOwner; }

private:
    TFiscalDevice* fOwner;
    std::vector<std::unique_ptr<TCommandsItem>> fItems;
};

}  // namespace tessel
