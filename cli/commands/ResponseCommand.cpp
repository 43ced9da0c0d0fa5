/*
 * Computes an EQ's response from a record file, without a pedal, and prints it as CSV or as filter
 * coefficients. The words are parsed into Options, the file is read into a PresetRecord, and
 * compute fills a Computation that run then prints from. Results go to `out`, while refusals and
 * notes go to `err`, so the printed data stays parseable. A note does not stop the run; a refusal
 * ends it before anything is computed.
 */
#include "cli/commands/ResponseCommand.h"

#include "eq/EqModeCombination.h"
#include "eq/ParametricEq.h"
#include "eq/PresetRecord.h"
#include "eq/Response.h"
#include "eq/SimpleEq.h"
#include "eq/ToneStack.h"
#include "eq/VintageEq.h"
#include "platform/FileAccess.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace calyra {

namespace {

enum class EqChoice { parametric, simple, vintage, combined };

struct Options {
    std::string file;
    EqChoice eq = EqChoice::combined;
    bool coefficients = false;
};

// Leaves `eq` untouched when the text matches none of the four names, which are compared with
// their case.
bool parseEq(const std::string& text, EqChoice& eq)
{
    if (text == "parametric")
        eq = EqChoice::parametric;
    else if (text == "simple")
        eq = EqChoice::simple;
    else if (text == "vintage")
        eq = EqChoice::vintage;
    else if (text == "combined")
        eq = EqChoice::combined;
    else
        return false;
    return true;
}

// Parses the arguments; on failure writes one line to `err` and returns false.
bool parseArguments(
    const std::vector<std::string>& arguments, Options& options, std::FILE* err, const std::string& usageLine)
{
    bool haveFile = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (!optionsEnded && a == "--") {
            // From here on each word counts as a file name, so a file called `--eq` can be given
            // as `-- --eq`.
            optionsEnded = true;
        } else if (!optionsEnded && a == "--coefficients") {
            options.coefficients = true;
        } else if (!optionsEnded && (a == "--eq" || a.rfind("--eq=", 0) == 0)) {
            std::string value;
            if (a == "--eq") {
                if (i + 1 >= arguments.size()) {
                    std::fprintf(
                        err, "calyra-cli response: --eq needs a value (parametric, simple, vintage or combined)\n");
                    return false;
                }
                // Stepping `i` past the value keeps the loop from taking it for the record file on
                // its next turn.
                value = arguments[++i];
            } else {
                // The prefix `--eq=` is five characters long, so `--eq=simple` leaves `simple`; a
                // bare `--eq=` leaves an empty value, which parseEq rejects.
                value = a.substr(5);
            }
            if (!parseEq(value, options.eq)) {
                std::fprintf(err, "calyra-cli response: unknown EQ '%s' (parametric, simple, vintage or combined)\n",
                    value.c_str());
                return false;
            }
        } else if (!optionsEnded && a.size() > 1 && a[0] == '-') {
            std::fprintf(err, "calyra-cli response: unknown option '%s'; usage: %s\n", a.c_str(), usageLine.c_str());
            return false;
        } else if (!haveFile) {
            // A lone `-` also arrives here, since an option needs more than one character, and is
            // taken as a file name.
            options.file = a;
            haveFile = true;
        } else {
            std::fprintf(
                err, "calyra-cli response: unexpected argument '%s'; usage: %s\n", a.c_str(), usageLine.c_str());
            return false;
        }
    }
    if (!haveFile) {
        std::fprintf(err, "calyra-cli response: missing RECORD_FILE; usage: %s\n", usageLine.c_str());
        return false;
    }
    return true;
}

