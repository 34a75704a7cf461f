#pragma once

#include <optional>
#include <span>
#include <vector>

#include "records/client.h"
#include "records/record_problem.h"

namespace tessel {

// Every value of a client the register refuses: a limit of its field and,
// with the buyer check on, a TIN or VAT number the check refuses. The one
// place a client is checked: the file, the grid's save and a restore use it.
std::vector<FieldProblem> clientProblems(const ClientInfo& client, bool buyerCheck);

// The first row saveClients does not send: a number outside 1..100000 or
// given twice, a value clientProblems refuses without the buyer check, and
// then, with it, the first row whose TIN or VAT number fails
// ("TIN number format for ID "5" is incorrect").
std::optional<RowRefusal> refusedClientRows(std::span<const ClientInfo> rows, bool buyerCheck);

// The buyer check of one row (`row` from 1): why it fails, or nothing.
std::optional<RowRefusal> buyerRefusal(const ClientInfo& client, int row);

}  // namespace tessel
