#pragma once
// Bookkeeping of the page tree shared by the page editors: counting the pages
// under a node and carrying a change of page count up the tree. Every walk is
// bounded (depth, and a node met twice is a damaged tree), so a file whose
// tree loops back ends in an error instead of a hang.
#include "pdf/dal/Core.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

// The number of pages under node, counted from its Kids (its /Count is
// neither read nor written, nothing is marked). "MUZ::ERR_WRONG_PARAM" for an
// empty node; "MUZ::ERR_PDF_STRUCTURE" (node number, generation) for a kid
// that is neither node nor page, a node met twice or a tree deeper than
// Core::MaxPageTreeDepth.
uint32_t GetPagesCount(const ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode>& node);

// Adds delta to the /Count of from and of each ancestor up to, not including,
// upTo (an empty upTo: up to and including the root), marking each node
// modified. A count that would drop below 0 is recounted from the kids.
// "MUZ::ERR_WRONG_PARAM" for an empty core, or (delta not 0) an empty from;
// "MUZ::ERR_PDF_STRUCTURE" when the /Parent chain loops.
void UpdatePageTreeCounts(const Core::Ptr& core, int32_t delta,
                          const ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode>& from,
                          const ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode>& upTo);

// The position of the Kids item of node that holds page (identity), or -1.
int64_t FindKid(const ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode>& node,
                const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page);
// The same for a kid node.
int64_t FindKid(const ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode>& node,
                const ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode>& kid);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
