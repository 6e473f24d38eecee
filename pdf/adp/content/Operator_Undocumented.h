#pragma once
// An operator the factory has no class for (or, when reading leniently, one
// whose operands failed its class's checks): kept with deep copies of its
// operands and written back exactly as it was read, so that such content
// survives a read-and-write cycle.
#include "pdf/adp/content/Operator.h"
#include "pdf/cos/ObjectPtr.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

class Operator_Undocumented : public Operator {
public:
  // Takes any keyword (the empty one of operands that no keyword followed
  // too), any operands, any version; never fails on content.
  Operator_Undocumented(const COS::Content::Operator& op, PDFVersion version, bool strict);
  Operator_Undocumented(const Operator_Undocumented& other);

  // The keyword and a fresh deep copy of every operand, in order.
  void SaveSerialize(COS::Content::Operator& out) const override;

  std::string keyword;
  // Deep copies shared with nobody; never empty pointers.
  std::vector<COS::ObjectPtr> operands;

protected:
  Operator* CloneOperator() const override { return new Operator_Undocumented(*this); }
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
