#pragma once

#include "result/Status.h"

#include <string>
#include <system_error>

namespace calyra {

// What was wrong with a file, where the words for it differ: one the system
// could not open, read or write, one that ends before what it should hold, one that
// is whole but not of the kind expected, one of its kind that holds more than
// the program or the pedal takes.
enum class FileFault { none, systemError, cutShort, wrongKind, overLimit };

// A status and what went wrong, in words each layer adds on its way up: a
// device operation answers with the status alone, the update flow names its
// step ("erase") and block ("block A: erase"), and the session the whole
// ("firmware update: block A: erase"), which the command line prints.
class Outcome {
public:
    Outcome() = default;
    static Outcome success() { return {}; }
    static Outcome failure(Status status, std::string context);
    // A file the system could not open, read or write: `reason` is the
    // system's ("No such file or directory"); the fault is a systemError.
    static Outcome failure(Status status, std::string context, std::error_code reason);
    // A file that was read but is cut short or of another kind.
    static Outcome failure(Status status, std::string context, FileFault fault);

    bool succeeded() const { return status == Status::ok; }
    Status statusNow() const { return status; }
    const std::string& context() const { return what; }
    // The system's reason for a failure of the system's; empty otherwise.
    const std::error_code& systemReason() const { return reason; }
    FileFault fileFault() const { return fault; }

    // Prefixes `layer` to the context of a failure ("block A" + ": " + ...); a success stays as it is.
    Outcome within(const std::string& layer) const;

private:
    Status status = Status::ok;
    std::string what;
    std::error_code reason;
    FileFault fault = FileFault::none;
};

} // namespace calyra
