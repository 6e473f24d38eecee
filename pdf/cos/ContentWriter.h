#pragma once
// Serialises generic content operators into content-stream bytes: each
// operand in object syntax, then the keyword, every token followed by one
// blank. The reader reads the output back as the same operators.
#include "pdf/PDFVersion.h"
#include "pdf/cos/ContentConsumer.h"
#include "pdf/cos/Writer.h"
#include "pdf/io/Stream.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Content {

class Writer : public Consumer {
public:
  // Empties the stream first (stale bytes past the new content would
  // otherwise survive), then writes from offset 0. A null stream is
  // "MUZ::ERR_WRONG_PARAM".
  Writer(IO::Stream::Ptr stream, MUZ::PDFVersion version);
  virtual ~Writer() {}

  // Appends the operator's bytes; always answers true.
  bool Consume(const Operator& op) override;

private:
  void WriteInlineImage(const Operator& op);

  IO::Stream::Ptr m_stream;
  MUZ::PDFVersion m_version;
  COS::Writer m_writer;
};

} // namespace Content
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
