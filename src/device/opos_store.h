#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "device/fd_common.h"

namespace tessel {

// One fiscal printer property of the OPOS / UnifiedPOS standard: its name,
// the standard version that brought it, from which device state on it may
// be used, whether it is read-only, and a device code.
struct TOPItem {
    std::string Name;
    TMayUseAfter UseAfter = TMayUseAfter::mua_OpenClaimEnable;
    TRWType Mutability = TRWType::rwt_ReadOnly;
    std::string Version = "1.0";
    std::int32_t dCode = -1;

    // Stores the five values, the code first. False instead of raising.
    bool set_Item(std::int32_t tDCode, const std::string& tName, const std::string& tVersion,
                  TMayUseAfter tUseAfter, TRWType tMutability);
};

struct TIItem : TOPItem {
    TIItem() { Version.clear(); }
    std::int32_t Value = -1;
    bool set_ItemValue(std::int32_t tValue) {
        Value = tValue;
        return true;
    }
};

struct TBItem : TOPItem {
    bool Value = false;
    bool set_ItemValue(bool tValue) {
        Value = tValue;
        return true;
    }
};

struct TSItem : TOPItem {
    std::string Value;
    bool set_ItemValue(const std::string& tValue) {
        Value = tValue;
        return true;
    }
};

// The properties of one value kind, in the order they were added.
template <typename Item>
class TOPCollection {
public:
    Item& Add() { return fItems.emplace_back(); }
    // Index 0..Count; anything else raises std::out_of_range.
    Item& Insert(int index) {
        if (index < 0 || index > Count()) throw std::out_of_range("OPOS: index out of range");
        return *fItems.emplace(fItems.begin() + index);
    }
    // Index 0..Count-1; anything else raises std::out_of_range.
    Item& GetItem(int index) { return fItems.at(static_cast<std::size_t>(index)); }
    const Item& GetItem(int index) const { return fItems.at(static_cast<std::size_t>(index)); }
    void SetItem(int index, const Item& value) { GetItem(index) = value; }
    int Count() const { return static_cast<int>(fItems.size()); }
    void Clear() { fItems.clear(); }

private:
    std::vector<Item> fItems;
};

using TIPC = TOPCollection<TIItem>;
using TBPC = TOPCollection<TBItem>;
using TSPC = TOPCollection<TSItem>;

// The property values by kind: integers, Booleans and texts.
class TProps {
public:
    TSPC& sValues() { return fSValues; }
    const TSPC& sValues() const { return fSValues; }
    void setSValues(const TSPC& v) { fSValues = v; }
    TIPC& iValues() { return fIValues; }
    const TIPC& iValues() const { return fIValues; }
    void setIValues(const TIPC& v) { fIValues = v; }
    TBPC& bValues() { return fBValues; }
    const TBPC& bValues() const { return fBValues; }
    void setBValues(const TBPC& v) { fBValues = v; }

private:
    TSPC fSValues;
    TIPC fIValues;
    TBPC fBValues;
};

// The OPOS property table of the fiscal device component. The model
// definition fills it; the component itself never reads it.
class TROPOS {
public:
    const std::string& Version() const { return fVersion; }
    TProps& Props() { return fProps; }
    const TProps& Props() const { return fProps; }

    // Adds one property to the collection its value text calls for: a 32-bit
    // integer to iValues; else "True"/"False" in any letter case, or any
    // other number (non-zero meaning True), to bValues; else the text to
    // sValues. False when a step fails.
    bool AddProperty(std::int32_t tDCode, const std::string& tName, const std::string& tValue,
                     const std::string& tVersion, TMayUseAfter tUseAfter, TRWType tMutability);
    // Empties iValues, bValues and sValues.
    void Clear();

private:
    std::string fVersion = "1.0.0.0";
    TProps fProps;
};

}  // namespace tessel
