#include "pdf/adp/content/Reader.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/DrawingOperator.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/Operator_B.h"
#include "pdf/adp/content/Operator_BI_ID_EI.h"
#include "pdf/adp/content/Operator_B_star.h"
#include "pdf/adp/content/Operator_Do.h"
#include "pdf/adp/content/Operator_S.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_b.h"
#include "pdf/adp/content/Operator_b_star.h"
#include "pdf/adp/content/Operator_f.h"
#include "pdf/adp/content/Operator_f_star.h"
#include "pdf/adp/content/Operator_n.h"
#include "pdf/adp/content/Operator_s.h"
#include "pdf/adp/content/Operator_Undocumented.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/ContentReader.h"
#include "pdf/cos/Lexical.h"
#include "common/ErrorNames.h"
#include "common/ProgressMonitor.h"

#include <limits>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

namespace ReaderDetail {

// Operators read between two questions to the abort hook: the question may
// take a lock, an operator costs well under a microsecond.
constexpr uint32_t kOperatorsPerAbortCheck = 4096;

// Memory exhaustion is no fault of the content and is never papered over.
bool IsMemoryError(const KOB::Errors& errors) {
  if (errors.empty())
    return false;
  const std::string code = errors.back().GetCode();
  return code == "MUZ::ERR_NOT_ENOUGH_MEMORY" || code == "KOB::notEnoughMemory";
}

// The placement part of an operator that marks the page, found by its type
// code: a cast across the two bases costs a walk of the class hierarchy for
// every operator of the stream.
template <class T> DrawingOperator* Drawing(Operator& op) { return static_cast<T*>(&op); }

DrawingOperator* AsDrawing(Operator& op) {
  switch (op.GetType()) {
  case OP_S: return Drawing<Operator_S>(op);
  case OP_s: return Drawing<Operator_s>(op);
  case OP_f: return Drawing<Operator_f>(op);
  case OP_f_star: return Drawing<Operator_f_star>(op);
  case OP_B: return Drawing<Operator_B>(op);
  case OP_B_star: return Drawing<Operator_B_star>(op);
  case OP_b: return Drawing<Operator_b>(op);
  case OP_b_star: return Drawing<Operator_b_star>(op);
  case OP_n: return Drawing<Operator_n>(op);
  case OP_Do: return Drawing<Operator_Do>(op);
  case OP_BI_ID_EI: return Drawing<Operator_BI_ID_EI>(op);
  case OP_TJ: return Drawing<Operator_TJ>(op);
  default: return nullptr; // no other operator class has the placement base
  }
}

// Whether bytes the tokenizer reports are those of op: they end with its
// keyword, the keyword not being the tail of a longer token.
bool EndsWithKeyword(const std::string& bytes, const std::string& keyword) {
  if (keyword.empty() || bytes.size() < keyword.size() ||
      bytes.compare(bytes.size() - keyword.size(), keyword.size(), keyword) != 0)
    return false;
  if (bytes.size() == keyword.size())
    return true;
  const char before = bytes[bytes.size() - keyword.size() - 1];
  return COS::IsWhiteSpace(before) || COS::IsDelimiter(before);
}

} // namespace ReaderDetail

Reader::Reader(PDFVersion version, bool strict, Operators& target)
    : m_version(version), m_strict(strict), m_target(target) {}

Reader::~Reader() = default;

bool Reader::Consume(const COS::Content::Operator& op) {
  if (m_abort && ++m_sinceAsked >= ReaderDetail::kOperatorsPerAbortCheck) {
    m_sinceAsked = 0;
    if (m_abort->IsAborted())
      throw KOB::Errors(KOB::GetErrorName(KOB::aborted), __PRETTY_FUNCTION__, __LINE__);
  }
  std::vector<std::unique_ptr<Operator>>& made = m_made;
  made.clear();
  try {
    Operator::Create(op, m_version, m_strict, made);
  } catch (const KOB::Errors& errors) {
    if (m_strict || ReaderDetail::IsMemoryError(errors))
      throw;
    // A known keyword whose operands fail their checks: kept as it was read,
    // written back unchanged, skipped by whoever interprets the content.
    made.clear();
    std::unique_ptr<Operator_Undocumented> kept(new Operator_Undocumented(op, m_version, m_strict));
    // Written back from its tokens, the operator would come out spaced as
    // the writer spaces values, not as it stood.
    std::string bytes;
    if (m_source && m_source->GetCurrentBytes(bytes) && ReaderDetail::EndsWithKeyword(bytes, op.name))
      kept->SetSourceBytes(std::move(bytes));
    made.push_back(std::move(kept));
  }
  if (made.empty())
    MUZ_THROW(ERR_WRONG_PARAM);

  // All checks that can refuse op come first, so that an error appends
  // nothing of it and leaves the matrix state as it was.
  for (const std::unique_ptr<Operator>& typed : made) {
    if (!typed)
      MUZ_THROW(ERR_WRONG_PARAM);
    if (typed->GetType() == OP_Undocumented && m_strict && m_compatibilityDepth == 0)
      MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
  }

  bool answer = false;
  for (std::unique_ptr<Operator>& typed : made) {
    switch (typed->GetType()) {
    case OP_BX:
      // Saturates rather than wraps: a hostile stream of BX cannot turn the
      // depth negative.
      if (m_compatibilityDepth < std::numeric_limits<int32_t>::max())
        ++m_compatibilityDepth;
      break;
    case OP_EX:
      if (m_compatibilityDepth > 0)
        --m_compatibilityDepth;
      break;
    case OP_q: m_saved.push_back(m_current); break;
    case OP_Q:
      if (!m_saved.empty()) {
        m_current = m_saved.back();
        m_saved.pop_back();
      }
      break;
    case OP_cm: {
      const double* m = static_cast<const Operator_cm&>(*typed).matrix;
      m_current = ConcatenateMatrix(CTMatrix{{m[0], m[1], m[2], m[3], m[4], m[5]}}, m_current);
      break;
    }
    default: break;
    }
    if (DrawingOperator* drawing = ReaderDetail::AsDrawing(*typed))
      drawing->CTMCache = DecomposeMatrix(m_current);
    // The list takes the operator made here: a clone of it would be the
    // same operator, caches included, made once more and this one dropped.
    if (!IsKnownOperatorType(typed->GetType()))
      MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(typed->GetType()));
    m_target.push_back(typed.get());
    typed.release();
    answer = true;
  }
  made.clear();
  return answer;
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
