#include "pdf/cos/ContentReader.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentConsumer.h"
#include "pdf/cos/ContentInlineImage.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"

#include <algorithm>
#include <string_view>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Content {

namespace ContentReaderDetail {

inline bool IsMarkerSpace(char c) { return IsInlineImageMarkerSpace(c); }

bool IsKeyword(const ObjectPtr& object, const char* text) {
  return object->type == Object::Type::Unset && object->text == text;
}

// Whether the bytes after an "EI" at e read as content: white space and
// printable text up to the next few dozen bytes (or the end). Image samples
// seldom run that long without a byte outside it.
bool ContentFollows(const IO::InputStream& stream, int64_t size, int64_t e) {
  const int64_t end = std::min(size, e + 2 + kInlineImageMarkerLookAhead);
  for (int64_t i = e + 2; i < end; ++i) {
    const unsigned char c = static_cast<unsigned char>(stream.GetChar(i));
    if (!IsMarkerSpace(static_cast<char>(c)) && (c < 0x20 || c > 0x7E))
      return false;
  }
  return true;
}

// Whether an "EI" at e, found in image data that starts at s and whose length
// is not known, ends the image.
bool IsEndMarker(const IO::InputStream& stream, int64_t size, int64_t s, int64_t e, InlineImageData kind) {
  if (e + 2 < size && !IsMarkerSpace(stream.GetChar(e + 2)))
    return false;
  // At e == s the byte before is the one skipped after "ID" (binary data) or
  // the D of "ID" (ASCII data).
  const bool spaceBefore = e > 0 && IsMarkerSpace(stream.GetChar(e - 1));
  // Binary data is followed by white space before EI; without it, the two
  // bytes end the image only when content follows them (a writer that put
  // the marker right after the last sample).
  if (kind == InlineImageData::Binary)
    return spaceBefore || ContentFollows(stream, size, e);
  if (kind != InlineImageData::ASCII85)
    return true;
  // ASCII85 data ends with "~>"; white space may follow it (the writer puts
  // one end-of-line byte there, an encoder may have put its own before).
  int64_t end = e;
  while (end > s && IsMarkerSpace(stream.GetChar(end - 1)))
    --end;
  if (end - s >= 2 && stream.GetChar(end - 2) == '~' && stream.GetChar(end - 1) == '>')
    return true;
  // Data whose end mark was left out: a marker after white space, with
  // content after it, ends it, unless an end mark still comes before the
  // next marker (then the decoder reads on through this one).
  if (!spaceBefore || !ContentFollows(stream, size, e))
    return false;
  const int64_t next = stream.FindString("EI", e + 2, size - 1, IO::InputStream::Forward);
  const int64_t mark = stream.FindString("~>", e + 2, (next < 0 ? size : next) - 1, IO::InputStream::Forward);
  return mark < 0;
}

// Whether an error of the parser is one of the bytes in front of it, which a
// lenient reading steps over (not memory, not an abort).
bool IsUnreadableBytes(const KOB::Errors& errors) {
  if (errors.empty())
    return false;
  const std::string code = errors.back().GetCode();
  // A string the content leaves open reads past its end: that is the bytes'
  // fault too (content holds no streams, the other source of this code).
  return code == "MUZ::ERR_PDF_SYNTAX" || code == "KOB::wrongFormat" || code == "MUZ::ERR_PDF_STREAM_CORRUPTED" ||
         code == "MUZ::ERR_WRONG_PARAM";
}

} // namespace ContentReaderDetail

Reader::Reader(IO::InputStream::ConstPtr stream, MUZ::PDFVersion version, bool strict)
    : m_stream(stream), m_reader(stream, nullptr, version, strict) {
  m_reader.SetDictionariesOnly();
}

