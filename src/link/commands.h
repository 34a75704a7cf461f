#pragma once

// The numbers of the register commands this tool sends, shared by the
// engines, the device component and the simulator.

#include <cstdint>

namespace tessel::cmd {

inline constexpr std::uint16_t kOpenReclamation = 43;  // open a reclamation receipt
inline constexpr std::uint16_t kOpenSale = 48;         // open a sale receipt
inline constexpr std::uint16_t kPayment = 53;
inline constexpr std::uint16_t kCloseReceipt = 56;
inline constexpr std::uint16_t kSaleLine = 58;
inline constexpr std::uint16_t kSetDateTime = 61;
inline constexpr std::uint16_t kReadDateTime = 62;
inline constexpr std::uint16_t kCashInOut = 70;
inline constexpr std::uint16_t kDiagnostic = 71;  // print the diagnostic report
inline constexpr std::uint16_t kFiscalize = 72;
inline constexpr std::uint16_t kStatus = 74;  // its answer's status bits never fail it
inline constexpr std::uint16_t kReceiptAmounts = 76;
inline constexpr std::uint16_t kIdentification = 90;
inline constexpr std::uint16_t kSerialNumber = 91;
inline constexpr std::uint16_t kOperatorPassword = 101;
inline constexpr std::uint16_t kArticles = 107;   // read, program, delete, first, last
inline constexpr std::uint16_t kLogoRows = 115;   // logo rows, the older frame variant only
inline constexpr std::uint16_t kLogoDownload = 121;
inline constexpr std::uint16_t kJournalPeriod = 124;
inline constexpr std::uint16_t kJournal = 125;
inline constexpr std::uint16_t kClients = 140;
inline constexpr std::uint16_t kFileUpload = 202;  // logo upload and restart
inline constexpr std::uint16_t kParameter = 255;   // named device parameters

}  // namespace tessel::cmd
