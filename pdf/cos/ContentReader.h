#pragma once
// Cuts the bytes of a decoded content stream into generic operators (keyword
// plus operands) and hands them one by one to a consumer. It does not know
// the operator set; inline images come out as one "BI ID EI" operator holding
// the image dictionary and the raw image bytes.
#include "pdf/PDFVersion.h"
#include "pdf/cos/ContentContainer.h"
#include "pdf/cos/ObjectSpares.h"
#include "pdf/cos/Reader.h"
#include "pdf/io/InputStream.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Content {

class Operator;

class Reader : public Container {
public:
  // A null stream is "MUZ::ERR_WRONG_PARAM". strict only governs malformed
  // name escapes (handed to the object parser).
  Reader(IO::InputStream::ConstPtr stream, MUZ::PDFVersion version, bool strict);
  virtual ~Reader() {}

  // Reads the whole stream from offset 0 and delivers each operator until the
  // stream is exhausted or the consumer answers false. Operands that no
  // keyword follows (before "BI" or at the end of the stream) are delivered
  // as an operator with an empty name, so that no byte of the content is lost.
  void Enumerate(Consumer& consumer) override;

private:
  // Reads the image dictionary and data after "BI" into op; false when the
  // image ended the stream.
  bool ReadInlineImage(Operator& op, int64_t& noMarkerFrom);
  // Empties op for the next operator, its operands handed back to the
  // parser's spares.
  void Recycle(Operator& op);

  IO::InputStream::ConstPtr m_stream;
  ObjectSpares m_spares; // before the parser, which fills them again
  COS::Reader m_reader;
};

} // namespace Content
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
