// Rebuilding the cross-reference table of a file whose own cannot be used: a
// scan of the whole file for object headers, the trailer values taken from
// the trailers and cross-reference stream dictionaries found, the objects of
// the object streams found, and the catalog looked for by its /Type when no
// trailer names a usable one.
//
// The work is kept linear in the file size, whatever the file holds: every
// byte is scanned once, each object is parsed at most once inside a window
// that ends where the next object header starts, and every forward search
// for a keyword continues from where the last one ended.
#include "pdf/cos/Document.h"

#include "common/ErrorNames.h"
#include "common/ProgressReporter.h"
#include "pdf/Raise.h"
#include "pdf/cos/Lexical.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/Reader.h"
#include "pdf/io/ConstStringBuffer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace DocumentRepairDetail {

// Bytes read from the file per step of the header scan.
constexpr size_t kScanBlock = size_t(1) << 20;
// An object's value is first parsed within this many bytes (or up to the next
// header, when that comes first): dictionaries that describe streams, object
// streams, catalogs and trailers are far smaller.
constexpr int64_t kFirstWindow = int64_t(64) << 10;
// A value that did not parse up to the next header (a string holding header
// text, say) is parsed once more within this many bytes, as long as the extra
// bytes parsed this way stay within the file's size again.
constexpr int64_t kRetryWindow = int64_t(1) << 20;
// Trailers and cross-reference stream dictionaries taken into account, newest
// first; a file has one per revision. Of "trailer" texts that do not stand
// before a dictionary, this many are looked at before the search gives up.
constexpr size_t kMaxTrailers = 64;
constexpr size_t kMaxTrailerTexts = 1024;
// Object numbers have at most 10 digits, generations at most 5.
constexpr int kMaxNumberDigits = 10;
constexpr int kMaxGenerationDigits = 5;

bool IsCancellation(const KOB::Errors& errors) {
  for (const KOB::Error& e : errors)
    if (e.GetCode() == KOB::GetErrorName(KOB::aborted))
      return true;
  return false;
}

bool IsNameValue(const ConstObjectPtr& value, const char* name) {
  return value && value->type == Object::Type::Name && value->text == name;
}

// Bytes of the file by absolute offset: the block the scan works through,
// and a second window for the bytes around it that the header walk reads
// (backwards, so the window is loaded to end at the byte asked for).
class ByteSource {
public:
  explicit ByteSource(const IO::InputStream& stream) : m_stream(stream), m_size(stream.GetSize()) {}

  int64_t Size() const { return m_size; }
  // Makes [start, start + count) (clipped to the file) the block.
  void Load(int64_t start, size_t count) { Fill(m_block, m_start, start, count); }
  const std::string& Block() const { return m_block; }
  // The byte at pos, or -1 outside the file.
  int At(int64_t pos) {
    if (pos < 0 || pos >= m_size)
      return -1;
    if (pos >= m_start && pos < m_start + static_cast<int64_t>(m_block.size()))
      return static_cast<unsigned char>(m_block[static_cast<size_t>(pos - m_start)]);
    if (pos < m_windowStart || pos >= m_windowStart + static_cast<int64_t>(m_window.size())) {
      const int64_t start = std::max<int64_t>(0, pos - kWindow + 1);
      Fill(m_window, m_windowStart, start, static_cast<size_t>(pos - start) + kWindow);
    }
    return static_cast<unsigned char>(m_window[static_cast<size_t>(pos - m_windowStart)]);
  }

private:
  static constexpr int64_t kWindow = 1 << 16;

  void Fill(std::string& bytes, int64_t& at, int64_t start, size_t count) {
    const int64_t end = std::min<int64_t>(m_size, start + static_cast<int64_t>(count));
    at = start;
    bytes.clear();
    if (end > start)
      m_stream.GetChars(start, static_cast<size_t>(end - start), bytes);
  }

  const IO::InputStream& m_stream;
  int64_t m_size;
  std::string m_block;
  int64_t m_start = 0;
  std::string m_window;
  int64_t m_windowStart = 0;
};

// Forward searches for one keyword from positions that only grow: a search
// whose answer still lies ahead is not repeated, so the searches of a whole
// scan read the file once.
class ForwardFinder {
public:
  ForwardFinder(const IO::InputStream& stream, const char* keyword) : m_stream(stream), m_keyword(keyword) {}
  int64_t From(int64_t from) {
    if (m_searched && from >= m_from && (m_hit < 0 || m_hit >= from))
      return m_hit;
    m_hit = m_stream.FindString(m_keyword, from, -1, IO::InputStream::Forward);
    m_from = from;
    m_searched = true;
    return m_hit;
  }

private:
  const IO::InputStream& m_stream;
  std::string m_keyword;
  bool m_searched = false;
  int64_t m_from = 0;
  int64_t m_hit = -1;
};

// One object header found by the scan.
struct Header {
  int64_t pos;        // first digit of the object number
  int64_t value;      // first byte after "obj"
  int64_t numbersEnd; // just after the generation's digits, where reading the two numbers stops
  ObjID id;
};

// What the value of an object turned out to be.
enum class Kind { Other, ObjectStream, XRefStream, Catalog, PageTreeRoot, Page };

