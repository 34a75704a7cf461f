#pragma once

// What the simulated register keeps: everything here survives a restart
// when a state file is used. Amounts are kept in hundredths, quantities in
// thousandths, text as UTF-8.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/sim_clock.h"
#include "util/bytes.h"

namespace tessel::sim {

constexpr int kFirstPlu = 1;
constexpr int kLastPlu = 24000;
constexpr int kFirstClient = 1;
constexpr int kLastClient = 100000;
constexpr int kOperatorCount = 30;
constexpr int kLastStockGroup = 99;
constexpr std::size_t kArticleNameLength = 40;
constexpr std::size_t kBarcodeLength = 13;
constexpr std::size_t kClientNameLength = 60;
constexpr std::size_t kClientTinLength = 20;
constexpr std::size_t kClientVatLength = 50;
// Journal documents are numbered with eight digits.
constexpr int kLastDocument = 99'999'999;
// The largest amount and quantity the register's 12 whole digits hold.
constexpr std::int64_t kMaxAmount = 99'999'999'999'999;     // hundredths
constexpr std::int64_t kMaxQuantity = 999'999'999'999'999;  // thousandths
// Register time minus host time: two centuries either way is more than any
// clock of 2000 to 2099 needs, and keeps every sum of times far from overflow.
constexpr std::int64_t kMaxClockOffset = 200LL * 366 * 86400;

struct Article {
    std::string taxGroup;
    int stockGroup = 1;
    int priceType = 0;
    std::int64_t price = 0;     // hundredths
    std::int64_t turnover = 0;  // hundredths
    std::int64_t soldQty = 0;   // thousandths
    std::int64_t stockQty = 0;  // thousandths
    bool singleSale = false;
    std::array<std::string, 4> barcodes;
    std::string name;
};

struct Client {
    std::string name;
    std::string tin;
    std::string vat;
};

struct JournalDocument {
    int number = 0;
    LocalSeconds time = 0;
    std::vector<std::string> lines;
};

struct SaleLine {
    int plu = 0;
    std::string name;
    std::string taxGroup;
    std::int64_t quantity = 0;  // thousandths
    std::int64_t price = 0;     // hundredths
    std::int64_t amount = 0;    // hundredths, correction included
};

struct Receipt {
    bool open = false;
    bool reclamation = false;
    int operatorNumber = 0;
    std::string iosa;       // number of the register's secure element session
    std::string reference;  // receipt a reclamation refers to
    std::vector<SaleLine> lines;
    std::int64_t total = 0;     // hundredths
    std::int64_t paid = 0;      // hundredths
    std::int64_t cashPaid = 0;  // hundredths, part of paid
};

// Named parameters (command 255): canonical name -> one value per index.
using ParameterValues = std::map<std::string, std::vector<std::string>>;

struct RegisterState {
    std::map<int, Article> articles;
    std::map<int, Client> clients;
    ParameterValues parameters;
    std::string serialNumber;
    bool fiscalized = false;
    LocalSeconds clockOffset = 0;  // register time minus host time
    std::vector<JournalDocument> journal;
    int nextDocument = 1;
    std::int64_t cashInDrawer = 0;
    std::int64_t cashInSum = 0;
    std::int64_t cashOutSum = 0;
    Receipt receipt;
    Bytes logo;  // the last BMP file uploaded
    bool paperEnd = false;
    bool paperNearEnd = false;
};

}  // namespace tessel::sim
