#include "pdf/cos/Reader.h"

#include "common/Raise.h"
#include "pdf/Raise.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/UnclosedMemo.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace ReaderDetail {

// Counts one level of array or dictionary nesting for as long as it lives.
class DepthGuard {
public:
  DepthGuard(unsigned& depth, int64_t offset) : m_depth(depth) {
    if (m_depth >= MaxNestingDepth)
      MUZ_THROW(ERR_PDF_SYNTAX, offset, L"nesting deeper than the limit", static_cast<unsigned>(MaxNestingDepth));
    ++m_depth;
  }
  ~DepthGuard() { --m_depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

private:
  unsigned& m_depth;
};

inline bool IsWhite(int c) { return c >= 0 && IsWhiteSpace(static_cast<char>(c)); }
inline bool IsDelim(int c) { return c >= 0 && IsDelimiter(static_cast<char>(c)); }
inline bool IsRegularByte(int c) { return c >= 0 && IsRegular(static_cast<char>(c)); }
inline bool IsDigitByte(int c) { return c >= '0' && c <= '9'; }
inline int HexValue(int c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

bool IsKeyword(const ObjectPtr& object, const char* text) {
  return object && object->type == Object::Type::Unset && object->text == text;
}

// Raises the exception being handled as the library's error of what it
// means: memory exhaustion, or an unknown failure with its text.
[[noreturn]] void RaiseAsLibraryError(int64_t position) {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY, position);
  } catch (const std::exception& e) {
    MUZ_THROW(ERR_UNKNOWN, position, e.what());
  } catch (...) {
    MUZ_THROW(ERR_UNKNOWN, position);
  }
}

// The memo for reads made as these, or null; a memo made over another
// stream, stream size or mode is forgotten first.
UnclosedMemo* CurrentMemo(UnclosedMemo* memo, const IO::InputStream::ConstPtr& stream, int64_t size, bool strict,
                          bool dictionariesOnly) {
  if (!memo)
    return nullptr;
  if (memo->size != size || memo->strict != strict || memo->dictionariesOnly != dictionariesOnly ||
      memo->stream.lock() != stream) {
    *memo = UnclosedMemo();
    memo->stream = stream;
    memo->size = size;
    memo->strict = strict;
    memo->dictionariesOnly = dictionariesOnly;
  }
  return memo;
}

// The offsets of unclosed containers that memo holds for reads made as these.
std::unordered_set<int64_t>* UnclosedOffsets(UnclosedMemo* memo, const IO::InputStream::ConstPtr& stream,
                                             int64_t size, bool strict, bool dictionariesOnly, bool skeleton) {
  memo = CurrentMemo(memo, stream, size, strict, dictionariesOnly);
  if (!memo)
    return nullptr;
  return skeleton ? &memo->skeleton : &memo->full;
}

} // namespace ReaderDetail

Reader::Reader(IO::InputStream::ConstPtr stream_, const Document* document_, MUZ::PDFVersion version_, bool strict_)
    : stream(std::move(stream_)), position(0), document(document_), version(version_), strict(strict_), m_size(0),
      m_depth(0), m_ranOut(false), m_tooDeep(false) {
  if (!stream)
    MUZ_THROW(ERR_WRONG_PARAM, L"no stream");
}

Reader::~Reader() {}

ObjectPtr Reader::NewObject() { return std::make_shared<Object>(); }

ObjectPtr Reader::MakeKeyword(const char* text) {
  ObjectPtr keyword = NewObject();
  keyword->text = text;
  return keyword;
}

void Reader::SetStreamPos(int64_t at) {
  int64_t size = stream->GetSize();
  if (at < 0 || at >= size)
    MUZ_THROW(ERR_OUT_OF_RANGE, at, size);
  position = at;
}

void Reader::BeginCall() {
  m_size = stream->GetSize();
  m_depth = 0;
  m_ranOut = false;
  m_tooDeep = false;
  m_tooDeepStack.clear();
}

