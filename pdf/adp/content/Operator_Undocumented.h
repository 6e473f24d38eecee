#pragma once
// An operator the factory has no class for (or, when reading leniently, one
// whose operands failed its class's checks): kept with deep copies of its
// operands and written back exactly as it was read, so that such content
// survives a read-and-write cycle.
#include "pdf/adp/content/Operator.h"
#include "pdf/cos/ObjectPtr.h"

#include <memory>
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

  // The keyword and a fresh deep copy of every operand, in order; with
  // source bytes set, an operator named by exactly those bytes and without
  // operands, which the content writer puts down as they are.
  void SaveSerialize(COS::Content::Operator& out) const override;

  // The bytes the operator stood in when read, from its first operand to
  // the end of its keyword; written back instead of keyword and operands.
  // Whoever changes keyword or operands clears them (an empty text).
  void SetSourceBytes(std::string bytes) { m_sourceBytes = std::move(bytes); }
  const std::string& SourceBytes() const { return m_sourceBytes; }

  // For whatever draws or extracts text: the operators the keyword makes of
  // the last operands it takes, when the content gave it more ("(One )
  // (Two ) Tj" shows "Two ", "1 q" saves the state); empty when no such tail passes the checks or
  // the keyword is unknown. This operator itself stays as it was read.
  std::vector<std::unique_ptr<Operator>> WithLastOperands(PDFVersion version) const;
  // The most operands any operator takes (a colour of 32 components and a
  // pattern name, with room to spare): longer tails are never tried.
  static constexpr size_t kMostOperands = 40;

  std::string keyword;
  // Deep copies shared with nobody; never empty pointers.
  std::vector<COS::ObjectPtr> operands;

protected:

private:
  // Only operators kept for failing their checks hold any.
  std::string m_sourceBytes;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
