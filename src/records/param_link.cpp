/*
 * Builds the checks and message texts for a save whose settings touch the register's communication
 * link or are refused. linkStepsOf keeps only the steps whose table row has a link use.
 * checkLinkChanges reads just those settings from the register, then passes them, the entered
 * values and the device's communication type to linkChanges to get the ids that would change.
 * linkChangeText and refusedCaptions turn id sets into captions joined by ", ", and
 * refusedSettingsText wraps the refused captions in a translated sentence.
 */
#include "records/param_link.h"

#include "device/fiscal_device.h"
#include "records/article_transfer.h"
#include "util/message_text.h"

namespace tessel {

std::vector<TParamStep> linkStepsOf(const std::vector<TParamStep>& steps) {
    std::vector<TParamStep> link;
    for (const TParamStep& step : steps) {
        const TParamDescription* p = findParam(step.id);
        // Steps whose id is not in the table are dropped, as are rows whose link use is none; the
        // kept steps stay in their given order.
        if (p && p->link != TLinkUse::none) link.push_back(step);
    }
    return link;
}

TLinkCheck checkLinkChanges(TFiscalDevice& device, const std::vector<TParamStep>& steps,
                            const TParamValues& values) {
    TLinkCheck check;
    const std::vector<TParamStep> link = linkStepsOf(steps);
    // With no link step nothing is sent to the register, and the check comes back
    // default-constructed with an empty change set.
    if (link.empty()) return check;
    TParamValues current;
    TQuietObserver quiet;
    // Only the link steps are read, and a TQuietObserver is passed rather than one from the
    // caller.
    check.read = readParams(device, link, current, quiet);
    // Changes are computed only from a complete read; after a failure the set stays empty and
    // check.read carries the failure.
    if (!check.read.failed)
        check.changes = linkChanges(link, current, values, device.CommunicationType());
    return check;
}

std::string linkChangeText(const std::set<std::string>& ids, const TParamValues& values) {
    std::string text;
    // The walk goes over the table rather than over ids, so the text follows table order whatever
    // order the set has.
    for (const TParamDescription& p : paramDescriptions()) {
        const auto value = values.find(p.id);
        if (!ids.contains(p.id) || value == values.end()) continue;
        // A list shown by index uses the translated item text when the index lies within the
        // items, e.g. index 1 of NetInterfaceToUse gives "MODEM". Otherwise it uses the text a
        // save would send, which is nothing for a list without a selection and prints as an empty
        // value.
        const auto shown =
            p.control == TParamControl::listIndex && value->second.index >= 0 &&
                    static_cast<std::size_t>(value->second.index) < p.items.size()
                ? std::optional(translatedText(
                      kParamItemsContext,
                      p.items[static_cast<std::size_t>(value->second.index)].c_str()))
                : parameterText(p, value->second);
        if (!text.empty()) text += ", ";
        text += shownCaption(p) + " " + shown.value_or("");
    }
    return text;
}

std::string refusedCaptions(const std::vector<TParamRefusal>& refused) {
    std::string text;
    for (const TParamRefusal& r : refused) {
        const TParamDescription* p = findParam(r.id);
        if (!text.empty()) text += ", ";
        // A refused id that the table does not know is shown as the raw id.
        text += p ? shownCaption(*p) : r.id;
    }
    return text;
}

std::string refusedSettingsText(const std::vector<TParamRefusal>& refused) {
    return messageText(
        QT_TRANSLATE_NOOP("Records", "The register refused: %1. The other settings were saved."),
        {refusedCaptions(refused)});
}

}  // namespace tessel