void Reader::NoteFailure(int64_t start, bool skeleton) {
  if (!m_unclosed)
    return;
  if (m_ranOut)
    ReaderDetail::UnclosedOffsets(m_unclosed, stream, m_size, strict, m_dictionariesOnly, skeleton)->insert(start);
  else if (m_tooDeep)
    m_tooDeepStack.push_back(start);
}

// A chain of unclosed containers, each holding the next, stops every read at
// the nesting limit, not at the end of the input, so the reads that start at
// its links would each walk the next 512 links again. Whether the containers
// are ever closed is decided by the innermost one still open where the read
// stopped: read on its own, it either runs out of input (and so does every
// container around it, at any depth), closes (nothing is known), or stops at
// the limit in turn, further on, and the chain is followed from the innermost
// container open there. Each stretch is read about once, one link after
// another, never by a recursion as deep as the chain.
void Reader::RecordUnclosedChain(bool skeleton) {
  std::vector<int64_t> open = std::move(m_tooDeepStack);
  size_t innermost = 0;
  for (;;) {
    Reader link(stream, document, version, strict);
    link.m_memo = m_memo;
    link.m_unclosed = m_unclosed;
    link.m_dictionariesOnly = m_dictionariesOnly;
    link.m_followingChain = true;
    link.position = open[innermost];
    try {
      link.TryRead(skeleton, true);
      return; // it closes
    } catch (const KOB::Errors&) {
      if (link.m_ranOut)
        break;
      if (!link.m_tooDeep || link.m_tooDeepStack.empty())
        return;
      innermost = open.size();
      open.insert(open.end(), link.m_tooDeepStack.begin(), link.m_tooDeepStack.end());
    }
  }
  ReaderDetail::UnclosedOffsets(m_unclosed, stream, m_size, strict, m_dictionariesOnly, skeleton)
      ->insert(open.begin(), open.end());
}

void Reader::RaiseRanOut(int64_t start, const wchar_t* what) {
  // Where a read without the memo would have stopped.
  position = m_size;
  m_ranOut = true;
  MUZ_THROW(ERR_PDF_SYNTAX, start, what);
}

ObjectPtr Reader::Read(bool skeleton, bool references) {
  ObjectPtr object = TryRead(skeleton, references);
  if (!object)
    MUZ_THROW(ERR_OBJECT_NOT_FOUND, position);
  return object;
}

ObjectPtr Reader::TryRead(bool skeleton, bool references) {
  try {
    BeginCall();
    try {
      return ReadRecursively(skeleton, references);
    } catch (const KOB::Errors&) {
      if (m_tooDeep && m_unclosed && !m_followingChain && !m_tooDeepStack.empty())
        RecordUnclosedChain(skeleton);
      throw;
    }
  } catch (const KOB::Errors&) {
    throw;
  } catch (...) {
    ReaderDetail::RaiseAsLibraryError(position);
  }
}

ObjectPtr Reader::ReadRecursively(bool skeleton, bool references) {
  for (;;) {
    int c = Peek(position);
    if (c < 0)
      return ObjectPtr();
    int64_t start = position++;
    if (ReaderDetail::IsWhite(c))
      continue;
    switch (c) {
    case '%': {
      // A comment runs up to and including the next end of line.
      UnclosedMemo* memo = ReaderDetail::CurrentMemo(m_unclosed, stream, m_size, strict, m_dictionariesOnly);
      const int64_t openFrom = memo ? memo->commentOpenFrom : -1;
      for (;;) {
        int d = Peek(position);
        if (d < 0 || (openFrom >= 0 && position >= openFrom)) {
          if (memo && (openFrom < 0 || start + 1 < openFrom))
            memo->commentOpenFrom = start + 1;
          position = m_size;
          return ObjectPtr();
        }
        ++position;
        if (d == '\r' || d == '\n')
          break;
      }
      continue;
    }
    case '/': return NameContext();
    case '(': return LiteralStringContext(skeleton);
    case '[': return ArrayContext(skeleton);
    case '<': {
      int d = Peek(position);
      if (d == '<') {
        ++position;
        return DictonaryOrStreamContext(skeleton);
      }
      if (d < 0)
        MUZ_THROW(ERR_WRONG_PARAM, start, L"input ends after \"<\"");
      return HexStringContext(skeleton);
    }
    case '>':
      if (Peek(position) < 0)
        MUZ_THROW(ERR_WRONG_PARAM, start, L"input ends after \">\"");
      if (Peek(position) == '>') {
        ++position;
        return MakeKeyword(">>");
      }
      MUZ_THROW(ERR_PDF_SYNTAX, start, L"\">\" without a second \">\"");
    case ']': return MakeKeyword("]");
    case ')':
    case '{':
    case '}':
      // Stray delimiters carry nothing; skipping them reads the rest as intended.
      continue;
    default: return TokenContext(start, references);
    }
  }
}

