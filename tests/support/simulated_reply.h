#pragma once

// The simulator's register behind a scripted one: its answer to a request,
// as the scripted register puts it on the wire. Header only, for the tests
// and fuzz targets that link the simulator; the support library does not.

#include "sim/sim_register.h"
#include "support/scripted_register.h"

namespace tessel::test {

inline ScriptedRegister::Reply simulatedReply(sim::SimRegister& simulated,
                                              const ScriptedRegister::Request& request) {
    const sim::Execution run = simulated.execute(request.command, request.data);
    ScriptedRegister::Reply reply = ScriptedRegister::answerBytes(run.data);
    reply.status = run.status;
    return reply;
}

}  // namespace tessel::test