// The kind of a parsed value (dictionary or stream) by its /Type.
Kind KindOf(const Object& value) {
  if (value.type != Object::Type::Stream && value.type != Object::Type::Dictionary)
    return Kind::Other;
  const ConstObjectPtr type = value.dictionary.Get("Type");
  if (value.type == Object::Type::Stream)
    return IsNameValue(type, "ObjStm") ? Kind::ObjectStream
           : IsNameValue(type, "XRef") ? Kind::XRefStream
                                       : Kind::Other;
  if (IsNameValue(type, "Catalog"))
    return Kind::Catalog;
  if (IsNameValue(type, "Pages") && !value.dictionary.Contains("Parent"))
    return Kind::PageTreeRoot;
  if (IsNameValue(type, "Page"))
    return Kind::Page;
  return Kind::Other;
}

// An object the later steps look at again: where its header is, and its kind.
struct Found {
  int64_t pos;
  ObjID id;
  Kind kind;
  ObjectPtr dictionary; // of cross-reference streams: a trailer candidate
};

// A trailer candidate and where it stands in the file.
struct TrailerCandidate {
  int64_t pos;
  ConstObjectPtr dictionary;
};

// The walk back from the white-space byte before "obj": white space, the
// generation's digits, white space, the object number's digits, and then
// anything but a digit. Fills the header on a match.
bool MatchHeader(ByteSource& bytes, int64_t ws, Header& header) {
  auto white = [&bytes](int64_t p) { return p >= 0 && IsWhiteSpace(static_cast<char>(bytes.At(p))); };
  auto digit = [&bytes](int64_t p) { return p >= 0 && IsDigit(static_cast<char>(bytes.At(p))); };
  int64_t p = ws;
  while (white(p))
    --p;
  const int64_t generationEnd = p;
  while (digit(p))
    if (generationEnd - --p > kMaxGenerationDigits)
      return false;
  const int64_t generationStart = p + 1;
  if (generationStart > generationEnd || !white(p))
    return false;
  while (white(p))
    --p;
  const int64_t numberEnd = p;
  while (digit(p))
    if (numberEnd - --p > kMaxNumberDigits)
      return false;
  const int64_t numberStart = p + 1;
  // Only a byte before the number's digits ends the walk: one that runs on
  // past the start of the file has found no header.
  if (numberStart > numberEnd || p < 0)
    return false;
  // Whatever else stands before the number's digits simply ends it.
  uint64_t number = 0;
  for (int64_t q = numberStart; q <= numberEnd; ++q)
    number = number * 10 + static_cast<uint64_t>(bytes.At(q) - '0');
  uint64_t generation = 0;
  for (int64_t q = generationStart; q <= generationEnd; ++q)
    generation = generation * 10 + static_cast<uint64_t>(bytes.At(q) - '0');
  if (generation > 0xFFFF)
    return false;
  const ObjID id(number, static_cast<uint16_t>(generation));
  if (!id.IsValid())
    return false;
  header.pos = numberStart;
  header.value = ws + 4;
  header.numbersEnd = generationEnd + 1;
  header.id = id;
  return true;
}

// Whether bytes hold a whole first value: every dictionary, array and string
// it opens is closed again within them. Only values that pass are given to
// the parser, so that the many candidates of a hostile or badly damaged file
// that end nowhere cost a byte scan each instead of a raised error.
bool HoldsWholeValue(const std::string& bytes) {
  const size_t n = bytes.size();
  size_t i = 0;
  int depth = 0;
  while (i < n) {
    const char c = bytes[i];
    if (c == '%') {
      while (i < n && bytes[i] != '\r' && bytes[i] != '\n')
        ++i;
      continue;
    }
    if (c == '(') {
      int level = 1;
      for (++i; i < n && level > 0; ++i) {
        if (bytes[i] == '\\')
          ++i;
        else if (bytes[i] == '(')
          ++level;
        else if (bytes[i] == ')')
          --level;
      }
      if (level > 0)
        return false;
    } else if (c == '<' && i + 1 < n && bytes[i + 1] == '<') {
      ++depth;
      i += 2;
      continue;
    } else if (c == '>' && i + 1 < n && bytes[i + 1] == '>') {
      --depth;
      i += 2;
    } else if (c == '<') {
      const size_t end = bytes.find('>', i);
      if (end == std::string::npos)
        return false;
      i = end + 1;
    } else if (c == '[') {
      ++depth;
      ++i;
      continue;
    } else if (c == ']') {
      --depth;
      ++i;
    } else if (IsWhiteSpace(c)) {
      ++i;
      continue;
    } else {
      // A scalar first value is whole; inside a container, go on.
      if (depth == 0)
        return true;
      ++i;
      continue;
    }
    if (depth <= 0)
      return true;
  }
  return false;
}

// Where the data of a stream starts, given the byte after "stream".
int64_t StreamDataStart(ByteSource& bytes, int64_t p) {
  const int b0 = bytes.At(p), b1 = bytes.At(p + 1), b2 = bytes.At(p + 2);
  if (b0 == '\r' && b1 == '\n')
    return p + 2;
  if (b0 == '\n' || b0 == '\r')
    return p + 1;
  if (b0 == ' ' && b1 == '\r' && b2 == '\n')
    return p + 3;
  if (b0 == ' ' && b1 == '\n')
    return p + 2;
  return p;
}

bool KeywordAt(ByteSource& bytes, int64_t p, const char* keyword) {
  for (size_t i = 0; keyword[i]; ++i)
    if (bytes.At(p + static_cast<int64_t>(i)) != static_cast<unsigned char>(keyword[i]))
      return false;
  return true;
}

