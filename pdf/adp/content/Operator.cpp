#include "pdf/adp/content/Operator.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/Operator_B.h"
#include "pdf/adp/content/Operator_BX.h"
#include "pdf/adp/content/Operator_B_star.h"
#include "pdf/adp/content/Operator_Do.h"
#include "pdf/adp/content/Operator_EX.h"
#include "pdf/adp/content/Operator_Q.h"
#include "pdf/adp/content/Operator_S.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_T_star.h"
#include "pdf/adp/content/Operator_Tc.h"
#include "pdf/adp/content/Operator_Tw.h"
#include "pdf/adp/content/Operator_Undocumented.h"
#include "pdf/adp/content/Operator_b.h"
#include "pdf/adp/content/Operator_b_star.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_f.h"
#include "pdf/adp/content/Operator_f_star.h"
#include "pdf/adp/content/Operator_n.h"
#include "pdf/adp/content/Operator_q.h"
#include "pdf/adp/content/Operator_s.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <string>
#include <unordered_map>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

namespace OperatorDetail {

typedef Operator* (*Maker)(const COS::Content::Operator&, PDFVersion, bool);

template <class T> Operator* Make(const COS::Content::Operator& op, PDFVersion version, bool strict) {
  return new T(op, version, strict);
}

// Keywords with a class of their own. Keywords missing here become
// Operator_Undocumented; a class added later gets its row here.
const std::unordered_map<std::string, Maker>& KeywordTable() {
  static const std::unordered_map<std::string, Maker> table = {
      {"q", &Make<Operator_q>},       {"Q", &Make<Operator_Q>},       {"cm", &Make<Operator_cm>},
      {"S", &Make<Operator_S>},       {"s", &Make<Operator_s>},       {"f", &Make<Operator_f>},
      {"F", &Make<Operator_f>},       {"f*", &Make<Operator_f_star>}, {"B", &Make<Operator_B>},
      {"B*", &Make<Operator_B_star>}, {"b", &Make<Operator_b>},       {"b*", &Make<Operator_b_star>},
      {"n", &Make<Operator_n>},       {"TJ", &Make<Operator_TJ>},     {"Do", &Make<Operator_Do>},
      {"BX", &Make<Operator_BX>},     {"EX", &Make<Operator_EX>},     {"T*", &Make<Operator_T_star>},
      {"Tc", &Make<Operator_Tc>},     {"Tw", &Make<Operator_Tw>},
  };
  return table;
}

} // namespace OperatorDetail

void Operator::Create(const COS::Content::Operator& op, PDFVersion version, bool strict,
                      std::vector<std::unique_ptr<Operator>>& out) {
  if (!out.empty())
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(out.size()));

  // The text-showing shorthands become their long forms, so that text reaches
  // the rest of the system only as TJ: "Tj" is TJ with one string item, "'"
  // adds T* before it, and the double quote Tw and Tc before that. Their
  // operands are checked before anything is made.
  const bool apostrophe = op.name == "'";
  const bool quote = op.name == "\"";
  if (op.name == "Tj" || apostrophe || quote) {
    const size_t count = quote ? 3 : 1;
    if (op.operands.size() != count)
      MUZ_THROW(ERR_PDF_SYNTAX);
    for (size_t i = 0; i < count; ++i) {
      const COS::Object::Type expected = i + 1 == count ? COS::Object::Type::String : COS::Object::Type::Number;
      if (!op.operands[i] || op.operands[i]->type != expected)
        MUZ_THROW(ERR_PDF_SYNTAX);
    }
    std::vector<std::unique_ptr<Operator>> made;
    if (quote) {
      made.emplace_back(new Operator_Tw(op.operands[0]->ToDouble()));
      made.emplace_back(new Operator_Tc(op.operands[1]->ToDouble()));
    }
    if (apostrophe || quote)
      made.emplace_back(new Operator_T_star());
    made.emplace_back(new Operator_TJ(Operator_TJ::Item(op.operands[count - 1]->text)));
    out.swap(made);
    return;
  }

  const auto& table = OperatorDetail::KeywordTable();
  const auto found = table.find(op.name);
  std::unique_ptr<Operator> made(found != table.end() ? found->second(op, version, strict)
                                                      : new Operator_Undocumented(op, version, strict));
  out.push_back(std::move(made));
}

Operator* Operator::Clone() const {
  if (!IsKnownOperatorType(m_type))
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(m_type));
  return CloneOperator();
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
