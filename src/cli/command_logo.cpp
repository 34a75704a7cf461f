// tessel logo load|delete|convert: the receipt logo. A bitmap that fits the
// register goes as it is; `convert` makes any bitmap into one that fits.

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/context.h"
#include "cli/input_file.h"
#include "cli/output.h"
#include "cli/output_file.h"
#include "cli/progress.h"
#include "cli/record_output.h"
#include "cli/session.h"
#include "records/ecr_model.h"
#include "records/logo_convert.h"
#include "records/logo_upload.h"

namespace tessel::cli {

namespace {

// `model` defaults to the first known model and is only used by convert; no threshold means the
// default conversion.
struct LogoArguments {
    std::string file;
    std::string output;
    std::string model = std::string(kKnownEcrModels[0]);
    std::optional<int> threshold;
};

// Copies the characters byte for byte, so a file read as text keeps its binary content.
Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Shared by load and delete: the file is sent in pieces with a tab as delimiter, a progress step
// of 1 and the sniffer switched on by --trace.
ExitStatus upload(Context& context, Session& session, const Bytes& file) {
    AppSettings settings;
    settings.sendDelimiter = "\t";
    settings.activeSniffer = context.options.trace;
    settings.progressStep = 1;
    TCliObserver observer(context.err, "piece");
    const TLogoUpload u = load_FromFile(session.device(), file, settings, &observer);
    // The report starts from the last command's outcome; on failure the code is replaced and the
    // alerts joined, so "a" and "b" become "a; b", while no alerts keep the last command's
    // message.
    CommandOutcome outcome = u.last;
    if (u.result == TLogoResult::Failed) {
        outcome.code = u.code;
        std::string message;
        for (const std::string& alert : u.alerts) message += (message.empty() ? "" : "; ") + alert;
        if (!message.empty()) outcome.message = message;
    }
    // Stopped and failed come from the upload's result; no document number or names are given for
    // a logo.
    const TransferReport report{outcome,
                                u.pieces,
                                u.commands,
                                u.result == TLogoResult::Stopped,
                                u.result == TLogoResult::Failed,
                                0,
                                {},
                                {},
                                std::nullopt};
    // The JSON summary adds the size of the file sent, in bytes.
    return finishTransfer(context, report, "pieces", {{"bytes", file.size()}}, context.out);
}

// The bitmap is read and parsed before connecting, but its size can only be checked after
// connecting, because the limit depends on the connected model.
ExitStatus runLoad(Context& context, const LogoArguments& a) {
    const auto text = readInputFile(context, a.file);
    if (!text) return ExitStatus::usageError;
    const Bytes file = bytesOf(*text);
    const TBmpFile bmp = readBmp(file);
    if (!bmp.ok()) {
        context.err << usageErrorLine(a.file + ": " + bmp.error) << '\n';
        return ExitStatus::usageError;
    }
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    const EcrModel model = connectedEcrModel(session.device());
    // A picture too large is refused before anything is sent, naming both its size and the model's
    // maximum.
    if (!logoFits(model, bmp.picture.width, bmp.picture.height)) {
        const TLogoSize most = logoMaxSize(model);
        context.err << usageErrorLine("Wrong size. " + std::to_string(bmp.picture.width) + " x " +
                                      std::to_string(bmp.picture.height) + " is larger than " +
                                      std::to_string(most.width) + " x " +
                                      std::to_string(most.height) + "; see tessel logo convert")
                    << '\n';
        return ExitStatus::usageError;
    }
    // The original file bytes are sent unchanged, not the parsed picture.
    return upload(context, session, file);
}

// Deleting sends a white logo through the same upload as load.
ExitStatus runDelete(Context& context) {
    Session session(context);
    if (const auto status = session.connect(); status != ExitStatus::success) return status;
    return upload(context, session, whiteLogoFile());
}

// Works without a register: the model comes from --model and no session is opened.
ExitStatus runConvert(Context& context, const LogoArguments& a) {
    const EcrModel model = ecrModelOf(a.model);
    if (model == EcrModel::Unknown) {
        context.err << usageErrorLine("unknown model: " + a.model) << '\n';
        return ExitStatus::usageError;
    }
    const auto text = readInputFile(context, a.file);
    if (!text) return ExitStatus::usageError;
    const TBmpFile bmp = readBmp(bytesOf(*text));
    if (!bmp.ok()) {
        context.err << usageErrorLine(a.file + ": " + bmp.error) << '\n';
        return ExitStatus::usageError;
    }
    const TLogoSize size = logoMaxSize(model);
    // With --threshold the picture is turned black and white at that grey level; without it the
    // default conversion is used.
    const TLogoConversion how =
        a.threshold ? TLogoConversion{TLogoTone::Threshold, *a.threshold} : TLogoConversion{};
    // The picture is converted to the model's maximum size and written as a one-bit BMP.
    const Bytes logo = writeBmp1(convertToLogo(bmp.picture, size, how));
    if (!writeOutputFile(context, a.output,
                         std::string_view(reinterpret_cast<const char*>(logo.data()), logo.size())))
        return ExitStatus::usageError;
    const std::string sizeText = std::to_string(size.width) + " x " + std::to_string(size.height);
    // The size reported is the model's maximum that the logo was converted to.
    if (context.options.json)
        context.out << oneLineJson({{"ok", true},
                                    {"file", a.output},
                                    {"width", size.width},
                                    {"height", size.height}})
                    << '\n';
    else
        context.out << a.output << ": " << sizeText << ", one bit per pixel\n";
    return ExitStatus::success;
}

}  // namespace

void addLogoCommand(CLI::App& app, CommandRun& selected) {
    auto a = std::make_shared<LogoArguments>();
    auto* logo = app.add_subcommand("logo", "Load, delete or convert the receipt logo");
    logo->require_subcommand(1);
    logo->footer("Example: tessel --connect tcp:127.0.0.1:3999 logo load logo.bmp");

    auto* load = logo->add_subcommand("load", "Send a bitmap that fits the register as its logo");
    load->add_option("FILE", a->file, "A BMP file, at most 384 x 120 (576 x 120 on the QN-12)")
        ->required();
    load->footer("Example: tessel --connect tcp:127.0.0.1:3999 logo load logo.bmp");
    load->callback(
        [&selected, a] { selected = [a](Context& context) { return runLoad(context, *a); }; });

    auto* remove = logo->add_subcommand("delete", "Replace the logo with a white one");
    remove->footer("Example: tessel --connect tcp:127.0.0.1:3999 logo delete");
    // delete has no options, so runDelete is stored directly.
    remove->callback([&selected] { selected = runDelete; });

    auto* convert = logo->add_subcommand(
        "convert", "Make any BMP picture a one-bit logo of the model's size (no register needed)");
    convert->add_option("IMAGE", a->file, "A BMP file of any size and bit depth")->required();
    convert->add_option("-o,--output", a->output, "The one-bit BMP file to write")
        ->type_name("FILE.bmp")
        ->required();
    // The name is matched by ecrModelOf in runConvert; an unknown one is refused there as a usage
    // error.
    convert->add_option("--model", a->model, "The model as it names itself (\"QN 12\": 576 wide)")
        ->type_name("MODEL");
    convert
        ->add_option("--threshold", a->threshold,
                     "Black below this grey (0-255) instead of dithering")
        ->check(CLI::Range(0, 256));
    convert->footer("Example: tessel logo convert photo.bmp -o logo.bmp --model \"QN 12\"");
    convert->callback(
        [&selected, a] { selected = [a](Context& context) { return runConvert(context, *a); }; });
}

}  // namespace tessel::cli