// Whether bytes start with the header "n g obj" of id (white space between,
// as writers put it).
bool IsHeaderOf(const std::string& bytes, const ObjID& id) {
  size_t i = 0;
  auto white = [&] {
    const size_t start = i;
    while (i < bytes.size() && IsWhiteSpace(bytes[i]))
      ++i;
    return i > start;
  };
  auto number = [&](uint64_t& value) {
    const size_t start = i;
    value = 0;
    while (i < bytes.size() && IsDigit(bytes[i]) && i - start < 12)
      value = value * 10 + static_cast<uint64_t>(bytes[i++] - '0');
    return i > start;
  };
  uint64_t n = 0, g = 0;
  white();
  if (!number(n) || !white() || !number(g))
    return false;
  white();
  return n == id.number && g == id.generation && bytes.compare(i, 3, "obj") == 0;
}

} // namespace DocumentRepairDetail

// The steps of CRTLoadDamaged, over one document being opened.
class Document::Repair {
public:
  // recovery: only the objects are looked for (the table of an open
  // document's reads), no trailer values and no catalog.
  Repair(Document& document, KOB::ProgressMonitor* monitor, bool recovery = false)
      : m_document(document), m_bytes(*document.m_stream), m_size(m_bytes.Size()),
        m_progress(monitor, 0, std::max<int64_t>(m_size - 5, 0)), m_endstream(*document.m_stream, "endstream"),
        m_endobj(*document.m_stream, "endobj"), m_retryBudget(m_size), m_recovery(recovery) {}

  void Run() {
    // The table is rebuilt from nothing; what a trailer read before the
    // failure set (catalog, encryption, identifiers) stays.
    m_document.ResetCRTRanges();
    m_document.m_crt.clear();
    m_document.m_crtLoadIndex.clear();
    m_document.m_crtUnsorted = true;

    FindHeaders();
    for (size_t i = 0; i < m_headers.size(); ++i)
      m_lastHeader[m_headers[i].id.number] = i;
    ParseObjects();
    if (m_recovery) {
      AddObjectStreamMembers();
      FreeCrossReferenceStreams();
      return;
    }
    const bool trailer = ReadTrailers();
    AddObjectStreamMembers();
    FreeCrossReferenceStreams();
    FindCatalog();
    if (!trailer && !m_document.m_rootID.IsValid())
      MUZ_THROW(ERR_PDF_STRUCTURE, L"no trailer, cross-reference stream or catalog found");
  }

private:
  typedef DocumentRepairDetail::Header Header;
  typedef DocumentRepairDetail::Found Found;
  typedef DocumentRepairDetail::Kind Kind;

  // Every "n g obj" standing directly in the file, in file order.
  void FindHeaders() {
    using namespace DocumentRepairDetail;
    // The progress is where the last header read ends, 0 before the first:
    // this first report lets a stop asked for already end the opening.
    if (m_size > 5)
      m_progress.SetProgress(0);
    for (int64_t start = 0; start < m_size; start += static_cast<int64_t>(kScanBlock)) {
      // Two bytes more, so that "obj" straddling the block end is seen.
      m_bytes.Load(start, kScanBlock + 2);
      const std::string& block = m_bytes.Block();
      const size_t limit = std::min<size_t>(block.size(), kScanBlock);
      for (size_t at = block.find("obj"); at != std::string::npos && at < limit; at = block.find("obj", at + 1)) {
        const int64_t obj = start + static_cast<int64_t>(at);
        const int64_t ws = obj - 1;
        if (ws < 0 || !IsWhiteSpace(static_cast<char>(m_bytes.At(ws))))
          continue;
        const int after = m_bytes.At(obj + 3);
        if (after < 0 || !(IsWhiteSpace(static_cast<char>(after)) || after == '<' || after == '[' || after == '/'))
          continue;
        Header header;
        if (MatchHeader(m_bytes, ws, header))
          m_headers.push_back(header);
      }
    }
  }

  // Parses the value of each header within its window. A value that parses
  // gets its table entry (the last one of a number wins); one that does not is
  // not an object anybody could read. The data of a stream whose end is
  // certain is skipped: headers inside it belong to that data (an embedded
  // PDF file, say), not to this file.
  void ParseObjects() {
    int64_t skipTo = 0;
    for (size_t i = 0; i < m_headers.size(); ++i) {
      ParseObject(m_headers[i], i + 1 < m_headers.size() ? m_headers[i + 1].pos : m_size, skipTo);
      m_progress.SetProgress(m_headers[i].numbersEnd);
    }
  }

