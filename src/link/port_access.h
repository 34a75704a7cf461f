#pragma once

// What keeps a serial port from us, in terms a technician can act on: the
// cause of a failed opening, the group that may open the device, and the
// program that holds it.

#include <string>

namespace tessel {

enum class TPortProblem { none, absent, permission, held, notSerial, other };

// The cause behind the error a serial port's opening answered.
TPortProblem portProblem(int openError);

// The group the device belongs to ("dialout"); empty when unknown.
std::string portGroup(const std::string& path);

// The name of a program that has the device open ("minicom"); empty when
// the system does not let us see it.
std::string portHolder(const std::string& path);

}  // namespace tessel
