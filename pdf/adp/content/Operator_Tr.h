#pragma once
// "Tr" sets the text rendering mode: how glyphs are painted and whether they
// add to the clipping path.
#include "pdf/adp/content/Operator.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_Tr : public Operator {
public:
  enum TextRenderingMode : int32_t {
    FillText = 0,
    StrokeText = 1,
    FillStrokeText = 2,
    InvisibleText = 3,
    FillTextAndClip = 4,
    StrokeTextAndClip = 5,
    FillStrokeTextAndClip = 6,
    ClipOnly = 7
  };

  explicit Operator_Tr(TextRenderingMode value) : Operator(OP_Tr), mode(value) {}
  // Keyword "Tr" ("MUZ::ERR_WRONG_PARAM"), exactly one Number holding a
  // whole value from 0 to 7 ("MUZ::ERR_PDF_SYNTAX"). A whole value written
  // as a real ("1.0") is taken as that integer. Every PDF version has it.
  Operator_Tr(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // One integer Number, the mode's value.
  void SaveSerialize(COS::Content::Operator& out) const override;

  TextRenderingMode mode;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
