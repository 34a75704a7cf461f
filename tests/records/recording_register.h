#pragma once

// The simulated register behind a scripted one on loopback TCP: it answers
// as the simulator does and keeps every request as it arrived on the wire,
// so a test sees the exact parameter texts. A test may answer a request
// itself instead (a refusal, a malformed answer).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "records/device_module.h"
#include "sim/sim_register.h"
#include "support/scripted_register.h"
#include "support/simulated_reply.h"
#include "temp_home.h"

namespace tessel {

class RecordingRegisterTest : public TempHomeTest {
protected:
    // The answer text to give instead of the register's, or nothing to run the command.
    using Override = std::function<std::optional<std::string>(std::uint16_t command,
                                                              const std::string& parameters)>;

    void SetUp() override {
        TempHomeTest::SetUp();
        wire.setScript([this](const test::ScriptedRegister::Request& request) {
            const std::string parameters(request.data.begin(), request.data.end());
            std::optional<test::ScriptedRegister::Reply> reply;
            if (answerInstead) {
                if (const auto text = answerInstead(request.command, parameters)) {
                    reply = test::ScriptedRegister::answer(*text);
                    reply->status = simulated.status();
                }
            }
            if (!reply) reply = test::simulatedReply(simulated, request);
            if (loseAnswer) {
                if (const auto lost = loseAnswer(request.command, parameters))
                    return test::ScriptedRegister::of(*lost);
            }
            return *reply;
        });
        ConnectionSpec spec;
        spec.host = "127.0.0.1";
        spec.pauseMs = 0;  // the simulator answers at once
        spec.port = wire.port();
        ASSERT_EQ(module.openConnection(spec), 0);
        ASSERT_TRUE(module.identify().succeeded());
    }
    void TearDown() override {
        module.closeConnection();
        TempHomeTest::TearDown();
    }

    // The parameter texts of every request with that command, in wire order.
    std::vector<std::string> sent(std::uint16_t command) const {
        std::vector<std::string> texts;
        for (const auto& request : wire.requests())
            if (request.command == command)
                texts.emplace_back(request.data.begin(), request.data.end());
        return texts;
    }
    void setParameter(const std::string& name, const std::string& value) {
        simulated.update([&](sim::RegisterState& s) { s.parameters.at(name).at(0) = value; });
    }

    sim::SimRegister simulated{sim::RegisterConfig{},
                               sim::SimRegister::factoryState(sim::kDefaultModel, 0)};
    test::ScriptedRegister wire{TPacketFormat::protocol_Type2};
    Override answerInstead;
    // The request is carried out, then its answer is lost this way (Silent,
    // Close); nothing to answer as usual.
    std::function<std::optional<test::ScriptedRegister::Reply::Kind>(std::uint16_t command,
                                                                     const std::string& parameters)>
        loseAnswer;
    DeviceModule module;
};

}  // namespace tessel