ObjectPtr Reader::TokenContext(int64_t start, bool references) {
  while (ReaderDetail::IsRegularByte(Peek(position)))
    ++position;
  const size_t length = static_cast<size_t>(position - start);
  std::string token(length, '\0');
  for (int64_t i = start; i < position; ++i)
    token[static_cast<size_t>(i - start)] = static_cast<char>(Peek(i));

  if (references && ReaderDetail::IsWhite(Peek(position)) && IsUnsignedIntegerText(token)) {
    ObjectPtr reference;
    if (TryReference(token, reference))
      return reference;
  }

  Object::Type type = Object::Type::Unset;
  if (IsNumberText(token))
    type = Object::Type::Number;
  else if (IsBooleanText(token))
    type = Object::Type::Boolean;
  else if (token == "null")
    type = Object::Type::Null;
  ObjectPtr object = NewObject();
  object->type = type;
  if (type != Object::Type::Null)
    object->text = std::move(token);
  return object;
}

bool Reader::ReadGeneration(std::string& digits) {
  digits.clear();
  while (ReaderDetail::IsWhite(Peek(position)))
    ++position;
  while (ReaderDetail::IsDigitByte(Peek(position))) {
    digits.push_back(static_cast<char>(Peek(position)));
    ++position;
  }
  if (digits.empty())
    return false;
  int next = Peek(position);
  return ReaderDetail::IsWhite(next) || ReaderDetail::IsDelim(next);
}

bool Reader::TryReference(const std::string& token, ObjectPtr& result) {
  const int64_t remembered = position;
  std::string generation;
  bool found = ReadGeneration(generation) && ReaderDetail::IsWhite(Peek(position));
  if (found) {
    while (ReaderDetail::IsWhite(Peek(position)))
      ++position;
    found = Peek(position) == 'R';
    if (found) {
      int after = Peek(position + 1);
      found = ReaderDetail::IsWhite(after) || ReaderDetail::IsDelim(after);
    }
  }
  if (!found) {
    position = remembered;
    return false;
  }
  // Both numbers are unsigned digit runs. A value that does not fit its field
  // is refused rather than wrapped: a wrapped number would name another object.
  uint64_t number = 0;
  for (char digit : token) {
    unsigned d = static_cast<unsigned>(digit - '0');
    if (number > (std::numeric_limits<uint64_t>::max() - d) / 10)
      MUZ_THROW(ERR_PDF_SYNTAX, remembered - static_cast<int64_t>(token.size()), L"object number too large", token);
    number = number * 10 + d;
  }
  uint32_t gen = 0;
  for (char digit : generation) {
    gen = gen * 10 + static_cast<unsigned>(digit - '0');
    if (gen > 0xFFFF)
      MUZ_THROW(ERR_PDF_SYNTAX, remembered, L"generation number too large", generation);
  }
  ++position; // past "R"
  result = std::make_shared<Object>(ObjID(number, static_cast<uint16_t>(gen)));
  return true;
}

