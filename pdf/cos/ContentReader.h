#pragma once
// Cuts the bytes of a decoded content stream into generic operators (keyword
// plus operands) and hands them one by one to a consumer. It does not know
// the operator set; inline images come out as one "BI ID EI" operator holding
// the image dictionary and the raw image bytes.
#include "pdf/PDFVersion.h"
#include "pdf/cos/ContentContainer.h"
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

  // From now on a token that does not parse (a stray ">", a bad hexadecimal
  // digit, an unterminated string, array or dictionary, an inline image
  // without "EI") does not end the reading: its bytes, up to the next white
  // space at or after the point where the parser gave up, are delivered as
  // one operator whose name is exactly those bytes, with the operands read
  // before it, and the reading goes on behind them. Such a name is no known
  // keyword, so drawing skips it, and writing it back gives the same bytes.
  void KeepUnreadable() { m_keepUnreadable = true; }
  // How many stretches were kept so since the reader was made.
  size_t UnreadableKept() const { return m_unreadableKept; }

  // While the consumer is handed an operator read from a keyword: the bytes
  // it stood in, from its first operand (its keyword when it has none) to
  // the end of its keyword, white space and comments before it left out.
  // False, out untouched, for an inline image, operands that no keyword
  // follows and an unreadable stretch, and outside a delivery. Nothing is
  // copied unless asked, so that well-formed operators cost nothing more.
  bool GetCurrentBytes(std::string& out) const;

private:
  // Reads the image dictionary and data after "BI" into op; false when the
  // image ended the stream.
  bool ReadInlineImage(Operator& op, int64_t& noMarkerFrom);
  // Delivers the bytes from start as an unreadable stretch (see
  // KeepUnreadable) and places the parser behind them; false when the
  // consumer said stop or the stretch ran to the end.
  bool DeliverUnreadable(Consumer& consumer, Operator& op, int64_t start, int64_t failedAt);

  IO::InputStream::ConstPtr m_stream;
  COS::Reader m_reader;
  bool m_keepUnreadable = false;
  size_t m_unreadableKept = 0;
  // The operator being delivered: from where the reading stood before it
  // (blanks ahead of it included) to the end of its keyword; -1 when none.
  int64_t m_currentFrom = -1;
  int64_t m_currentTo = -1;
};

} // namespace Content
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
