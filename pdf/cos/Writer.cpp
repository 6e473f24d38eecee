/*
 * Turns an object tree into PDF syntax and puts it on a stream at a position the writer keeps for
 * itself. A top-level write recurses through arrays, dictionaries and streams, and all output
 * passes through one routine that moves the position on. Every value ends in exactly one space,
 * which separates it from the next token and is left out of the length given to the tracker.
 * Nothing is rolled back on an error: bytes already put stay in the stream, and the position stays
 * behind them.
 */
#include "pdf/cos/Writer.h"

#include "pdf/Raise.h"

#include <new>
#include <stdexcept>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace WriterDetail {

const char LowerHexDigits[] = "0123456789abcdef";

// Counts one level of container nesting for as long as it lives.
class DepthGuard {
public:
  // The limit is tested before the increment because a constructor that throws gets no destructor
  // call; the count therefore stays balanced. This is also what stops a cyclic object graph.
  explicit DepthGuard(unsigned& depth) : m_depth(depth) {
    if (m_depth >= MaxNestingDepth)
      MUZ_THROW(ERR_PDF_SYNTAX, L"object nested deeper than the limit (or cyclic)",
                static_cast<unsigned>(MaxNestingDepth));
    ++m_depth;
  }
  ~DepthGuard() { --m_depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

private:
  unsigned& m_depth;
};

void AppendLiteralString(std::string& out, const std::string& bytes) {
  // The extra 3 covers both parentheses and the space the caller adds; an eighth is allowed for
  // escapes, so 80 bytes reserve 93.
  out.reserve(out.size() + bytes.size() + bytes.size() / 8 + 3);
  out.push_back('(');
  for (char c : bytes) {
    // Parentheses are escaped even when balanced, so no matching is needed. A bare CR inside a
    // literal string would be read back as LF, hence its escape.
    switch (c) {
    case '\\': out += "\\\\"; break;
    case '(': out += "\\("; break;
    case ')': out += "\\)"; break;
    case '\r': out += "\\r"; break;
    case '\n': out += "\\n"; break;
    default: out.push_back(c);
    }
  }
  out.push_back(')');
}

} // namespace WriterDetail

Writer::Writer(IO::Stream::Ptr stream, MUZ::PDFVersion version)
    : m_stream(std::move(stream)), m_position(0), m_version(version), m_depth(0) {
  if (!m_stream)
    MUZ_THROW(ERR_WRONG_PARAM, L"no stream");
  // Output is appended to existing content unless SetStreamPos is called first.
  m_position = m_stream->GetSize();
}

Writer::~Writer() {}

void Writer::SetStreamPos(int64_t position) {
  if (position < 0)
    MUZ_THROW(ERR_OUT_OF_RANGE, position);
  m_position = position;
}

void Writer::Put(const char* bytes, size_t count) {
  if (count == 0)
    return;
  m_stream->PutChars(m_position, bytes, count);
  // Advanced only once the bytes are accepted, so after a failure the position reported is the
  // start of the refused chunk.
  m_position += static_cast<int64_t>(count);
}

void Writer::Put(const std::string& bytes) { Put(bytes.data(), bytes.size()); }

// Adds no separating space and tells no tracker; the caller supplies complete syntax.
void Writer::WriteRaw(const std::string& bytes) {
  try {
    Put(bytes);
  } catch (const KOB::Errors&) {
    throw;
  } catch (const std::bad_alloc&) {
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY, m_position);
  } catch (...) {
    MUZ_THROW(ERR_UNKNOWN, m_position);
  }
}

void Writer::Write(const Object& object, Tracker* tracker) {
  try {
    m_depth = 0;
    WriteRecursively(object, tracker);
  } catch (const KOB::Errors&) {
    throw;
  } catch (const std::bad_alloc&) {
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY, m_position);
  } catch (const std::exception& e) {
    MUZ_THROW(ERR_UNKNOWN, m_position, e.what());
  } catch (...) {
    MUZ_THROW(ERR_UNKNOWN, m_position);
  }
}