  // One header's value, parsed before the next header at next; skipTo: the
  // end of the last stream data skipped.
  void ParseObject(const Header& header, int64_t next, int64_t& skipTo) {
    using namespace DocumentRepairDetail;
    if (header.pos < skipTo)
      return;
    int64_t valueEnd = -1;
    ObjectPtr value = ParseValue(header.value, next, true, valueEnd);
    if (!value)
      return;
    // Where "stream" starts, when the value is a stream's dictionary.
    int64_t keyword = -1;
    if (value->type == Object::Type::Stream)
      keyword = valueEnd - 6;
    else if (value->type == Object::Type::Dictionary)
      keyword = StreamKeywordAt(valueEnd);
    if (keyword >= 0) {
      const int64_t end = StreamEnd(*value, StreamDataStart(m_bytes, keyword + 6));
      if (end < 0)
        return; // a stream whose data never ends cannot be read
      skipTo = end;
      value->type = Object::Type::Stream;
    }
    m_document.CRTAddEntry(CRTEntry(header.id, 0, header.pos, true, true), true);
    const Kind kind = KindOf(*value);
    if (kind == Kind::Other)
      return;
    ObjectPtr dictionary;
    if (kind == Kind::XRefStream) {
      // As a trailer the dictionary needs its strings (/ID): parsed again in
      // full, up to "stream".
      int64_t end = 0;
      dictionary = ParseValue(header.value, keyword, false, end);
      if (!dictionary || dictionary->type != Object::Type::Dictionary)
        dictionary = value;
    }
    m_found.push_back(Found{header.pos, header.id, kind, dictionary});
  }

  // The value at from, parsed within [from, next) and, failing that, once
  // within a wider window while the retry budget lasts; skeleton: strings
  // without bytes and streams without data. Empty when it does not parse;
  // end receives the offset after the value.
  ObjectPtr ParseValue(int64_t from, int64_t next, bool skeleton, int64_t& end) {
    using namespace DocumentRepairDetail;
    if (from >= m_size || next <= from)
      return ObjectPtr();
    int64_t window = std::min(next, from + kFirstWindow);
    for (int attempt = 0; attempt < 2; ++attempt) {
      std::string bytes;
      m_document.m_stream->GetChars(from, static_cast<size_t>(window - from), bytes);
      if (HoldsWholeValue(bytes)) {
        try {
          Reader reader(std::make_shared<IO::ConstStringBuffer>(bytes), nullptr, m_document.m_format.Version, false);
          ObjectPtr value = reader.Read(skeleton, true);
          // A keyword is no value: the header was text that only looks like one.
          if (value->type == Object::Type::Unset)
            return ObjectPtr();
          end = from + reader.GetStreamPos();
          return value;
        } catch (const KOB::Errors& errors) {
          if (IsCancellation(errors))
            throw;
        }
      }
      if (window < next) {
        window = next;
      } else {
        const int64_t wider = std::min(m_size, from + kRetryWindow);
        if (wider <= window || wider - from > m_retryBudget)
          return ObjectPtr();
        m_retryBudget -= wider - from;
        window = wider;
      }
    }
    return ObjectPtr();
  }

  // Where "stream" (with white space after it) starts, after white space
  // from p; -1 when it does not.
  int64_t StreamKeywordAt(int64_t p) {
    while (p < m_size && IsWhiteSpace(static_cast<char>(m_bytes.At(p))))
      ++p;
    if (DocumentRepairDetail::KeywordAt(m_bytes, p, "stream") && p + 6 < m_size &&
        IsWhiteSpace(static_cast<char>(m_bytes.At(p + 6))))
      return p;
    return -1;
  }

  // The offset after "endstream" of the stream whose data starts at start,
  // or -1 when its end cannot be told: by a direct /Length that leads to
  // "endstream", else by the next "endstream" when no "endobj" comes before
  // it (which would mean the stream is cut off).
  int64_t StreamEnd(const Object& dictionary, int64_t start) {
    using namespace DocumentRepairDetail;
    ConstObjectPtr length = dictionary.dictionary.Get("Length");
    if (length && length->type == Object::Type::Reference)
      length = IndirectLength(length->id);
    if (length && length->type == Object::Type::Number) {
      int64_t declared = -1;
      try {
        declared = length->ToInt();
      } catch (const KOB::Errors&) {
      }
      if (declared >= 0 && declared <= m_size - start) {
        int64_t q = start + declared;
        for (int i = 0; i < 2 && (m_bytes.At(q) == '\r' || m_bytes.At(q) == '\n'); ++i)
          ++q;
        if (KeywordAt(m_bytes, q, "endstream"))
          return q + 9;
      }
    }
    const int64_t endstream = m_endstream.From(start);
    if (endstream < 0)
      return -1;
    const int64_t endobj = m_endobj.From(start);
    if (endobj >= 0 && endobj < endstream)
      return -1;
    return endstream + 9;
  }

  // The value of the object a /Length refers to, as the last header of its
  // number gives it (the length object mostly follows its stream, so the
  // table does not have it yet); only a check against "endstream" uses it.
  ConstObjectPtr IndirectLength(const ObjID& id) {
    const auto it = m_lastHeader.find(id.number);
    if (it == m_lastHeader.end() || m_headers[it->second].id != id)
      return ConstObjectPtr();
    const size_t i = it->second;
    const int64_t next = i + 1 < m_headers.size() ? m_headers[i + 1].pos : m_size;
    int64_t end = 0;
    return ParseValue(m_headers[i].value, next, true, end);
  }

  // True when the table's entry for the number is the object found at pos.
  bool IsLive(const ObjID& id, int64_t pos) const {
    const size_t i = m_document.CRTFind(id.number);
    return i != static_cast<size_t>(-1) && m_document.m_crt[i].Container == 0 && m_document.m_crt[i].Pos == pos &&
           m_document.m_crt[i].ID.generation == id.generation;
  }

