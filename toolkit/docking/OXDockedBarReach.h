// The least room a docked sizable bar keeps, so that the user can always see
// and grab it: along its row, its caption; across the row, its caption with
// the close and expand buttons. A row is never dragged, squeezed or restored
// below these.
#pragma once

#include "toolkit/docking/OXSizeDockBar.h"

// Along the row: the caption strip, as long as a bar collapsed by ExpandBar.
constexpr int OX_MIN_DOCKED_LENGTH = OX_COLLAPSED_BAR_LENGTH;
// Across the row: the caption's two buttons and its grip.
constexpr int OX_MIN_DOCKED_THICKNESS = 48;
// A bar shown again with less room than this gets a share of its row.
constexpr int OX_USABLE_DOCKED_LENGTH = 4 * OX_MIN_DOCKED_LENGTH;
// A row shown again thinner than this gets this thickness.
constexpr int OX_USABLE_DOCKED_THICKNESS = 2 * OX_MIN_DOCKED_THICKNESS;
