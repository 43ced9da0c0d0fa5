#pragma once

#include "cli/CliSession.h"
#include "eq/PresetRecord.h"
#include "history/HistoryEntry.h"
#include "presets/PresetTitleText.h"

#include <optional>

namespace calyra {

// One preset written under the safety net, as `write-preset` and `rename`
// both do it: the preset as it is now goes into the history, then the new
// record and title are written, and the entry says how the write ended.
class OnePresetWrite {
public:
    // Writes `record` and `title` into preset `index`; where either is not
    // given, the preset keeps its own. Connects first; the exit code.
    static int run(CliSession& session, ChangeKind kind, int index, const std::optional<PresetRecord>& record,
        const std::optional<TitleBytes>& title);
};

} // namespace calyra
