#pragma once
// A page's content as tokens that can be moved, recoloured and deleted: a
// text object (BT ... ET), an image, or a painted path (its construction
// operators and the painting operator). Only what the page itself draws is
// listed; what its form XObjects draw is not (editing a form would change
// every page that draws it). Each token carries its box in user space.
//
// A narrow stand-in for the token classes of the content editor: edits go
// through the page's content (recorded in the open undo step) and write
// back with it.
#include "pdf/Spaces.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/Core.h"

#include <memory>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

struct ContentToken {
  enum Kind { Text, Image, Path };
  Kind kind = Text;
  ADP::Content::Operators::iterator first; // first operator of the token
  ADP::Content::Operators::iterator last;  // its last operator
  RectAltUS box;                           // in user space
  double ctm[6] = {1, 0, 0, 1, 0, 0};      // content space to user space where it stands
};

class ContentTokens {
public:
  // The page's tokens in content order.
  static std::vector<ContentToken> List(const Core::Ptr& core,
                                        const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page);
  // Moves the token by (dx, dy) in user space: its operators are wrapped in
  // q, a translation and Q. "MUZ::ERR_WRONG_PARAM" for a non-finite offset or
  // one beyond 1e6, or a token whose matrix cannot be inverted; a refused
  // move changes nothing.
  static void Move(const Core::Ptr& core, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page,
                   const ContentToken& token, double dx, double dy);
  // Paints the token in one RGB colour (components 0 to 1, else
  // "MUZ::ERR_WRONG_PARAM"), fill and stroke: its own colour operators give
  // way to the new colour, set at its start inside q ... Q.
  static void Recolour(const Core::Ptr& core, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page,
                       const ContentToken& token, double red, double green, double blue);
  // Takes the token's operators out (each becomes an empty placeholder, so
  // that other tokens' positions stay valid).
  static void Delete(const Core::Ptr& core, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page,
                     const ContentToken& token);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
