#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tessel {

enum class TParameterType : std::uint8_t {
    ptInteger = 0,
    ptString = 1,
    ptRealForCurrency = 2,  // exactly 2 decimals
    ptRealForQuantity = 3,  // exactly 3 decimals when limited
    ptRealForExchange = 4,  // exactly 4 decimals
};

enum class TCheckParamOption : std::uint8_t {
    Presence = 0,
    ParamType = 1,
    UpperLimit = 2,
    LowLimit = 3,
    MaxLength = 4,
    MinLength = 5,
    EnumeratedList = 6,
};

// A set of TCheckParamOption: bit n stands for option n, so 15 is Presence,
// ParamType, UpperLimit and LowLimit.
class TCheckOptions {
public:
    constexpr TCheckOptions() = default;
    constexpr explicit TCheckOptions(std::uint8_t bits) : fBits(bits) {}
    constexpr bool has(TCheckParamOption option) const {
        return (fBits >> static_cast<unsigned>(option)) & 1U;
    }
    constexpr std::uint8_t bits() const { return fBits; }
    bool operator==(const TCheckOptions&) const = default;

private:
    std::uint8_t fBits = 0;
};

enum class TPedalOutputCase : std::uint8_t {
    noIndirectPedalData = 0,
    pedalDataAsFirstSymbol = 1,
    pedalDataAsRestData = 2,
};
enum class TDelimiterPositionStyle : std::uint8_t { BeforeParameter = 0, AfterParameter = 1 };
enum class TDelimiterType : std::uint8_t { Character = 0, SomeText = 1, Position = 2 };
enum class TParamCase : std::uint8_t {
    inputParam = 0,
    outputParam = 1,
    pedalOutput_FirstSymbol = 2,
    pedalOutput_RestData = 3,
};

// Validation rules of one parameter. Limits are kept as text and read when
// checked, so one attribute serves integers and real numbers alike.
struct TParamAttribute {
    TParameterType ValueType = TParameterType::ptString;
    TCheckOptions CheckOptions;
    std::vector<std::string> EnumeratedValues;
    TPedalOutputCase PedalData = TPedalOutputCase::noIndirectPedalData;
    std::string UpperLimitValue;
    std::string LowLimitValue;
    std::uint16_t MaxLengthValue = 255;
    std::uint16_t MinLengthValue = 1;
    bool CanBeGenerated = true;  // stored for users of the component
};

// How a parameter is separated from its neighbours. Value is a readable
// name ("\t", "TAB", ...) turned into characters when used.
struct TDelimiterAttribute {
    std::string Value;
    TDelimiterPositionStyle RelativePosition = TDelimiterPositionStyle::AfterParameter;
    TDelimiterType DelimiterType = TDelimiterType::Character;
    std::int32_t Length = 1;
    std::int32_t Position = -1;
};

// One input or output parameter of a command description.
struct TIOItem {
    std::int32_t Length = 0;  // stored for users of the component
    std::string Name;
    std::string Value;
    TDelimiterAttribute Delimiter;
    TParamAttribute Properties;
};

// The input or the output parameters of a description, in wire order.
class TIOParameters {
public:
    TIOItem& Add() { return fItems.emplace_back(); }
    int Count() const { return static_cast<int>(fItems.size()); }
    // Index 0..Count-1; anything else raises std::out_of_range.
    TIOItem& GetItem(int index) { return fItems.at(static_cast<std::size_t>(index)); }
    const TIOItem& GetItem(int index) const { return fItems.at(static_cast<std::size_t>(index)); }
    // The first parameter named exactly ValueName, or nullptr.
    TIOItem* find(const std::string& ValueName) {
        for (TIOItem& item : fItems) {
            if (item.Name == ValueName) return &item;
        }
        return nullptr;
    }
    void Clear() { fItems.clear(); }
    bool empty() const { return fItems.empty(); }
    auto begin() { return fItems.begin(); }
    auto end() { return fItems.end(); }
    auto begin() const { return fItems.begin(); }
    auto end() const { return fItems.end(); }

private:
    std::vector<TIOItem> fItems;
};

}  // namespace tessel
