#pragma once

namespace calyra {

// How an attempt to open the pedal ended: opened, no pedal there (none with
// the Velmora's ids, or none at the path aimed at), or a pedal found that
// could not be opened (no access to its device node, or taken by another
// program). The connection tells the user each in its own words.
enum class PedalOpening { opened, notFound, notOpened };

} // namespace calyra
