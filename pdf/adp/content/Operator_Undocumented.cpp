#include "pdf/adp/content/Operator_Undocumented.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

namespace Operator_UndocumentedDetail {

std::vector<COS::ObjectPtr> DeepCopies(const std::vector<COS::ObjectPtr>& source) {
  std::vector<COS::ObjectPtr> copies;
  copies.reserve(source.size());
  for (const COS::ObjectPtr& operand : source) {
    // The plain operator promises no empty operand; one would be written as
    // nothing and change the content, so it is refused here already.
    if (!operand)
      MUZ_THROW(ERR_INCONSISTENCY);
    copies.push_back(std::make_shared<COS::Object>(*operand));
  }
  return copies;
}

} // namespace Operator_UndocumentedDetail

Operator_Undocumented::Operator_Undocumented(const COS::Content::Operator& op, PDFVersion, bool)
    : Operator(OP_Undocumented), keyword(op.name), operands(Operator_UndocumentedDetail::DeepCopies(op.operands)) {}

Operator_Undocumented::Operator_Undocumented(const Operator_Undocumented& other)
    : Operator(other), keyword(other.keyword), operands(Operator_UndocumentedDetail::DeepCopies(other.operands)),
      m_sourceBytes(other.m_sourceBytes) {}

void Operator_Undocumented::SaveSerialize(COS::Content::Operator& out) const {
  if (!m_sourceBytes.empty()) {
    out.Clear();
    out.name = m_sourceBytes;
    return;
  }
  std::vector<COS::ObjectPtr> copies = Operator_UndocumentedDetail::DeepCopies(operands);
  std::string name = keyword;
  out.Clear();
  out.name.swap(name);
  out.operands.swap(copies);
}

std::vector<std::unique_ptr<Operator>> Operator_Undocumented::WithLastOperands(PDFVersion version) const {
  std::vector<std::unique_ptr<Operator>> made;
  if (operands.empty() || keyword.empty())
    return made;
  // Longest tail first: the operator takes as many of the last operands as
  // it can.
  const size_t first = operands.size() > kMostOperands ? operands.size() - kMostOperands : 1;
  // An operator that takes none ("1 q") is made of the empty tail.
  for (size_t drop = first; drop <= operands.size(); ++drop) {
    COS::Content::Operator tail;
    tail.name = keyword;
    tail.operands.assign(operands.begin() + static_cast<std::ptrdiff_t>(drop), operands.end());
    made.clear();
    try {
      Create(tail, version, false, made);
    } catch (const KOB::Errors&) {
      made.clear();
      continue;
    }
    bool typed = !made.empty();
    for (const std::unique_ptr<Operator>& op : made)
      typed = typed && op && op->GetType() != OP_Undocumented && op->GetType() != OP_Null;
    if (typed)
      return made;
  }
  made.clear();
  return made;
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
