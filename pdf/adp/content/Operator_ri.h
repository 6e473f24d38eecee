#pragma once
// "ri" sets the colour rendering intent.
#include "pdf/adp/content/Operator.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_ri : public Operator {
public:
  enum RenderingIntent : int32_t { AbsoluteColorimetric = 0, RelativeColorimetric = 1, Saturation = 2, Perceptual = 3 };

  // Keyword "ri" ("MUZ::ERR_WRONG_PARAM"), then exactly one Name that is one of
  // the four intents, case-sensitively ("MUZ::ERR_PDF_SYNTAX"). An unknown
  // intent fails here so that the content reader keeps the operator as read;
  // whoever applies an intent by name uses IntentNamed. Every PDF version has it.
  Operator_ri(const COS::Content::Operator& op, PDFVersion version, bool strict);

  // The keyword and the intent's Name; a value outside the enumeration is
  // written as the empty Name.
  void SaveSerialize(COS::Content::Operator& out) const override;

  // The intent of a name; found is false for an unknown name, which gives
  // RelativeColorimetric.
  static RenderingIntent IntentNamed(const std::string& name, bool& found);
  // The name of an intent; the empty text for a value outside the
  // enumeration.
  static const char* NameOf(RenderingIntent intent);

  RenderingIntent intent = RelativeColorimetric;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
