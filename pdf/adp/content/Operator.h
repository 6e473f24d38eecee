#pragma once
// Base of the typed content operators: one class per PDF operator keyword,
// told apart by an unchanging type code. Operators have one owner each and
// are copied only through Clone.
#include "pdf/PDFVersion.h"
#include "pdf/adp/content/OperatorType.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Content {
class Operator;
} // namespace Content
} // namespace COS

namespace ADP {
namespace Content {

class Operator {
public:
  virtual ~Operator() {}

  // Replaces the keyword and operands of out with this operator's.
  virtual void SaveSerialize(COS::Content::Operator& out) const = 0;

  // Appends to out (which must be empty, else "MUZ::ERR_WRONG_PARAM" with
  // its element count as data) the typed operators made from one plain
  // operator, in content order: one, or several for a shorthand keyword
  // ("F" becomes f, "TD" TL and Td, "Tj" TJ, "'" T* and TJ, the double quote
  // Tw, Tc, T* and TJ, the TJ holding the one string). A keyword without a class gives an
  // Operator_Undocumented, in strict mode too. A known keyword with a wrong
  // operand count or kind raises "MUZ::ERR_PDF_SYNTAX"; in strict mode an
  // operator newer than version raises "MUZ::ERR_PDF_UNSUPPORTED_FEATURE".
  // On any error out stays empty. The content reader, not this factory, keeps
  // an operator that fails here as an Operator_Undocumented when reading
  // leniently.
  static void Create(const COS::Content::Operator& op, PDFVersion version, bool strict,
                     std::vector<std::unique_ptr<Operator>>& out);

  // A new operator of the same class with every member copied (painting
  // operators keep their placement caches); the caller owns it. A type code
  // outside the table raises "MUZ::ERR_INCONSISTENCY" with the code as data.
  Operator* Clone() const;

  OperatorType GetType() const { return m_type; }

  // Group tests; each is one unsigned range test of the type code.
  bool IsSpecialGraphicsState() const { return InRange(OP_q, OP_cm); }
  bool IsPathConstruction() const { return InRange(OP_m, OP_re); }
  bool IsPathPainting() const { return InRange(OP_S, OP_n); }
  bool IsClipping() const { return InRange(OP_W, OP_W_star); }
  bool IsTextObject() const { return InRange(OP_BT, OP_ET); }
  bool IsTextState() const { return InRange(OP_Tc, OP_Ts); }
  bool IsTextPositioning() const { return InRange(OP_Td, OP_T_star); }
  bool IsTJ() const { return m_type == OP_TJ; }
  bool IsType3Font() const { return InRange(OP_d0, OP_d1); }
  bool IsSetColor() const { return InRange(OP_SC, OP_k); }
  bool IsMarkedContent() const { return InRange(OP_MP, OP_EMC); }
  bool IsCompatibility() const { return InRange(OP_BX, OP_EX); }
  bool IsInlineImageOrXObject() const { return m_type == OP_BI_ID_EI || m_type == OP_Do; }

protected:
  explicit Operator(OperatorType type) : m_type(type) {}
  Operator(const Operator&) = default;
  Operator& operator=(const Operator&) = delete;

private:
  bool InRange(OperatorType first, OperatorType last) const {
    return static_cast<uint32_t>(m_type) - static_cast<uint32_t>(first) <=
           static_cast<uint32_t>(last) - static_cast<uint32_t>(first);
  }

  const OperatorType m_type;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
