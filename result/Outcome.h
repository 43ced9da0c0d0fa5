#pragma once

#include "result/Status.h"

#include <string>

namespace calyra {

// A status and what went wrong, in words each layer adds on its way up:
// the link says "erase: ERROR after 3 attempts", the update flow makes it
// "block A: erase: ERROR after 3 attempts".
class Outcome {
public:
    Outcome() = default;
    static Outcome success() { return {}; }
    static Outcome failure(Status status, std::string context);

    bool succeeded() const { return status == Status::ok; }
    Status statusNow() const { return status; }
    const std::string& context() const { return what; }

    // Prefixes `layer` to the context of a failure ("block A" + ": " + ...); a success stays as it is.
    Outcome within(const std::string& layer) const;

private:
    Status status = Status::ok;
    std::string what;
};

} // namespace calyra
