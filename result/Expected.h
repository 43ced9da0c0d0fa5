#pragma once

#include "result/Outcome.h"

#include <utility>

namespace calyra {

// A value or the outcome that kept it from being made: what a read of a file
// or a step that yields something hands up, in the one vocabulary of
// Outcome. The value is there only when the outcome succeeded; a failure
// holds an empty one, never something half read.
template <typename Value> class Expected {
public:
    // A success holding `made`.
    Expected(Value made)
        : held(std::move(made))
    {
    }
    // A failure; a success outcome here holds an empty value.
    Expected(Outcome failed)
        : result(std::move(failed))
    {
    }

    bool succeeded() const { return result.succeeded(); }
    const Outcome& outcome() const { return result; }
    const Value& value() const& { return held; }
    Value& value() & { return held; }
    // Hands the value over, for one that cannot be copied (a std::unique_ptr).
    Value&& value() && { return std::move(held); }
    const Value* operator->() const { return &held; }
    Value* operator->() { return &held; }

    // The same failure with `layer` before its context; a success stays as it is.
    Expected within(const std::string& layer) const&
    {
        Expected copy = *this;
        copy.result = result.within(layer);
        return copy;
    }
    // The same, handing the value on rather than copying it.
    Expected within(const std::string& layer) &&
    {
        result = result.within(layer);
        return std::move(*this);
    }

private:
    Outcome result;
    Value held {};
};

} // namespace calyra
