// The simulator's state file reader on arbitrary text: it refuses with a
// state-file error or gives a state that the writer turns into text the
// reader takes back to the same state, so whatever loads also saves and
// loads again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "sim/sim_register.h"
#include "sim/sim_state_file.h"

using namespace tessel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    sim::RegisterState state;
    try {
        state = sim::parseStateText(text, sim::kDefaultModel, "fuzz.json");
    } catch (const sim::StateFileError& e) {
        FUZZ_CHECK(std::string(e.what()).find("fuzz.json: line ") != std::string::npos);
        return 0;
    }
    const std::string written = sim::stateText(state);
    FUZZ_CHECK(fuzz::isValidUtf8(written));
    const sim::RegisterState again = sim::parseStateText(written, sim::kDefaultModel, "again");
    FUZZ_CHECK(sim::stateText(again) == written);
    return 0;
}
