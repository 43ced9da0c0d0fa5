#pragma once

#include "device/AttachedDevice.h"

#include <string>
#include <vector>

namespace calyra {

// Which of the pedals attached to the computer the program talks to. With
// one pedal there is nothing to choose; with two or more, a change must never
// land on a pedal the user did not name, and a pedal that restarts (into its
// bootloader and back) is followed: the one that left is the one that comes
// back.
class PedalChoice {
public:
    enum class Verdict {
        noPedal,     // none attached
        chosen,      // the one named, or the only one attached
        notAttached, // a pedal was named, but none attached answers to it
        mustChoose,  // two or more attached and none named
    };
    struct Choosing {
        Verdict verdict;
        // The pedal chosen, with Verdict::chosen.
        AttachedDevice pedal;
    };

    // `wanted` names a pedal by its serial number or, for a pedal in its
    // bootloader that has none, by its device path; empty names none.
    static Choosing choose(const std::vector<AttachedDevice>& attached, const std::string& wanted);

    enum class Return {
        back,      // the pedal is attached again (perhaps at another path)
        away,      // it is not attached
        ambiguous, // two or more pedals might be it: the user must say which
    };
    struct Following {
        Return verdict;
        // The pedal as it is listed now, with Return::back.
        AttachedDevice pedal;
    };

    // Where the pedal `chosen` is now. `serialNumber` is its serial number as
    // last known (its information record tells it in the bootloader too);
    // `others` are the other pedals that were attached beside it when it was
    // last seen. A pedal listed with the serial number is it; otherwise it is
    // the one pedal now listed that is none of the others and carries no
    // other serial number.
    static Following follow(const AttachedDevice& chosen, const std::string& serialNumber,
        const std::vector<AttachedDevice>& others, const std::vector<AttachedDevice>& attached);

    // `attached` without `pedal`.
    static std::vector<AttachedDevice> othersThan(
        const AttachedDevice& pedal, const std::vector<AttachedDevice>& attached);
};

} // namespace calyra
