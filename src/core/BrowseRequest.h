#pragma once

namespace ModTOLV {

// Set by a "..." button beside a code box just before the focus goes through the box, so that the
// box's check looks the code up even when it is empty; the check clears it. False at start-up.
extern bool BrowseRequested;

} // namespace ModTOLV
