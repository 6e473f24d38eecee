#pragma once
// A content consumer that undoes the filters of inline images, so that every
// consumer behind it sees raw samples and no filter keys. Every other operator
// is handed on as it came.
#include "pdf/PDFVersion.h"
#include "pdf/cos/ContentConsumer.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Content {

class Decoder : public Consumer {
public:
  // next must outlive the decoder. strict refuses Flate below PDF 1.2.
  Decoder(PDFVersion version, bool strict, Consumer& next) : m_version(version), m_strict(strict), m_next(next) {}

  // Hands op, or for an inline image with data and a filter a decoded copy of
  // it, to the next consumer and answers what it answers; op never changes.
  // Malformed operands: "MUZ::ERR_WRONG_PARAM"; filter and parameter lists of
  // different lengths, a filter that is no name or none an inline image may
  // hold: "MUZ::ERR_PDF_SYNTAX"; Flate below PDF 1.2 when strict:
  // "MUZ::ERR_PDF_OBJECT_DAMAGED". Filter errors pass unchanged.
  // Nothing reaches the next consumer when an error is raised.
  bool Consume(const Operator& op) override;

private:
  PDFVersion m_version;
  bool m_strict;
  Consumer& m_next;
};

} // namespace Content
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
