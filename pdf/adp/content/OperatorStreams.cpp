#include "pdf/adp/content/OperatorStreams.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/adp/content/Reader.h"
#include "pdf/adp/content/Writer.h"
#include "pdf/cos/Compression.h"
#include "pdf/cos/ContentContainer.h"
#include "pdf/cos/ContentDecoder.h"
#include "pdf/cos/ContentEncoder.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/ContentReader.h"
#include "pdf/cos/ContentWriter.h"

#include <string>
#include <string_view>
#include <utility>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {

namespace OperatorStreamsDetail {

// Keeps the one operator the decoder hands on.
class CaptureOne : public COS::Content::Consumer {
public:
  bool Consume(const COS::Content::Operator& op) override {
    captured = op;
    got = true;
    return true;
  }
  COS::Content::Operator captured;
  bool got = false;
};

// The inline-image decoder, made lenient: an image whose filters fail (a
// damaged or unsupported encoding) goes on as it was read, so the rest of
// the page still reads and the image is written back byte for byte (the
// encoder leaves an image that names its filters alone). The decoder works
// into a capture so that errors of the consumers behind it are never taken
// for decoding errors. Strict reading keeps the decoder's errors.
class LenientDecoder : public COS::Content::Consumer {
public:
  LenientDecoder(PDFVersion version, bool strict, COS::Content::Consumer& next)
      : m_version(version), m_strict(strict), m_next(next) {}

  bool Consume(const COS::Content::Operator& op) override {
    if (std::string_view(op.name) != "BI ID EI")
      return m_next.Consume(op);
    CaptureOne capture;
    try {
      COS::Content::Decoder decoder(m_version, m_strict, capture);
      decoder.Consume(op);
    } catch (const KOB::Errors& errors) {
      const std::string code = errors.empty() ? std::string() : errors.back().GetCode();
      if (m_strict || code == "MUZ::ERR_NOT_ENOUGH_MEMORY" || code == "KOB::notEnoughMemory")
        throw;
      return m_next.Consume(op);
    }
    return m_next.Consume(capture.got ? capture.captured : op);
  }

private:
  PDFVersion m_version;
  bool m_strict;
  COS::Content::Consumer& m_next;
};

// The inline-image encoder, made safe for what lenient reading let through:
// an image whose own description does not let the encoder choose (no width,
// an unknown colour space) is written with ASCIIHex instead, which needs
// nothing of the image and keeps every byte, so that a page that was read can
// always be saved. Errors of the consumers behind it pass untouched.
class LenientEncoder : public COS::Content::Consumer {
public:
  LenientEncoder(PDFVersion version, const COS::Compression& options, COS::Content::Consumer& next)
      : m_encoder(version, options, m_capture), m_next(next) {}

  bool Consume(const COS::Content::Operator& op) override {
    if (std::string_view(op.name) != "BI ID EI")
      return m_next.Consume(op);
    m_capture.got = false;
    try {
      m_encoder.Consume(op);
    } catch (const KOB::Errors& errors) {
      const std::string code = errors.empty() ? std::string() : errors.back().GetCode();
      if (code == "MUZ::ERR_NOT_ENOUGH_MEMORY" || code == "KOB::notEnoughMemory")
        throw;
      return m_next.Consume(Fallback(op));
    }
    const COS::Content::Operator& encoded = m_capture.got ? m_capture.captured : op;
    try {
      return m_next.Consume(encoded);
    } catch (const KOB::Errors& errors) {
      // The content writer refuses data that would not read back as written
      // (samples shorter than promised, a marker of its own inside) before
      // writing any of it; in hex the same bytes frame safely.
      if (errors.empty() || errors.back().GetCode() != "MUZ::ERR_INCONSISTENCY")
        throw;
      return m_next.Consume(Fallback(encoded));
    }
  }

private:
  COS::Content::Operator Fallback(const COS::Content::Operator& op) {
    COS::Content::Operator fallback(op);
    m_encoder.Encode(fallback, COS::Content::Encoder::FilterType::ASCIIHex, false, 0, 0, 0, std::string());
    return fallback;
  }

  CaptureOne m_capture; // before the encoder, which holds a reference to it
  COS::Content::Encoder m_encoder;
  COS::Content::Consumer& m_next;
};

} // namespace OperatorStreamsDetail

void ReadOperators(IO::InputStream::ConstPtr stream, PDFVersion version, bool strict, Operators& target,
                   KOB::ProgressMonitor* abort) {
  if (!stream)
    MUZ_THROW(ERR_WRONG_PARAM);
  COS::Content::Reader tokenizer(stream, version, strict);
  ReadOperators(tokenizer, true, version, strict, target, abort);
}

void ReadOperators(COS::Content::Container& source, bool decodeInlineImages, PDFVersion version, bool strict,
                   Operators& target, KOB::ProgressMonitor* abort) {
  Reader reader(version, strict, target);
  reader.SetAbort(abort);
  // The decoder hands every operator but an inline image on as it came, so
  // the tokenizer's bytes are those of what the reader is given.
  reader.SetSource(dynamic_cast<const COS::Content::Reader*>(&source));
  if (!decodeInlineImages) {
    source.Enumerate(reader);
    return;
  }
  OperatorStreamsDetail::LenientDecoder decoder(version, strict, reader);
  source.Enumerate(decoder);
}

void WriteOperators(Container& source, PDFVersion version, const COS::Compression& options, IO::Stream::Ptr output) {
  if (!output)
    MUZ_THROW(ERR_WRONG_PARAM);
  COS::Content::Writer writer(output, version);
  WriteOperators(source, true, version, options, writer);
}

void WriteOperators(Container& source, bool encodeInlineImages, PDFVersion version, const COS::Compression& options,
                    COS::Content::Consumer& sink) {
  if (!encodeInlineImages) {
    Writer typed(sink);
    source.Enumerate(typed);
    return;
  }
  OperatorStreamsDetail::LenientEncoder encoder(version, options, sink);
  Writer typed(encoder);
  source.Enumerate(typed);
}

} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
