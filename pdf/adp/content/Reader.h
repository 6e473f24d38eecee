#pragma once
// The typed end of the content reading pipeline: makes typed operators of
// plain ones, follows q, Q and cm to record the current transformation in
// every painting operator, and appends the operators to a list.
#include "pdf/PDFVersion.h"
#include "pdf/adp/content/MatrixDecomposition.h"
#include "pdf/cos/ContentConsumer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace KOB {
class ProgressMonitor;
} // namespace KOB
namespace MUZ {
namespace COS {
namespace Content {
class Reader;
} // namespace Content
} // namespace COS
namespace ADP {
namespace Content {

class Operator;
class Operators;

class Reader : public COS::Content::Consumer {
public:
  // One reader serves one content stream: the matrices it records are relative
  // to that stream's own starting space. target must outlive the reader.
  Reader(PDFVersion version, bool strict, Operators& target);

  // Appends the typed operators made of op. Leniently (strict off) an
  // operator whose operands fail its class's checks is kept as an
  // Operator_Undocumented, so that one bad operator never loses a page; with
  // strict on the factory's error passes, and an unknown keyword outside every
  // BX ... EX section is "MUZ::ERR_PDF_STREAM_CORRUPTED". Each typed
  // operator goes to the list as a copy; an error keeps the copies of the
  // operators of op that came before it.
  bool Consume(const COS::Content::Operator& op) override;

  // Asked every few thousand operators whether to stop: a page of millions of
  // operators then gives way within a moment of its drawing being abandoned.
  // When it answers yes, Consume raises "KOB::aborted" (before op is
  // appended); the caller drops what was appended so far. Null: never asked.
  void SetAbort(KOB::ProgressMonitor* abort) { m_abort = abort; }

  // The tokenizer whose operators reach this reader (through consumers that
  // hand them on unchanged): an operator kept because its operands failed
  // their checks then keeps the bytes it stood in, and is written back as
  // exactly those. Null: such operators are written back from their tokens.
  void SetSource(const COS::Content::Reader* source) { m_source = source; }

private:
  PDFVersion m_version;
  bool m_strict;
  int32_t m_compatibilityDepth = 0;
  CTMatrix m_current = IdentityCTMatrix();
  std::vector<CTMatrix> m_saved; // pushed by q at the back, taken by Q from the back
  Operators& m_target;
  KOB::ProgressMonitor* m_abort = nullptr;
  const COS::Content::Reader* m_source = nullptr;
  uint32_t m_sinceAsked = 0;
};

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