  // The trailer values, each from the newest trailer (or cross-reference
  // stream dictionary) that has it: a linearized file's last trailer, for
  // one, names no catalog. False when there was none.
  bool ReadTrailers() {
    using namespace DocumentRepairDetail;
    std::vector<TrailerCandidate> candidates;
    for (const Found& found : m_found)
      if (found.kind == Kind::XRefStream && IsLive(found.id, found.pos))
        candidates.push_back(TrailerCandidate{found.pos, found.dictionary});
    std::reverse(candidates.begin(), candidates.end());
    if (candidates.size() > kMaxTrailers)
      candidates.resize(kMaxTrailers);

    std::vector<TrailerCandidate> classic;
    int64_t to = -1;
    int64_t newer = m_size;
    for (size_t texts = 0; texts < kMaxTrailerTexts && classic.size() < kMaxTrailers; ++texts) {
      const int64_t c = m_document.m_stream->FindString("trailer", 0, to, IO::InputStream::Backward);
      if (c < 0)
        break;
      const int before = m_bytes.At(c - 1), after = m_bytes.At(c + 7);
      if (before >= 0 && after >= 0 && IsWhiteSpace(static_cast<char>(before)) &&
          IsWhiteSpace(static_cast<char>(after))) {
        int64_t end = 0;
        ObjectPtr value = ParseValue(c + 7, newer, false, end);
        newer = c;
        if (value && value->type == Object::Type::Dictionary)
          classic.push_back(TrailerCandidate{c, value});
      }
      if (c == 0)
        break; // a "to" of -1 would search the whole file again
      to = c - 1;
    }
    candidates.insert(candidates.end(), classic.begin(), classic.end());
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const TrailerCandidate& a, const TrailerCandidate& b) { return a.pos > b.pos; });
    if (candidates.size() > kMaxTrailers)
      candidates.resize(kMaxTrailers);

    // Values the load read before it failed stay; otherwise each newer
    // candidate had its chance at every value before the older ones.
    const bool takeValues = !m_document.m_trailerRead;
    for (const TrailerCandidate& candidate : candidates) {
      if (takeValues)
        m_document.m_trailerRead = false;
      int64_t xrefStm = -1;
      try {
        m_document.CRTReadTrailerDic(*candidate.dictionary, xrefStm);
      } catch (const KOB::Errors& errors) {
        // A trailer with a value of the wrong kind gives nothing; an older
        // one may still have it right.
        if (DocumentRepairDetail::IsCancellation(errors))
          throw;
      }
    }
    m_document.m_trailerRead = true;
    return !candidates.empty();
  }

  // Old cross-reference streams are file structure, not objects of the
  // document: their entries become free, so that no save lists them as
  // objects (a reader of the saved file would take one for an object, and
  // in an encrypted file try to decrypt it).
  void FreeCrossReferenceStreams() {
    for (const Found& found : m_found)
      if (found.kind == Kind::XRefStream && IsLive(found.id, found.pos)) {
        CRTEntry& entry = m_document.m_crt[m_document.CRTFind(found.id.number)];
        entry.ClearInUse();
        entry.Pos = 0;
      }
  }

  // The objects of every object stream found, each where its newest copy is:
  // an object stored directly after the object stream (a later update) keeps
  // its entry, one stored before it gives way to the stream's copy. Members
  // that do not parse are left out.
  void AddObjectStreamMembers() {
    std::vector<const Found*> streams;
    std::unordered_set<ObjNo> containers;
    for (const Found& found : m_found)
      if ((found.kind == Kind::ObjectStream || found.kind == Kind::XRefStream) && IsLive(found.id, found.pos)) {
        containers.insert(found.id.number);
        if (found.kind == Kind::ObjectStream)
          streams.push_back(&found);
      }
    if (streams.empty())
      return;
    // The containers are read like any object, decrypted: the keys come first
    // (an open document has them already).
    if (m_document.m_encrypt && !m_recovery)
      m_document.SetUpEncryption();

    // Where the copy each member entry points to stands in the file.
    std::unordered_map<ObjNo, int64_t> memberSource;
    bool added = false;
    for (const Found* stream : streams) {
      std::vector<std::pair<ObjID, uint32_t>> members;
      try {
        ReadMembers(*stream, members);
      } catch (const KOB::Errors& errors) {
        if (DocumentRepairDetail::IsCancellation(errors) || errors.IsLastError(ERR_PDF_WRONG_PASSWORD))
          throw;
        continue; // an object stream that cannot be decoded holds nothing usable
      }
      for (const auto& member : members) {
        const ObjNo number = member.first.number;
        if (containers.count(number))
          continue;
        const size_t i = m_document.CRTFind(number);
        if (i != static_cast<size_t>(-1)) {
          CRTEntry& entry = m_document.m_crt[i];
          const auto source = memberSource.find(number);
          const int64_t existing = source != memberSource.end() ? source->second : entry.Pos;
          if (existing > stream->pos)
            continue;
          entry = CRTEntry(member.first, stream->id.number, member.second, true, true);
        } else {
          m_document.CRTAddEntry(CRTEntry(member.first, stream->id.number, member.second, true, true), false);
        }
        memberSource[number] = stream->pos;
        added = true;
      }
    }
    // Entries in object streams can only be written in a cross-reference
    // stream: saves of this document must write one.
    if (added) {
      m_document.m_format.CRTStreams = true;
      m_document.m_format.FlateCRTStreams = true;
    }
  }

  // The members of one object stream that parse, with their index; catalogs
  // among them become catalog candidates.
  void ReadMembers(const Found& stream, std::vector<std::pair<ObjID, uint32_t>>& members) {
    ObjectPtr container = m_document.ReadIndirectObjectInternal(stream.id, true, false, true);
    if (container->type != Object::Type::Stream)
      return;
    m_document.DecodeIndirectObject(*container);
    const std::string& data = container->text;
    const int64_t size = static_cast<int64_t>(data.size());
    const ConstObjectPtr firstValue = container->dictionary.Get("First");
    if (!firstValue || firstValue->type != Object::Type::Number)
      return;
    const int64_t first = firstValue->ToInt();
    if (first < 0 || first > size)
      return;

    // The header's number pairs, as far as they are plain integers.
    struct Pair {
      ObjNo number;
      int64_t offset;
      uint32_t index;
    };
    std::vector<Pair> pairs;
    auto source = std::make_shared<IO::ConstStringBuffer>(data);
    {
      Reader header(source, nullptr, m_document.m_format.Version, false);
      try {
        for (uint32_t index = 0; header.GetStreamPos() < first; ++index) {
          ObjectPtr number = header.TryRead(false, false);
          ObjectPtr offset = number ? header.TryRead(false, false) : ObjectPtr();
          if (!number || !offset || number->type != Object::Type::Number || offset->type != Object::Type::Number ||
              header.GetStreamPos() > first)
            break;
          const int64_t n = number->ToInt();
          const int64_t o = offset->ToInt();
          if (n >= 1 && static_cast<uint64_t>(n) <= ObjID::MaxNumber && o >= 0 && o < size - first)
            pairs.push_back(Pair{static_cast<ObjNo>(n), first + o, index});
        }
      } catch (const KOB::Errors& errors) {
        if (DocumentRepairDetail::IsCancellation(errors))
          throw;
      }
    }

    // Each member is parsed up to the next member's offset, so that one
    // that never ends cannot make this step read the rest again and again.
    std::vector<Pair> byOffset = pairs;
    std::stable_sort(byOffset.begin(), byOffset.end(),
                     [](const Pair& a, const Pair& b) { return a.offset < b.offset; });
    for (size_t k = 0; k < byOffset.size(); ++k) {
      const Pair& pair = byOffset[k];
      int64_t end = size;
      for (size_t j = k + 1; j < byOffset.size(); ++j)
        if (byOffset[j].offset > pair.offset) {
          end = byOffset[j].offset;
          break;
        }
      std::string bytes = data.substr(static_cast<size_t>(pair.offset), static_cast<size_t>(end - pair.offset));
      ObjectPtr value;
      try {
        Reader reader(std::make_shared<IO::ConstStringBuffer>(bytes), nullptr, m_document.m_format.Version, false);
        value = reader.Read(true, true);
      } catch (const KOB::Errors& errors) {
        if (DocumentRepairDetail::IsCancellation(errors))
          throw;
        continue;
      }
      if (value->type == Object::Type::Unset || value->type == Object::Type::Stream)
        continue;
      const ObjID id(pair.number, 0);
      members.emplace_back(id, pair.index);
      const Kind kind = DocumentRepairDetail::KindOf(*value);
      if (kind == Kind::Catalog || kind == Kind::PageTreeRoot || kind == Kind::Page)
        m_members.push_back(Member{stream.pos, pair.index, id, stream.id.number, kind});
    }
  }

  // When no trailer named a catalog that the table holds, the newest object
  // of /Type /Catalog is taken. A file cut short may have lost its catalog
  // (many writers put it last), and its page tree root too: then they are
  // made, under new numbers (m_repairObjects), for the newest page tree root
  // or for every page found.
  void FindCatalog() {
    const ObjID root = m_document.m_rootID;
    ObjID catalog, pages;
    bool missing = false;
    if (root.IsValid()) {
      const size_t i = m_document.CRTFind(root.number);
      if (i != static_cast<size_t>(-1) && m_document.m_crt[i].IsInUse() &&
          m_document.m_crt[i].ID.generation == root.generation) {
        // A /Root that names another structure gives way to the newest
        // catalog, when there is one.
        if (!RootIsOtherThanCatalog(root) || !Newest(Kind::Catalog, catalog))
          return;
      } else {
        missing = true;
      }
    }
    // A /Root naming an object the file does not hold is read past, never an
    // error; the reader is told which catalog stands in for it.
    auto tell = [&](const std::string& instead) {
      if (missing)
        m_document.Warn("/Root " + std::to_string(root.number) + " " + std::to_string(root.generation) +
                        ": object not in the file, " + instead);
    };
    if (Newest(Kind::Catalog, catalog)) {
      m_document.m_rootID = catalog;
      tell("the catalog found by scanning (object " + std::to_string(catalog.number) + " " +
           std::to_string(catalog.generation) + ") is used");
      return;
    }
    ObjNo highest = 0;
    for (const CRTEntry& e : m_document.m_crt)
      highest = std::max(highest, e.ID.number);
    if (!Newest(Kind::PageTreeRoot, pages)) {
      // The page tree went too: a new one holds every page found, in file order.
      auto kids = std::make_shared<Object>();
      kids->MakeArray();
      for (const ObjID& page : Pages())
        kids->array.PushBack(std::make_shared<Object>(page));
      if (kids->array.IsEmpty() || highest + 2 > ObjID::MaxNumber)
        return;
      pages = ObjID(++highest, 0);
      auto tree = std::make_shared<Object>();
      tree->MakeDictionary();
      tree->dictionary.Set("Type", std::make_shared<Object>(std::string("Pages"), true));
      tree->dictionary.Set("Count", std::make_shared<Object>(kids->array.Size()));
      tree->dictionary.Set("Kids", kids);
      Make(pages, tree);
    }
    if (highest + 1 > ObjID::MaxNumber)
      return;
    const ObjID made(highest + 1, 0);
    auto dictionary = std::make_shared<Object>();
    dictionary->MakeDictionary();
    dictionary->dictionary.Set("Type", std::make_shared<Object>(std::string("Catalog"), true));
    dictionary->dictionary.Set("Pages", std::make_shared<Object>(pages));
    Make(made, dictionary);
    m_document.m_rootID = made;
    tell("a catalog is made for the pages found by scanning");
  }

  // Whether the object /Root names reads as something other than a catalog;
  // one that cannot be read (yet: packed and encrypted, say) is left alone.
  bool RootIsOtherThanCatalog(const ObjID& root) {
    try {
      const ObjectPtr value = m_document.ReadIndirectObjectInternal(root, true, true, false);
      return IsOtherThanCatalog(*value);
    } catch (const KOB::Errors& errors) {
      if (DocumentRepairDetail::IsCancellation(errors))
        throw;
      return false;
    }
  }

  // Enters a made object: in use, but nowhere in the file yet.
  void Make(const ObjID& id, const ObjectPtr& object) {
    m_document.CRTAddEntry(CRTEntry(id, 0, 0, true, true), false);
    m_document.m_repairObjects[id.number] = object;
  }

  // Every page object the table points to, direct ones and packed ones, in
  // file order.
  std::vector<ObjID> Pages() {
    std::vector<std::pair<std::pair<int64_t, uint32_t>, ObjID>> pages;
    for (const Found& candidate : m_found)
      if (candidate.kind == Kind::Page && IsLive(candidate.id, candidate.pos))
        pages.push_back({{candidate.pos, 0}, candidate.id});
    for (const Member& candidate : m_members) {
      if (candidate.kind != Kind::Page)
        continue;
      const size_t i = m_document.CRTFind(candidate.id.number);
      if (i != static_cast<size_t>(-1) && m_document.m_crt[i].Container == candidate.container &&
          m_document.m_crt[i].Index == candidate.index)
        pages.push_back({{candidate.containerPos, candidate.index}, candidate.id});
    }
    std::sort(pages.begin(), pages.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ObjID> ids;
    for (const auto& page : pages)
      ids.push_back(page.second);
    return ids;
  }

  // The newest object of a kind that the table still points to: direct ones
  // by their position, packed ones by their container's (then their index).
  bool Newest(Kind kind, ObjID& id) {
    bool found = false;
    int64_t bestPos = -1;
    uint32_t bestIndex = 0;
    for (const Found& candidate : m_found)
      if (candidate.kind == kind && IsLive(candidate.id, candidate.pos) && candidate.pos > bestPos) {
        bestPos = candidate.pos;
        bestIndex = 0;
        id = candidate.id;
        found = true;
      }
    for (const Member& candidate : m_members) {
      if (candidate.kind != kind)
        continue;
      const size_t i = m_document.CRTFind(candidate.id.number);
      if (i == static_cast<size_t>(-1) || m_document.m_crt[i].Container != candidate.container ||
          m_document.m_crt[i].Index != candidate.index)
        continue;
      if (candidate.containerPos > bestPos || (candidate.containerPos == bestPos && candidate.index >= bestIndex)) {
        bestPos = candidate.containerPos;
        bestIndex = candidate.index;
        id = candidate.id;
        found = true;
      }
    }
    return found;
  }

  // A catalog or page tree root found inside an object stream.
  struct Member {
    int64_t containerPos;
    uint32_t index;
    ObjID id;
    ObjNo container;
    Kind kind;
  };

  Document& m_document;
  DocumentRepairDetail::ByteSource m_bytes;
  int64_t m_size;
  KOB::ProgressReporter m_progress;
  DocumentRepairDetail::ForwardFinder m_endstream;
  DocumentRepairDetail::ForwardFinder m_endobj;
  int64_t m_retryBudget;
  std::vector<Header> m_headers;
  std::vector<Found> m_found;
  std::vector<Member> m_members;
  // The last header of each object number, by its index in m_headers.
  std::unordered_map<ObjNo, size_t> m_lastHeader;
  bool m_recovery;
};

