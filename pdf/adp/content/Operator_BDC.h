#pragma once
// "BDC" begins a marked-content section with a tag and a property list; EMC ends
// it.
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/PropertyLists.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_BDC : public Operator {
public:
  // Keyword "BDC" ("MUZ::ERR_WRONG_PARAM"), exactly two operands
  // ("MUZ::ERR_PDF_SYNTAX"), in strict mode PDF 1.2 or later
  // ("MUZ::ERR_PDF_UNSUPPORTED_FEATURE"), then a Name tag and a Name or a
  // Dictionary as the property list ("MUZ::ERR_PDF_SYNTAX").
  Operator_BDC(const COS::Content::Operator& op, PDFVersion version, bool strict);
  // properties are deep-copied only when propertiesName is empty.
  Operator_BDC(const Operator_BDC& other);

  // The keyword, the tag, then the property list: a Name when propertiesName
  // is not empty, else a Dictionary of the properties in key order.
  void SaveSerialize(COS::Content::Operator& out) const override;

  // Without the solidus.
  std::string tag;
  // The inline property list; used only when propertiesName is empty.
  PropertyMap properties;
  // The name of a Properties resource; empty stands for the inline form.
  std::string propertiesName;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
