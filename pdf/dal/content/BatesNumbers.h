#pragma once
// Bates numbers: a line of text stamped on a page inside a marked-content
// sequence of its own, tagged "MUZ::BatesNumber", by which it is found and
// removed again. Adding one wraps what the page drew before in q ... Q, so
// that the stamp starts from the default graphics state. The text is
// encoded with the font's own encoding, never the locale's.
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/Font.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class BatesNumbers {
public:
  static const char* const Tag; // "MUZ::BatesNumber"
  // Matrix numbers beyond this magnitude cannot be drawn (the glyph engine
  // works in 16.16 fixed point) and are refused.
  static constexpr double MaxMatrixValue = 32767.0;

  // Appends a block showing text in font at size through matrix (a b c d e
  // f, text space to user space). "MUZ::ERR_WRONG_PARAM" for an empty core,
  // page or font, a size of 0 or below, a singular or non-finite matrix or
  // one beyond MaxMatrixValue; "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" for a
  // font of another document; "MUZ::ERR_CANNOT_MAP_CHARACTER" when the font
  // cannot show the text. A failed call changes nothing.
  static void Add(const Core::Ptr& core, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page,
                  const Font::ConstPtr& font, double size, const double matrix[6], const std::u16string& text);
  // The text of the last block (false when the page has none, or its
  // content ends inside an open block).
  static bool Get(const Core::Ptr& core, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page,
                  std::u16string& text);
  // Removes the last block (with the q ... Q that Add put around it); false
  // when there is none.
  static bool Delete(const Core::Ptr& core, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