void Reader::Enumerate(Consumer& consumer) {
  const int64_t size = m_stream->GetSize();
  if (size == 0)
    return;
  m_reader.SetStreamPos(0);
  // No "EI" starts at or after this offset (learnt from failed searches), so
  // that images whose declared size overshoots do not each rescan the rest.
  int64_t noMarkerFrom = size;
  Operator op;
  // Where the operator being read began: behind the last one delivered.
  int64_t operatorFrom = m_reader.GetStreamPos();
  for (;;) {
    m_currentFrom = operatorFrom;
    m_currentTo = -1;
    ObjectPtr object;
    const int64_t tokenFrom = m_reader.GetStreamPos();
    try {
      object = m_reader.TryRead(false, false);
    } catch (const KOB::Errors& errors) {
      if (!m_keepUnreadable || !ContentReaderDetail::IsUnreadableBytes(errors))
        throw;
      if (!DeliverUnreadable(consumer, op, tokenFrom, m_reader.GetStreamPos()))
        return;
      operatorFrom = m_reader.GetStreamPos();
      continue;
    }
    if (!object) {
      // Operands that no keyword follows are handed on under an empty name
      // rather than dropped: whoever writes the content back keeps them.
      if (!op.operands.empty())
        consumer.Consume(op);
      return;
    }
    if (object->type != Object::Type::Unset) {
      op.operands.push_back(std::move(object));
      continue;
    }
    op.name = std::move(object->text);
    if (std::string_view(op.name) != "BI") {
      m_currentTo = m_reader.GetStreamPos();
      const bool more = consumer.Consume(op);
      m_currentFrom = m_currentTo = -1;
      if (!more)
        return;
      operatorFrom = m_reader.GetStreamPos();
      op.Clear();
      continue;
    }
    op.name.clear();
    if (!op.operands.empty()) {
      // Operands before "BI" belong to no operator; keep them as above.
      if (!consumer.Consume(op))
        return;
      op.Clear();
    }
    bool more = false;
    try {
      more = ReadInlineImage(op, noMarkerFrom);
    } catch (const KOB::Errors& errors) {
      if (!m_keepUnreadable || !ContentReaderDetail::IsUnreadableBytes(errors))
        throw;
      // The image is kept from its "BI" on; without an "EI" that ends it
      // the rest of the content is image bytes as far as anyone can tell.
      op.Clear();
      const int64_t image = m_stream->FindString("BI", tokenFrom, size - 1, IO::InputStream::Forward);
      if (!DeliverUnreadable(consumer, op, image < 0 ? tokenFrom : image, size))
        return;
      operatorFrom = m_reader.GetStreamPos();
      continue;
    }
    if (!consumer.Consume(op) || !more)
      return;
    op.Clear();
    operatorFrom = m_reader.GetStreamPos();
  }
}

bool Reader::GetCurrentBytes(std::string& out) const {
  if (m_currentFrom < 0 || m_currentTo <= m_currentFrom)
    return false;
  const IO::InputStream& stream = *m_stream;
  int64_t from = m_currentFrom;
  int64_t to = m_currentTo;
  // A keyword may have been read together with the white space behind it.
  while (to > from && IsWhiteSpace(stream.GetChar(to - 1)))
    --to;
  while (from < to) {
    const char c = stream.GetChar(from);
    if (IsWhiteSpace(c)) {
      ++from;
    } else if (c == '%') {
      // A comment runs up to the end of its line.
      while (from < to && stream.GetChar(from) != '\n' && stream.GetChar(from) != '\r')
        ++from;
    } else {
      break;
    }
  }
  if (from >= to)
    return false;
  out.clear();
  stream.GetChars(from, static_cast<size_t>(to - from), out);
  return true;
}

bool Reader::DeliverUnreadable(Consumer& consumer, Operator& op, int64_t start, int64_t failedAt) {
  const IO::InputStream& stream = *m_stream;
  const int64_t size = stream.GetSize();
  while (start < size && IsWhiteSpace(stream.GetChar(start)))
    ++start;
  // Behind the point of failure, so that every stretch moves the reading on
  // and no byte is parsed more than twice.
  int64_t end = std::min(size, std::max(failedAt, start + 1));
  while (end < size && !IsWhiteSpace(stream.GetChar(end)))
    ++end;
  op.name.clear();
  if (end > start)
    stream.GetChars(start, static_cast<size_t>(end - start), op.name);
  ++m_unreadableKept;
  if (!consumer.Consume(op))
    return false;
  op.Clear();
  if (end >= size)
    return false;
  m_reader.SetStreamPos(end);
  return true;
}