void Writer::AppendName(std::string& out, const std::string& name) const {
  // From PDF 1.2 on, white space and delimiters are written as "#xx"; before
  // that they cannot be written at all. "#" itself is escaped as well: the
  // parser decodes "#xx" in every name, so a name holding "#" written as it
  // stands would read back as another name.
  const bool escapes = m_version >= MUZ::PDF_1_2;
  out.reserve(out.size() + name.size() + 2);
  out.push_back('/');
  for (char c : name) {
    unsigned char b = static_cast<unsigned char>(c);
    // Tested ahead of the escaping, so NUL is refused for every version.
    if (b == 0)
      MUZ_THROW(ERR_PDF_SYNTAX, L"NUL byte in a name");
    const bool special = IsWhiteSpace(c) || IsDelimiter(c);
    if (special && !escapes)
      MUZ_THROW(ERR_PDF_SYNTAX, L"name needs an escape before PDF 1.2", name);
    if (special || (escapes && b == '#')) {
      out.push_back('#');
      // High digit first: a space (0x20) becomes "#20", so "A B" is written as "/A#20B ".
      out.push_back(WriterDetail::LowerHexDigits[b >> 4]);
      out.push_back(WriterDetail::LowerHexDigits[b & 15]);
    } else {
      out.push_back(c);
    }
  }
  out.push_back(' ');
}

void Writer::WriteItems(const Dictionary& dictionary, Tracker* tracker, bool skipLength) {
  std::string key;
  for (const DicItem& item : dictionary) {
    if (!item.value)
      MUZ_THROW(ERR_INCONSISTENCY, L"dictionary item without a value", item.key);
    // In PDF a null entry equals an absent one, so it can be dropped; arrays must write theirs to
    // keep the later elements in place.
    if (item.value->type == Object::Type::Null)
      continue;
    if (skipLength && item.key == "Length")
      continue;
    if (!IsValidName(item.key))
      MUZ_THROW(ERR_WRONG_PARAM, L"NUL byte in a dictionary key");
    // AppendName appends, so the reused buffer has to be emptied for each key.
    key.clear();
    AppendName(key, item.key);
    Put(key);
    WriteRecursively(*item.value, tracker);
  }
}

void Writer::WriteRecursively(const Object& object, Tracker* tracker) {
  const int32_t kind = static_cast<int32_t>(object.type);
  // The switch has no default: an unknown kind would write nothing and report a length of -1.
  if (kind < 0 || kind > 9)
    MUZ_THROW(ERR_INCONSISTENCY, std::to_string(kind));

  const int64_t start = m_position;
  std::string bytes;
  switch (object.type) {
  case Object::Type::Unset:
  case Object::Type::Boolean:
    bytes = object.text;
    bytes.push_back(' ');
    Put(bytes);
    break;
  case Object::Type::Number:
    // A number text that is not made of signs, points and digits (the text of
    // an infinity or NaN, an exponent) would not read back as a number.
    if (!IsNumberText(object.text))
      MUZ_THROW(ERR_PDF_SYNTAX, L"not a PDF number", object.text);
    bytes = object.text;
    bytes.push_back(' ');
    Put(bytes);
    break;
  case Object::Type::Reference:
    bytes = std::to_string(object.id.number);
    bytes.push_back(' ');
    bytes += std::to_string(object.id.generation);
    bytes += " R ";
    Put(bytes);
    break;
  case Object::Type::String:
    WriterDetail::AppendLiteralString(bytes, object.text);
    bytes.push_back(' ');
    Put(bytes);
    break;
  case Object::Type::Name:
    AppendName(bytes, object.text);
    Put(bytes);
    break;
  case Object::Type::Array: {
    WriterDetail::DepthGuard guard(m_depth);
    Put("[ ", 2);
    for (const ObjectPtr& element : object.array) {
      if (element)
        WriteRecursively(*element, tracker);
      else
        Put("null ", 5);
    }
    Put("] ", 2);
    break;
  }
  case Object::Type::Dictionary: {
    WriterDetail::DepthGuard guard(m_depth);
    Put("<< ", 3);
    WriteItems(object.dictionary, tracker, false);
    Put(">> ", 3);
    break;
  }
  case Object::Type::Stream: {
    WriterDetail::DepthGuard guard(m_depth);
    // The real byte count of the data as held always comes first; a stored
    // /Length (direct or a reference) is never trusted.
    bytes = "<< /Length ";
    bytes += std::to_string(object.text.size());
    bytes.push_back(' ');
    Put(bytes);
    WriteItems(object.dictionary, tracker, true);
    // The line feed ending this keyword line and the one before "endstream" are not counted in
    // /Length: data "abc" gives /Length 3.
    Put(">> stream\n", 10);
    Put(object.text);
    Put("\nendstream ", 11);
    break;
  }
  case Object::Type::Null: Put("null ", 5); break;
  }

  // Children report before their container. "12 0 R " written at 100 ends at 107 and is reported
  // as start 100, length 6.
  if (tracker)
    tracker->ObjectWritten(object, start, m_position - start - 1);
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
