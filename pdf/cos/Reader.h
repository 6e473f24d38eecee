#pragma once
// Parser of PDF object syntax over a random-access byte stream: one complete
// object per call (scalar, string, name, reference, array, dictionary, or a
// stream with its raw data), leaving the position right after it. The file
// layer reads indirect objects, trailers and cross-reference data with it; the
// content-stream reader reads its operands with it.
#include "pdf/PDFVersion.h"
#include "pdf/cos/DataEndMemo.h"
#include "pdf/cos/Object.h"
#include "pdf/io/InputStream.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class Document;

// Arrays and dictionaries nest at most MaxNestingDepth levels (the object read
// is level 1); deeper input is "MUZ::ERR_PDF_SYNTAX", so hostile nesting cannot
// exhaust the stack.
class Reader {
public:
  // document resolves an indirect stream /Length and may be null. A null
  // stream is "MUZ::ERR_WRONG_PARAM".
  Reader(IO::InputStream::ConstPtr stream, const Document* document, MUZ::PDFVersion version, bool strict);
  virtual ~Reader();

  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // 0 <= position < stream size, else "MUZ::ERR_OUT_OF_RANGE".
  void SetStreamPos(int64_t position);
  // Offset of the next byte the parser will examine.
  int64_t GetStreamPos() const { return position; }

  // The next object; "MUZ::ERR_OBJECT_NOT_FOUND" when only white space and
  // comments remain. skeleton: strings come back empty and streams without
  // data (position right after "stream"). references: "n g R" at the top level
  // gives a Reference (inside arrays and as dictionary values always).
  ObjectPtr Read(bool skeleton, bool references);
  // The same, but an empty pointer when only white space and comments remain.
  // Syntax errors are raised as by Read.
  ObjectPtr TryRead(bool skeleton, bool references);

  // Remembers the searches for the end of stream data across readers of
  // the same stream; memo may be null (no memory across calls).
  void SetDataEndMemo(DataEndMemo* memo) { m_memo = memo; }
  // Content streams hold no stream objects (images in them are inline): a
  // dictionary followed by "stream" stays a dictionary, and "stream" is read
  // as the operator it is there. Otherwise writing such content back (with a
  // space after the keyword) would turn it into a stream when read again.
  void SetDictionariesOnly() { m_dictionariesOnly = true; }
  // The caller keeps the bytes as they are between calls (a content stream
  // read operator after operator): the bytes read ahead for one call serve
  // the next instead of being read again for every operand.
  void SetBytesFixed() { m_bytesFixed = true; }

private:
  ObjectPtr ReadRecursively(bool skeleton, bool references);
  ObjectPtr NameContext();
  ObjectPtr LiteralStringContext(bool skeleton);
  ObjectPtr HexStringContext(bool skeleton);
  ObjectPtr ArrayContext(bool skeleton);
  ObjectPtr DictonaryOrStreamContext(bool skeleton);
  void StreamContext(Object& object, bool skeleton);
  bool ReadGeneration(std::string& digits);

  // The token of regular bytes at start.
  ObjectPtr TokenContext(int64_t start, bool references);
  // An empty Unset object.
  ObjectPtr NewObject();
  ObjectPtr MakeKeyword(const char* text);
  bool TryReference(const std::string& token, ObjectPtr& result);
  int64_t DeclaredLength(const Object& object);
  // The first "endstream" or "endobj" at or after from, or -1: one forward
  // scan, bounded by the stream (and shortened by the memo).
  int64_t FindDataEnd(int64_t from, bool& endstream);
  bool IsKeywordAt(int64_t at, const char* keyword, size_t length);

  // Byte at position, or -1 at and past the end. Served from a window that is
  // refilled with one bulk read, so that single-byte parsing does not cost a
  // virtual stream call per byte.
  int Peek(int64_t at) {
    if (at >= m_windowStart && at < m_windowEnd)
      return static_cast<unsigned char>(m_window[at - m_windowStart]);
    return Refill(at);
  }
  int Refill(int64_t at);
  void BeginCall();

  IO::InputStream::ConstPtr stream;
  int64_t position;
  const Document* document;
  MUZ::PDFVersion version;
  bool strict;
  DataEndMemo* m_memo = nullptr;
  bool m_dictionariesOnly = false;
  bool m_bytesFixed = false;

  // Valid for one Read or TryRead: the stream is not changed while a call runs.
  int64_t m_size;
  unsigned m_depth;
  // Held in the reader itself: a reader lives for one object, and a heap
  // buffer per object was the largest cost of listing a long document.
  static constexpr size_t WindowSize = 4096;
  char m_window[WindowSize];
  int64_t m_windowStart;
  int64_t m_windowEnd;
  // The next refill's size: small first (most objects are a few hundred
  // bytes), growing while one object goes on.
  size_t m_windowNext;
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
