#pragma once
// "MP" marks a point in the content with a tag.
#include "pdf/adp/content/Operator.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_MP : public Operator {
public:
  // Keyword "MP" ("MUZ::ERR_WRONG_PARAM"), then exactly one Name
  // ("MUZ::ERR_PDF_SYNTAX"). Every PDF version has it.
  Operator_MP(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // The keyword and one Name (the empty one included); a name holding a NUL
  // byte cannot be written: "MUZ::ERR_WRONG_PARAM", out then holding the keyword and the operands before it.
  void SaveSerialize(COS::Content::Operator& out) const override;

  // The name's text without the solidus.
  std::string tag;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