const CRTEntry* Document::RecoveryEntry(const ObjID& id) const {
  if (m_strict)
    return nullptr;
  if (!m_recoveryScanned) {
    // The scan changes the document's table for a while and puts it back: it
    // is part of reading, which the document does for its const users as it
    // keeps its caches.
    const_cast<Document*>(this)->RunRecoveryScan();
  }
  const auto found = m_recoveryTable.find(id.number);
  if (found == m_recoveryTable.end() || found->second.ID != id)
    return nullptr;
  return &found->second;
}

void Document::RunRecoveryScan() {
  m_recoveryScanned = true;
  // Everything the scan may change, put back whatever happens.
  struct Kept {
    Document& d;
    std::vector<CRTEntry> crt;
    std::vector<std::pair<ObjNo, ObjNo>> ranges;
    CRTRangeIndex rangeIndex;
    std::unordered_map<ObjNo, size_t> index;
    bool unsorted;
    PDFFormat format;
    ObjID root;
    std::vector<ObjNo> internal;
    std::vector<ObjNo> reads;
    explicit Kept(Document& document)
        : d(document), crt(std::move(document.m_crt)), ranges(document.m_crtRanges),
          rangeIndex(document.m_crtRangeIndex), index(std::move(document.m_crtLoadIndex)),
          unsorted(document.m_crtUnsorted), format(document.m_format), root(document.m_rootID),
          internal(document.m_internalObjNos), reads(std::move(document.m_readsInProgress)) {
      d.m_crt.clear();
      d.m_crtLoadIndex.clear();
      // The objects the scan reads (object streams) are reads of their own.
      d.m_readsInProgress.clear();
    }
    ~Kept() {
      d.m_crt = std::move(crt);
      d.m_crtRanges = std::move(ranges);
      d.m_crtRangeIndex = std::move(rangeIndex);
      d.m_crtLoadIndex = std::move(index);
      d.m_crtUnsorted = unsorted;
      d.m_format = format;
      d.m_rootID = root;
      d.m_internalObjNos = std::move(internal);
      d.m_readsInProgress = std::move(reads);
    }
  } kept(*this);
  try {
    Repair repair(*this, nullptr, true);
    repair.Run();
  } catch (const KOB::Errors&) {
    // What the scan found before it failed is still of use.
  }
  for (const CRTEntry& e : m_crt)
    if (e.IsInUse() && e.ID.number != 0)
      m_recoveryTable[e.ID.number] = e;
}