ObjectPtr Reader::NameContext() {
  const int64_t start = position - 1;
  const bool escapes = version >= MUZ::PDF_1_2;
  std::string name;
  name.reserve(20);
  for (;;) {
    int c = Peek(position);
    if (!ReaderDetail::IsRegularByte(c))
      break;
    if (c == '#' && escapes) {
      int high = ReaderDetail::HexValue(Peek(position + 1));
      int low = high < 0 ? -1 : ReaderDetail::HexValue(Peek(position + 2));
      if (high >= 0 && low >= 0 && (high | low) != 0) {
        name.push_back(static_cast<char>(high * 16 + low));
        position += 3;
        continue;
      }
      if (strict)
        MUZ_THROW(ERR_PDF_SYNTAX, position, L"malformed escape in name", start);
      // Lenient: the "#" is an ordinary character and what follows is read again.
    }
    name.push_back(static_cast<char>(c));
    ++position;
  }
  ObjectPtr object = NewObject();
  object->type = Object::Type::Name;
  object->text = std::move(name);
  return object;
}

ObjectPtr Reader::LiteralStringContext(bool skeleton) {
  const int64_t start = position - 1;
  UnclosedMemo* memo = ReaderDetail::CurrentMemo(m_unclosed, stream, m_size, strict, m_dictionariesOnly);
  // With a memo: the "(" inside this string not closed yet, outermost first.
  std::vector<int64_t> open;
  auto ranOut = [&]() {
    if (memo) {
      memo->strings.insert(start);
      memo->strings.insert(open.begin(), open.end());
    }
    position = m_size;
    MUZ_THROW(ERR_WRONG_PARAM, start, L"unterminated literal string");
  };
  if (memo && memo->strings.count(start))
    ranOut();
  std::string bytes;
  // Collected in a block of the stack and handed to the string a block at a
  // time, not grown byte by byte.
  char block[32768];
  size_t held = 0;
  auto store = [&](int byte) {
    if (skeleton)
      return;
    block[held++] = static_cast<char>(byte);
    if (held == sizeof block) {
      bytes.append(block, held);
      held = 0;
    }
  };
  auto next = [&]() -> int {
    int c = Peek(position);
    if (c < 0)
      ranOut();
    ++position;
    return c;
  };
  unsigned depth = 1;
  for (;;) {
    int c = next();
    switch (c) {
    case '(':
      if (memo) {
        if (memo->strings.count(position - 1))
          ranOut();
        open.push_back(position - 1);
      }
      ++depth;
      store(c);
      break;
    case ')':
      if (memo && !open.empty() && depth > 1)
        open.pop_back();
      if (--depth == 0) {
        bytes.append(block, held);
        ObjectPtr object = NewObject();
        object->type = Object::Type::String;
        object->text = std::move(bytes);
        return object;
      }
      store(c);
      break;
    case '\r':
      if (Peek(position) == '\n')
        ++position;
      store('\n');
      break;
    case '\\': {
      int e = next();
      switch (e) {
      case 'n': store('\n'); break;
      case 'r': store('\r'); break;
      case 't': store('\t'); break;
      case 'b': store('\b'); break;
      case 'f': store('\f'); break;
      case '\r':
        // Line continuation: the end of line is consumed, nothing stored.
        if (Peek(position) == '\n')
          ++position;
        break;
      case '\n': break;
      default:
        if (e >= '0' && e <= '7') {
          unsigned value = static_cast<unsigned>(e - '0');
          for (int i = 0; i < 2; ++i) {
            int d = Peek(position);
            if (d < '0' || d > '7')
              break;
            value = value * 8 + static_cast<unsigned>(d - '0');
            ++position;
          }
          store(static_cast<int>(value & 0xFF));
        } else {
          // "(", ")", "\" and any byte without a meaning stand for themselves.
          store(e);
        }
      }
      break;
    }
    default: store(c);
    }
  }
}