bool Reader::ReadInlineImage(Operator& op, int64_t& noMarkerFrom) {
  using ContentReaderDetail::IsKeyword;
  using ContentReaderDetail::IsMarkerSpace;
  const IO::InputStream& stream = *m_stream;
  const int64_t size = stream.GetSize();
  const int64_t imageStart = m_reader.GetStreamPos();

  op.name = "BI ID EI";
  ObjectPtr image = std::make_shared<Object>();
  image->MakeDictionary();
  op.operands.push_back(image);

  // The dictionary runs up to the keyword "ID", which may also turn up where
  // a value is expected. The end of the input raises from the object parser.
  // afterMarker is where the two letters of that marker end.
  int64_t afterMarker = -1;
  for (;;) {
    const int64_t keyFrom = m_reader.GetStreamPos();
    ObjectPtr key = m_reader.Read(false, false);
    // A key written as the name /ID or the string (ID) ends the dictionary
    // as the keyword does.
    if (key->text == "ID" && (key->type == Object::Type::Unset || key->type == Object::Type::Name ||
                              key->type == Object::Type::String)) {
      afterMarker = m_reader.GetStreamPos();
      // A string's closing delimiter comes after its letters: the data starts
      // behind the letters themselves. A string that spells them otherwise
      // (hexadecimal, escapes) has no letters to find and ends at its end.
      if (key->type == Object::Type::String) {
        for (int64_t i = keyFrom; i + 1 < afterMarker; ++i) {
          if (stream.GetChar(i) == 'I' && stream.GetChar(i + 1) == 'D') {
            afterMarker = i + 2;
            break;
          }
        }
      }
      break;
    }
    ObjectPtr value = m_reader.Read(false, false);
    if (IsKeyword(value, "ID")) {
      afterMarker = m_reader.GetStreamPos();
      break;
    }
    if (key->type == Object::Type::Name && value->type != Object::Type::Null)
      image->dictionary.Set(key->text, std::move(value));
  }

  // A key given both in full and abbreviated keeps both entries, as written;
  // the full one holds wherever the image is read.
  const InlineImageData kind = ClassifyInlineImageData(image->dictionary);
  const int64_t expected = kind == InlineImageData::Binary ? InlineImageDataLength(image->dictionary) : -1;

  // The marker ends right after "ID". Binary data starts one byte
  // later, whatever that byte is: the single white-space byte the syntax
  // puts there; a CR LF there is one end of line, as everywhere else in the
  // file and as other readers take it: its LF is no sample. ASCII data
  // starts right after "ID": white space there is data its decoder skips.
  int64_t s = afterMarker;
  if (s < size && kind == InlineImageData::Binary) {
    if (stream.GetChar(s) == '\r' && s + 1 < size && stream.GetChar(s + 1) == '\n')
      ++s;
    ++s;
  }

  int64_t e = -1;
  if (expected >= 0 && expected <= size - s) {
    // With the length known, an "EI" inside the data is image bytes: the
    // first marker at or after the data's end ends the image.
    const int64_t q = s + expected;
    if (q < noMarkerFrom) {
      e = stream.FindString("EI", q, noMarkerFrom - 1, IO::InputStream::Forward);
      if (e < 0)
        noMarkerFrom = q;
    }
  }
  if (e < 0) {
    // Length unknown, or the data is shorter than its dictionary says (a
    // damaged file): the marker must be framed as the data's kind requires.
    for (int64_t from = s; from < noMarkerFrom;) {
      int64_t hit = stream.FindString("EI", from, noMarkerFrom - 1, IO::InputStream::Forward);
      if (hit < 0)
        break;
      if (ContentReaderDetail::IsEndMarker(stream, size, s, hit, kind)) {
        e = hit;
        break;
      }
      from = hit + 2;
    }
    if (e < 0)
      MUZ_THROW(ERR_PDF_STREAM_CORRUPTED, imageStart, L"inline image without \"EI\"");
  }

  // Binary data ends before the one white-space byte that precedes "EI";
  // any other white space is data. Data of known length is never cut below
  // it: a last sample that is a white-space byte right before the marker is
  // a sample. ASCII data keeps all white space up to the marker.
  int64_t dataEnd = e;
  if (kind == InlineImageData::Binary && e > s && IsMarkerSpace(stream.GetChar(e - 1)) &&
      !(expected > 0 && e - s == expected))
    dataEnd = e - 1;

  std::string data;
  if (dataEnd > s)
    stream.GetChars(s, static_cast<size_t>(dataEnd - s), data);
  op.operands.push_back(std::make_shared<Object>(std::move(data), false));

  if (e + 2 >= size)
    return false;
  m_reader.SetStreamPos(e + 2);
  return true;
}

} // namespace Content
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
