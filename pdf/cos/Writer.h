#pragma once
// Serialiser of PDF object syntax into a random-access byte stream at a
// running output position. Every value the library writes (indirect objects,
// trailers, object streams, content operands, form data) goes through it; a
// tracker is told where each value landed so that reserved bytes can be
// patched later in place.
#include "pdf/PDFVersion.h"
#include "pdf/cos/Object.h"
#include "pdf/io/Stream.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

// Objects nest at most MaxNestingDepth levels, as the parser accepts them;
// deeper or cyclic trees are refused ("MUZ::ERR_PDF_SYNTAX") instead of
// overflowing the stack.
class Writer {
public:
  // Told of every value after its bytes are written, in post-order: array
  // elements and dictionary values before their container, the object given to
  // Write last. Keys, a stream's /Length pair and the "null " of an empty
  // array slot are not reported. length counts the value's own bytes without
  // the blank that ends it (a stream ends with "endstream"). Owned by the
  // caller and never deleted through this interface.
  class Tracker {
  public:
    virtual void ObjectWritten(const Object& object, int64_t position, int64_t length) = 0;

  protected:
    ~Tracker() {}
  };

  // Appends: the position starts at the stream's current size. A null stream
  // is "MUZ::ERR_WRONG_PARAM".
  Writer(IO::Stream::Ptr stream, MUZ::PDFVersion version);
  virtual ~Writer();

  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // A negative position is "MUZ::ERR_OUT_OF_RANGE"; positions past the end are
  // accepted (the stream fills the gap when written). A position inside the
  // stream makes the next bytes overwrite what is there.
  void SetStreamPos(int64_t position);
  int64_t GetStreamPos() const { return m_position; }

  // Writes the object and advances the position; every value, and every
  // container bracket, ends with one blank. Bytes already written stay when a
  // later part fails.
  void Write(const Object& object, Tracker* tracker);

  // The worker behind Write: calls itself for nested values and converts no
  // foreign exception.
  void WriteRecursively(const Object& object, Tracker* tracker);

  // Writes bytes of the caller's own (keywords, inline-image data) at the
  // position and advances it, so that they interleave with serialised values.
  void WriteRaw(const std::string& bytes);

private:
  void WriteItems(const Dictionary& dictionary, Tracker* tracker, bool skipLength);
  void AppendName(std::string& out, const std::string& name) const;
  void Put(const std::string& bytes);
  void Put(const char* bytes, size_t count);

  IO::Stream::Ptr m_stream;
  int64_t m_position;
  MUZ::PDFVersion m_version;
  unsigned m_depth;
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