ObjectPtr Reader::HexStringContext(bool skeleton) {
  const int64_t start = position - 1;
  std::string bytes;
  // Read as a skeleton, any ">" ends the string; whether it is never closed
  // depends on nothing else.
  UnclosedMemo* memo =
      skeleton ? ReaderDetail::CurrentMemo(m_unclosed, stream, m_size, strict, m_dictionariesOnly) : nullptr;
  const int64_t openFrom = memo ? memo->hexOpenFrom : -1;
  auto nextNonWhite = [&]() -> int {
    for (;;) {
      int c = Peek(position);
      if (c < 0 || (openFrom >= 0 && position >= openFrom)) {
        if (memo && (openFrom < 0 || start + 1 < openFrom))
          memo->hexOpenFrom = start + 1;
        position = m_size;
        MUZ_THROW(ERR_WRONG_PARAM, start, L"unterminated hexadecimal string");
      }
      ++position;
      if (!ReaderDetail::IsWhite(c))
        return c;
    }
  };
  for (;;) {
    int first = nextNonWhite();
    if (first == '>')
      break;
    int second = nextNonWhite();
    bool last = second == '>';
    if (!skeleton) {
      int high = ReaderDetail::HexValue(first);
      int low = last ? 0 : ReaderDetail::HexValue(second);
      if (high < 0 || low < 0)
        KOB_THROW(KOB::wrongFormat, position - 1, L"not a hexadecimal digit in a string", start);
      bytes.push_back(static_cast<char>(high * 16 + low));
    }
    if (last)
      break;
  }
  ObjectPtr object = NewObject();
  object->type = Object::Type::String;
  object->text = std::move(bytes);
  return object;
}

ObjectPtr Reader::ArrayContext(bool skeleton) {
  const int64_t start = position - 1;
  if (m_depth >= MaxNestingDepth)
    m_tooDeep = true;
  ReaderDetail::DepthGuard guard(m_depth, start);
  std::unordered_set<int64_t>* unclosed =
      ReaderDetail::UnclosedOffsets(m_unclosed, stream, m_size, strict, m_dictionariesOnly, skeleton);
  if (unclosed && unclosed->count(start))
    RaiseRanOut(start, L"input ends inside an array");
  ObjectPtr array = NewObject();
  array->MakeArray();
  try {
    for (;;) {
      ObjectPtr element = ReadRecursively(skeleton, true);
      if (!element)
        RaiseRanOut(start, L"input ends inside an array");
      if (ReaderDetail::IsKeyword(element, "]"))
        return array;
      array->array.PushBack(std::move(element));
    }
  } catch (const KOB::Errors&) {
    NoteFailure(start, skeleton);
    throw;
  }
}

ObjectPtr Reader::DictonaryOrStreamContext(bool skeleton) {
  const int64_t start = position - 2;
  if (m_depth >= MaxNestingDepth)
    m_tooDeep = true;
  ReaderDetail::DepthGuard guard(m_depth, start);
  std::unordered_set<int64_t>* unclosed =
      ReaderDetail::UnclosedOffsets(m_unclosed, stream, m_size, strict, m_dictionariesOnly, skeleton);
  if (unclosed && unclosed->count(start))
    RaiseRanOut(start, L"input ends inside a dictionary");
  ObjectPtr dictionary = NewObject();
  dictionary->MakeDictionary();
  try {
    for (;;) {
      ObjectPtr key = ReadRecursively(skeleton, false);
      if (!key)
        RaiseRanOut(start, L"input ends inside a dictionary");
      if (ReaderDetail::IsKeyword(key, ">>"))
        break;
      if (ReaderDetail::IsKeyword(key, "def"))
        continue; // the PostScript layout "/Key value def"
      ObjectPtr value = ReadRecursively(skeleton, key->type == Object::Type::Name);
      if (!value)
        RaiseRanOut(start, L"input ends after a dictionary key");
      if (key->type != Object::Type::Name)
        continue; // a non-name key is dropped together with the object after it
      if (value->type != Object::Type::Null)
        dictionary->dictionary.Set(key->text, std::move(value));
    }
  } catch (const KOB::Errors&) {
    NoteFailure(start, skeleton);
    throw;
  }

  // "stream" after the dictionary (white space between) makes it a stream. The
  // keyword needs a white-space byte after it that is not the last of the input.
  if (m_dictionariesOnly)
    return dictionary;
  int64_t p = position;
  while (ReaderDetail::IsWhite(Peek(p)))
    ++p;
  if (IsKeywordAt(p, "stream", 6) && ReaderDetail::IsWhite(Peek(p + 6)) && p + 7 < m_size) {
    position = p + 6;
    StreamContext(*dictionary, skeleton);
  }
  return dictionary;
}

