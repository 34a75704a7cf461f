/*
 * Copies and names command descriptions and keeps their collection. Assign copies the
 * description's settings and parameters, but not its owner, prepared state or texts. Setting the
 * value, variant or version rebuilds the human name. The collection owns its items through
 * unique_ptr and gives each new one the collection's owner.
 */
#include "device/custom_commands.h"

#include <stdexcept>

namespace tessel {

void TCommandsItem::Assign(const TCommandsItem& source) {
    if (&source == this) return;
    fCommandValue = source.fCommandValue;
    fCommandVariant = source.fCommandVariant;
    fCommandVersion = source.fCommandVersion;
    fHumanCommandName = source.fHumanCommandName;
    fHumanName2 = source.fHumanName2;
    fHumanName3 = source.fHumanName3;
    fGroupName = source.fGroupName;
    fCheckOutput = source.fCheckOutput;
    fCheckInput = source.fCheckInput;
    fVisibleForExport = source.fVisibleForExport;
    fParsingCase = source.fParsingCase;
    fInputParams = source.fInputParams;
    fOutputParams = source.fOutputParams;
    fAdditionalDelimiters = source.fAdditionalDelimiters;
}

void TCommandsItem::setValue(std::int32_t v) {
    fCommandValue = v;
    rename();
}

void TCommandsItem::setVariant(std::uint16_t v) {
    fCommandVariant = v;
    rename();
}

void TCommandsItem::setVersion(std::uint16_t v) {
    fCommandVersion = v;
    rename();
}

// For value 48, variant 1 and version 0, the name is "command48Variant1Version0". It replaces any
// human name set earlier.
void TCommandsItem::rename() {
    fHumanCommandName = "command" + std::to_string(fCommandValue) + "Variant" +
                        std::to_string(fCommandVariant) + "Version" +
                        std::to_string(fCommandVersion);
}

// The new item's owner is the collection's owner.
TCommandsItem& TCustomCommands::Add() {
    fItems.push_back(std::make_unique<TCommandsItem>(fOwner));
    return *fItems.back();
}

TCommandsItem& TCustomCommands::GetItem(int index) const {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("TCustomCommands: index out of range");
    }
    return *fItems[static_cast<std::size_t>(index)];
}

void TCustomCommands::Assign(const TCustomCommands& source) {
    if (&source == this) return;
    Clear();
    // Copies get this collection's owner, not the source's.
    for (const auto& item : source.fItems) Add().Assign(*item);
}

}  // namespace tessel
