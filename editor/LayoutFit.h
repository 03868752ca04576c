// How a show's stored layout is fitted to the window it opens in: the room
// along one side of the frame is shared among the parts that lie along it
// (rows of docked bars, the panes), each keeping a usable least, in the
// proportions the parts want.
#pragma once

#include <vector>

// One part that shares the room: the size it wants and the least it needs.
struct LayoutPart
{
    int nWanted = 0;
    int nLeast = 0;
};

// The sizes of the parts in the room. While everything fits, each part keeps
// what it wants (raised to its least); otherwise the room is shared in the
// proportion of what the parts want, none below its least; when even the
// leasts do not fit, they shrink alike. No size is below one pixel while
// the room holds one per part.
std::vector<int> ShareRoom(int nRoom, const std::vector<LayoutPart>& parts);

// A size read from a show file that can be nobody's: nothing, negative, or
// larger than any screen.
bool IsNonsenseExtent(int nSize);