bool Reader::IsKeywordAt(int64_t at, const char* keyword, size_t length) {
  if (at < 0 || at + static_cast<int64_t>(length) > m_size)
    return false;
  for (size_t i = 0; i < length; ++i)
    if (Peek(at + static_cast<int64_t>(i)) != static_cast<unsigned char>(keyword[i]))
      return false;
  return true;
}

int64_t Reader::DeclaredLength(const Object& object) {
  ConstObjectPtr length = object.dictionary.Get("Length");
  if (!length)
    MUZ_THROW(ERR_PDF_STRUCTURE, position, L"stream without /Length");
  if (length->type == Object::Type::Reference) {
    if (!document)
      MUZ_THROW(ERR_INCONSISTENCY, position, L"indirect /Length and no document", length->id.number);
    length = document->ReadIndirectObjectOrDefault(length->id);
    if (!length)
      MUZ_THROW(ERR_PDF_SYNTAX, position, L"indirect /Length not found");
  }
  if (length->type != Object::Type::Number)
    MUZ_THROW(ERR_PDF_SYNTAX, position, L"/Length is not a number");
  int64_t value = length->ToInt();
  // The declared length is a signed 32-bit number; what lies outside is
  // refused, not truncated to some other length.
  if (value < 0 || value > std::numeric_limits<int32_t>::max())
    MUZ_THROW(ERR_PDF_SYNTAX, position, L"/Length out of range", length->text);
  return value;
}

