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
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class Document;
struct UnclosedMemo;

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
  // Remembers across readers of the same stream where arrays and
  // dictionaries that are never closed start; memo may be null.
  void SetUnclosedMemo(UnclosedMemo* memo) { m_unclosed = memo; }
  // Content streams hold no stream objects (images in them are inline): a
  // dictionary followed by "stream" stays a dictionary, and "stream" is read
  // as the operator it is there. Otherwise writing such content back (with a
  // space after the keyword) would turn it into a stream when read again.
  void SetDictionariesOnly() { m_dictionariesOnly = true; }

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
  // After a read that stopped at the nesting limit: follows the chain of
  // containers from there and, when it runs out of input, records every
  // container of it as unclosed.
  void RecordUnclosedChain(bool skeleton);
  // Notes what the container at start does with the failure on its way up.
  void NoteFailure(int64_t start, bool skeleton);
  // Raises the error of a container whose read meets the end of the input.
  [[noreturn]] void RaiseRanOut(int64_t start, const wchar_t* what);

  // Byte at position, or -1 at and past the end.
  int Peek(int64_t at) const {
    if (at < 0 || at >= m_size)
      return -1;
    return static_cast<unsigned char>(stream->GetChar(at));
  }
  void BeginCall();

  IO::InputStream::ConstPtr stream;
  int64_t position;
  const Document* document;
  MUZ::PDFVersion version;
  bool strict;
  DataEndMemo* m_memo = nullptr;
  UnclosedMemo* m_unclosed = nullptr;
  bool m_dictionariesOnly = false;

  // Valid for one Read or TryRead: the stream is not changed while a call runs.
  int64_t m_size;
  unsigned m_depth;
  // The failure on its way up is the end of the input inside a container
  // (m_ranOut), or the nesting limit, with the containers open around the one
  // that went too deep in m_tooDeepStack, innermost first.
  bool m_ranOut;
  bool m_tooDeep;
  std::vector<int64_t> m_tooDeepStack;
  bool m_followingChain = false;
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
