#include "pdf/adp/content/Reader.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/DrawingOperator.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/Operator_Undocumented.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/ContentReader.h"
#include "pdf/cos/Lexical.h"
#include "common/ErrorNames.h"
#include "common/ProgressMonitor.h"

#include <memory>
#include <string>
#include <vector>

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

bool Reader::Consume(const COS::Content::Operator& op) {
  if (m_abort && ++m_sinceAsked >= ReaderDetail::kOperatorsPerAbortCheck) {
    m_sinceAsked = 0;
    if (m_abort->IsAborted())
      throw KOB::Errors(KOB::GetErrorName(KOB::aborted), __PRETTY_FUNCTION__, __LINE__);
  }
  std::vector<std::unique_ptr<Operator>> made;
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
  bool answer = false;
  for (std::unique_ptr<Operator>& typed : made) {
    if (!typed)
      MUZ_THROW(ERR_WRONG_PARAM);
    switch (typed->GetType()) {
    case OP_BX:
      // Every BX also stays in the list, so memory runs out long before the
      // depth could outgrow its 32 bits.
      ++m_compatibilityDepth;
      break;
    case OP_EX:
      if (m_compatibilityDepth > 0)
        --m_compatibilityDepth;
      break;
    case OP_Undocumented:
      if (m_strict && m_compatibilityDepth == 0)
        MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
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
    if (DrawingOperator* drawing = dynamic_cast<DrawingOperator*>(typed.get()))
      drawing->CTMCache = DecomposeMatrix(m_current);
    if (m_target.Consume(*typed))
      answer = true;
  }
  return answer;
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