void Document::MarkEveryEntryChanged() {
  for (CRTEntry& e : m_crt)
    e.SetChanged();
}

void Document::ApplyRecoveredEntries() {
  if (m_strict)
    return;
  if (!m_recoveryScanned) {
    // Nothing was looked for yet: the entries an incremental save leaves in
    // place are checked for an object header where they point (a few bytes
    // each); only when one has none is every object read below.
    const int64_t size = m_stream->GetSize();
    std::string bytes;
    bool damaged = false;
    for (const CRTEntry& e : m_crt) {
      if (!e.IsInUse() || e.ID.number == 0 || e.Container != 0 || e.Pos == 0)
        continue;
      if (e.Pos < 0 || e.Pos >= size) {
        damaged = true;
        break;
      }
      bytes.clear();
      m_stream->GetChars(e.Pos, static_cast<size_t>(std::min<int64_t>(48, size - e.Pos)), bytes);
      if (!DocumentRepairDetail::IsHeaderOf(bytes, e.ID)) {
        damaged = true;
        break;
      }
    }
    if (!damaged)
      return;
  }
  // Every object of the table is read once (its value only), so that an
  // entry nobody read yet is checked too; reads that need the recovery
  // table record what they took.
  std::vector<ObjID> ids;
  for (const CRTEntry& e : m_crt)
    if (e.IsInUse() && e.ID.number != 0 && !(e.Container == 0 && e.Pos == 0))
      ids.push_back(e.ID);
  for (const ObjID& id : ids) {
    try {
      ReadIndirectObjectInternal(id, true, true, false);
    } catch (const KOB::Errors& errors) {
      if (DocumentRepairDetail::IsCancellation(errors))
        throw;
    }
  }
  for (const auto& recovered : m_recovered) {
    const size_t i = CRTFind(recovered.first);
    if (i == static_cast<size_t>(-1)) {
      // A container that only the recovery found.
      const auto at = std::lower_bound(m_crt.begin(), m_crt.end(), recovered.first,
                                       [](const CRTEntry& e, ObjNo n) { return e.ID.number < n; });
      m_crt.insert(at, recovered.second);
    } else if (m_crt[i].ID.generation == recovered.second.ID.generation) {
      m_crt[i] = recovered.second;
    } else {
      continue;
    }
    if (recovered.second.Container != 0)
      AddInternalObjNo(recovered.second.Container);
  }
  m_recovered.clear();
  // The sections of the file name damaged places: the next one lists every object.
  m_lastXRefPos = -1;
  MarkEveryEntryChanged();
  m_hybridXRef = false;
}

