// The identification record read from arbitrary answers to command 90, sent
// by a scripted register over loopback TCP in either protocol variant: the
// read always ends, every field of the record is UTF-8 without the
// separators it was cut at, and the device's delimiter list is restored.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "device/fiscal_device.h"
#include "errors/err_container.h"
#include "fuzz_check.h"
#include "support/scripted_register.h"
#include "util/fd_misc.h"
#include "util/scripted_presenter.h"

using namespace tessel;

namespace {

// Input layout: a settings byte (bit 0: protocol_Type1; bit 1: put "0" TAB
// before each answer), then the first read's answer, a 0x00 byte and the
// second read's answer.
constexpr std::size_t kMaxAnswer = 180;

struct Rig {
    explicit Rig(TPacketFormat format) : reg(format) {
        misc.setDialogPresenter(&presenter);
        fd.setErrContainer(&err);
        fd.setMisc(&misc);
        fd.dd().LowLevel().setProtocolType(format);
        fd.setRepeatCount(1);
        fd.setCommunicationType(TCommunicationType::ct_TCPIP);
        fd.TCPIP().setAddress("127.0.0.1");
        fd.TCPIP().setPort(reg.port());
    }

    test::ScriptedRegister reg;
    TErrContainer err;
    TScriptedPresenter presenter;
    TFDMisc misc;
    TFiscalDevice fd;
};

// One rig per variant, connected once and kept for every input.
Rig& rig(TPacketFormat format) {
    static std::unique_ptr<Rig> rigs[2];
    auto& r = rigs[format == TPacketFormat::protocol_Type1 ? 0 : 1];
    if (!r) {
        r = std::make_unique<Rig>(format);
        FUZZ_CHECK(r->fd.TCPIP().openConnection() == 0);
    }
    return *r;
}

Bytes answerOf(std::string_view part, bool prefixed) {
    const std::string text =
        (prefixed ? std::string("0\t") : std::string()) + std::string(part.substr(0, kMaxAnswer));
    return Bytes(text.begin(), text.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool type1 = data[0] & 1;
    const bool prefixed = data[0] & 2;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t split = rest.find('\0');
    const Bytes first = answerOf(rest.substr(0, split), prefixed);
    const Bytes second = answerOf(
        split == std::string_view::npos ? std::string_view() : rest.substr(split + 1), prefixed);

    Rig& r = rig(type1 ? TPacketFormat::protocol_Type1 : TPacketFormat::protocol_Type2);
    int reads = 0;
    r.reg.setScript([&](const test::ScriptedRegister::Request& request) {
        if (request.command != cmd::kIdentification) return test::ScriptedRegister::answer("0");
        return test::ScriptedRegister::answerBytes(reads++ == 0 ? first : second);
    });
    TI90& i90 = r.fd.dd().i90();
    i90.getFromDevice();

    for (const std::string* field :
         {&i90.SerialNumber(), &i90.shDTP(), &i90.shIBV(), &i90.shOMV(), &i90.shOBV(), &i90.shBLV(),
          &i90.FirmwareTime(), &i90.DeviceName(), &i90.SoftwareSwitches(), &i90.shNNNNNN(),
          &i90.FiscalMemoryNumber(), &i90.FirmwareDate(), &i90.FirmwareRevision(), &i90.shCCC(),
          &i90.shDD(), &i90.CheckSum(), &i90.shSN(), &i90.shHV()}) {
        FUZZ_CHECK(fuzz::isValidUtf8(*field));
    }
    if (type1) {
        FUZZ_CHECK(i90.DeviceName().find(',') == std::string::npos);
        FUZZ_CHECK(i90.FirmwareRevision().find(' ') == std::string::npos);
    } else {
        FUZZ_CHECK(i90.DeviceName().find('\t') == std::string::npos);
    }
    FUZZ_CHECK(r.fd.delimitersList == StringList{type1 ? "," : "\t"});
    return 0;
}