void Reader::StreamContext(Object& object, bool skeleton) {
  object.type = Object::Type::Stream;
  if (skeleton)
    return;

  int64_t declared = 0; // 0: undetermined, find the data by "endstream"
  if (strict) {
    declared = DeclaredLength(object);
  } else {
    try {
      declared = DeclaredLength(object);
    } catch (const KOB::Errors&) {
      declared = 0;
    }
  }

  const int64_t p = position;
  // The bytes of the end of line are taken from the stream itself, which
  // refuses a position past its end: input that ends there is cut short.
  auto byteAt = [this](int64_t at) { return static_cast<unsigned char>(stream->GetChar(at)); };
  const int b0 = byteAt(p);
  int64_t start = p;
  bool standard = false;
  if (b0 == '\n') {
    start = p + 1;
    standard = true;
  } else if (b0 == '\r' && byteAt(p + 1) == '\n') {
    start = p + 2;
    standard = true;
  } else if (b0 == ' ' && byteAt(p + 1) == '\r' && byteAt(p + 2) == '\n')
    start = p + 3;
  else if (b0 == ' ' && byteAt(p + 1) == '\n')
    start = p + 2;
  else if (b0 == '\r')
    start = p + 1;
  else if (b0 == ' ' && !strict) {
    // Some writers put several spaces before the end of line.
    int64_t q = p;
    while (Peek(q) == ' ' && q - p < 64)
      ++q;
    if (Peek(q) == '\r' && Peek(q + 1) == '\n')
      start = q + 2;
    else if (Peek(q) == '\n' || Peek(q) == '\r')
      start = q + 1;
  }
  if (!standard && strict)
    MUZ_THROW(ERR_PDF_SYNTAX, p, L"end of line after \"stream\" is not LF or CR LF");

  int64_t dataEnd = -1;
  int64_t after = -1;
  if (declared != 0) {
    if (start + declared + 9 <= m_size) {
      int64_t q = start + declared;
      for (int i = 0; i < 2 && (Peek(q) == '\r' || Peek(q) == '\n'); ++i)
        ++q;
      // The bound leaves out the end-of-line bytes skipped: a comparison
      // that reaches past the input fails there, as the stream refuses it.
      bool found = true;
      for (int64_t i = 0; found && i < 9; ++i)
        found = byteAt(q + i) == static_cast<unsigned char>("endstream"[i]);
      if (found) {
        dataEnd = start + declared;
        after = q + 9;
      } else if (!strict && IsKeywordAt(q, "endobj", 6)) {
        // The length leads to the end of the object: only "endstream" is missing.
        dataEnd = start + declared;
        after = q;
      } else if (strict) {
        MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, q, L"\"endstream\" not after the declared length", declared);
      }
    } else if (strict) {
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED, start, L"declared length runs past the input", declared);
    }
  }
  if (dataEnd < 0) {
    // The data runs to the next "endstream"; a stream whose object ends
    // ("endobj") before any "endstream" runs up to that.
    bool endstream = false;
    const int64_t hit = FindDataEnd(start, endstream);
    if (hit < 0)
      MUZ_THROW(ERR_PDF_STRUCTURE, start, L"no \"endstream\"");
    if (!endstream && strict)
      MUZ_THROW(ERR_PDF_STRUCTURE, start, L"\"endobj\" before \"endstream\"");
    dataEnd = hit;
    for (int i = 0; i < 2 && dataEnd > start && (Peek(dataEnd - 1) == '\r' || Peek(dataEnd - 1) == '\n'); ++i)
      --dataEnd;
    after = endstream ? hit + 9 : hit;
  }
  object.text.clear();
  if (dataEnd > start)
    stream->GetChars(start, static_cast<size_t>(dataEnd - start), object.text);
  position = after;
}

int64_t Reader::FindDataEnd(int64_t from, bool& endstream) {
  DataEndMemo fresh;
  DataEndMemo& memo = m_memo ? *m_memo : fresh;
  if (memo.size != m_size || memo.stream.lock() != stream) {
    memo = DataEndMemo();
    memo.size = m_size;
    memo.stream = stream;
  }
  if (memo.from >= 0 && from >= memo.from && from <= memo.hit) {
    endstream = memo.endstream;
    return memo.hit;
  }
  if (memo.noneFrom >= 0 && from >= memo.noneFrom)
    return -1;
  // The scan stops where an earlier one started (its answer holds from
  // there) or where the stretch without keywords begins.
  int64_t limit = m_size;
  bool limitIsMemo = false;
  if (memo.from >= 0 && from < memo.from) {
    limit = memo.from;
    limitIsMemo = true;
  }
  if (memo.noneFrom >= 0 && memo.noneFrom < limit) {
    limit = memo.noneFrom;
    limitIsMemo = false;
  }
  if (from < limit) {
    // Whichever keyword comes first ends the data; the second search stops
    // where the first one hit, so the stretch is read at most twice.
    const int64_t stop = stream->FindString("endstream", from, limit - 1, IO::InputStream::Forward);
    const int64_t objEnd = stream->FindString("endobj", from, stop >= 0 ? stop : limit - 1, IO::InputStream::Forward);
    if (stop >= 0 || objEnd >= 0) {
      const bool isStream = objEnd < 0 || (stop >= 0 && stop < objEnd);
      endstream = isStream;
      memo.from = from;
      memo.hit = isStream ? stop : objEnd;
      memo.endstream = isStream;
      return memo.hit;
    }
  }
  if (limitIsMemo) {
    memo.from = from;
    endstream = memo.endstream;
    return memo.hit;
  }
  memo.noneFrom = from;
  return -1;
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