ObjectPtr Document::GetRepairMadeObject(const ObjID& id) const {
  if (m_repairObjects.empty())
    return ObjectPtr();
  const auto made = m_repairObjects.find(id.number);
  if (made == m_repairObjects.end())
    return ObjectPtr();
  const size_t i = CRTFind(id.number);
  if (i == static_cast<size_t>(-1))
    return ObjectPtr();
  const CRTEntry& entry = m_crt[i];
  if (!entry.IsInUse() || entry.ID != id || entry.Container != 0 || entry.Pos != 0)
    return ObjectPtr();
  return std::make_shared<Object>(*made->second);
}

void Document::WriteRepairMadeObjects() {
  // In number order, so that saves come out the same every time.
  std::vector<ObjNo> numbers;
  for (const auto& made : m_repairObjects)
    numbers.push_back(made.first);
  std::sort(numbers.begin(), numbers.end());
  for (ObjNo number : numbers) {
    const size_t i = CRTFind(number);
    if (i == static_cast<size_t>(-1))
      continue;
    const ObjID id = m_crt[i].ID;
    if (const ObjectPtr object = GetRepairMadeObject(id))
      WriteIndirectObject(id, *object);
  }
}

void Document::CRTLoadDamaged(KOB::ProgressMonitor* monitor) {
  Repair repair(*this, monitor);
  repair.Run();
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