// Reads exactly one record; on failure writes one line to `err`.
bool readRecord(const std::string& path, PresetRecord& record, std::FILE* err)
{
    std::FILE* file = platform::openFile(path, "rb");
    if (file == nullptr) {
        std::fprintf(err, "calyra-cli response: cannot open '%s': %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    // One byte more than a record, so that a single read tells a file of the right length from a
    // longer one: 116 bytes give 116, while 117 or 5000 both give 117.
    std::uint8_t buffer[PresetRecord::size + 1];
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
    // The error flag belongs to the stream, so it has to be fetched before the stream is closed.
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError) {
        std::fprintf(err, "calyra-cli response: cannot read '%s'\n", path.c_str());
        return false;
    }
    if (got != PresetRecord::size) {
        // A file that is too long was not read to its end, so its real length is unknown: 40 bytes
        // are reported as `40 bytes`, 5000 as `more than 116 bytes`.
        std::fprintf(err, "calyra-cli response: '%s' is not one preset record (%s%zu bytes, expected %zu)\n",
            path.c_str(), got > PresetRecord::size ? "more than " : "",
            got > PresetRecord::size ? PresetRecord::size : got, PresetRecord::size);
        return false;
    }
    record = PresetRecord(buffer);
    return true;
}

const char* channelName(Channel channel)
{
    return channel == Channel::left ? "left" : "right";
}

// An `index` of ~0u marks a section without a number: `band` with 1 prints `band1`, `low` with ~0u
// prints just `low`.
void printList(std::FILE* out, Channel channel, const char* section, unsigned index, const CoefficientList& list)
{
    std::fprintf(out, "%s %s", channelName(channel), section);
    if (index != ~0u)
        std::fprintf(out, "%u", index);
    // Nine significant digits are enough to get the same float back when the text is parsed.
    for (float v : list)
        std::fprintf(out, " %.9g", static_cast<double>(v));
    std::fputc('\n', out);
}

// Everything one invocation computes, in the order the application would:
// start-up designs first, then the curves of the EQs involved.
struct Computation {
    PublishedResponses shared;
    ParametricEq parametric;
    SimpleEq simple;
    VintageEq vintage;
    bool useParametric = false, useSimple = false, useVintage = false;
    // One entry per channel, pointing at the display of the EQ whose curve is shown; null until
    // compute has run.
    const Magnitudes* result[Channel::count] = { nullptr, nullptr };
};

// Designs all three EQs from the record as read, then evaluates only those the choice calls for,
// on a copy with adjusted mode bits. That copy is handed back through `record`, so the caller sees
// the mode that was computed, not necessarily the one in the file.
void compute(PresetRecord& record, EqChoice eq, Computation& k, std::FILE* err)
{
    k.parametric.initialDesign(record);
    k.simple.initialDesign(record);
    k.vintage.initialDesign(record);

    unsigned mode = record.eqMode();
    switch (eq) {
    case EqChoice::parametric:
        k.useParametric = true;
        break;
    case EqChoice::simple:
        k.useSimple = true;
        break;
    case EqChoice::vintage:
        k.useVintage = true;
        break;
    case EqChoice::combined:
        // An undefined mode is no failure: `mode` itself is replaced, so both the choice of EQs
        // below and the mode bits of the working copy follow the parametric fallback.
        if (!EqModeCombination(mode).defined()) {
            std::fprintf(
                err, "calyra-cli response: note: EQ mode %u is not defined; showing the parametric EQ\n", mode);
            mode = PresetRecord::parametric;
        }
        const EqModeCombination modes(mode);
        k.useParametric = modes.uses(EqKind::parametric);
        k.useSimple = modes.uses(EqKind::simple);
        k.useVintage = modes.uses(EqKind::vintage);
        break;
    }
    if (k.useSimple && !tonestack::hasModel(record.simpleType()))
        std::fprintf(err, "calyra-cli response: note: simple-EQ model %u has no formula; its response is flat\n",
            record.simpleType());

    // The EQs alone: only the combined choice multiplies by another EQ, so
    // the single choices evaluate with the mode bits of the EQ itself.
    PresetRecord working = record;
    if (eq != EqChoice::combined)
        working.setEqMode(eq == EqChoice::parametric ? PresetRecord::parametric
                : eq == EqChoice::simple             ? PresetRecord::simple
                                                     : PresetRecord::vintage);
    else
        working.setEqMode(mode);

    // The parametric EQ first, so a combined mode multiplies by its state.
    if (k.useParametric)
        k.parametric.computeCurves(working, k.shared);
    if (k.useSimple)
        k.simple.computeCurves(working, k.shared);
    if (k.useVintage)
        k.vintage.computeCurves(working, k.shared);

    // The parametric curve is shown only when neither other EQ is in use. In a combined mode the
    // later EQ's display is taken, because that is the one multiplied by the parametric state.
    for (const Channel channel : Channel::all()) {
        const Magnitudes*& result = k.result[channel.index()];
        if (k.useSimple)
            result = &k.simple.display(channel);
        else if (k.useVintage)
            result = &k.vintage.display(channel);
        else
            result = &k.parametric.display(channel);
    }
    record = working;
}

} // namespace

int ResponseCommand::run(
    const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err, const std::string& usageLine)
{
    Options options;
    if (!parseArguments(arguments, options, err, usageLine))
        return exitUsage;

    PresetRecord record;
    if (!readRecord(options.file, record, err))
        return exitInput;

    auto k = std::make_unique<Computation>();
    compute(record, options.eq, *k, err);

    if (options.coefficients) {
        // The left channel's and the right channel's lines come in the order of Channel::all(),
        // each with its bands first, then the model, then the vintage sections.
        for (const Channel c : Channel::all()) {
            if (k->useParametric)
                for (const Band b : Band::all())
                    printList(out, c, "band", b.index() + 1, k->parametric.list(c, b));
            // A model without a formula prints no line here; compute has already put a note about
            // it on `err`.
            if (k->useSimple && tonestack::hasModel(record.simpleType()))
                printList(out, c, "model", record.simpleType(), k->simple.list(record.simpleType(), c));
            if (k->useVintage) {
                // Indexed by the section's own index, so the order of the names must follow that
                // of VintageSection.
                static const char* const names[VintageSection::count] = { "low", "mid", "high" };
                for (const VintageSection s : VintageSection::all())
                    printList(out, c, names[s.index()], ~0u, k->vintage.list(c, s));
            }
        }
    } else {
        const ResponseGrid& grid = defaultResponseGrid();
        std::fprintf(out, "frequency_hz,left_db,right_db\n");
        // Entry 0 fills the left column and entry 1 the right one, matching the header line above.
        for (std::size_t j = 0; j < GRID_SIZE; ++j)
            std::fprintf(out, "%.6f,%.9f,%.9f\n", grid.frequency(j), toDecibels((*k->result[0])[j]),
                toDecibels((*k->result[1])[j]));
    }
    // Buffered output may fail only when it reaches the file, for instance on a full disk, so the
    // flush decides whether the run counts as a success.
    if (std::fflush(out) != 0)
        return 1;
    return exitOk;
}

} // namespace calyra
