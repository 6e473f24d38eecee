// Signatures at the file level: registering a signature for the next save
// (Finalize writes and signs it), reading the signed byte ranges, the
// canonical object digest, and validating a signature dictionary read from
// the file.
#include "pdf/cos/Document.h"

#include "common/ProgressMonitor.h"
#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/cos/DateString.h"
#include "pdf/cos/DicItem.h"
#include "pdf/cos/Lexical.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/SHA1.h"
#include "pdf/cos/SigStatus.h"
#include "pdf/cos/TextString.h"
#include "pdf/cos/sig/SignatureValidation.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace DocumentSignatureDetail {

void AppendCount(std::string& out, uint64_t value) {
  // Four bytes, most significant first.
  out.push_back(static_cast<char>((value >> 24) & 0xFF));
  out.push_back(static_cast<char>((value >> 16) & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
  out.push_back(static_cast<char>(value & 0xFF));
}

uint8_t KindTag(const Object& object) {
  switch (object.type) {
  case Object::Type::Null: return 1;
  case Object::Type::Number: {
    const double value = object.ToDouble();
    return std::isfinite(value) && value == std::trunc(value) ? 1 : 2;
  }
  case Object::Type::Boolean: return 3;
  case Object::Type::Name: return 4;
  case Object::Type::String: return 5;
  case Object::Type::Dictionary: return 6;
  case Object::Type::Array: return 7;
  case Object::Type::Stream: return 8;
  default: return 0;
  }
}

// The walk keeps its own stack instead of recursing: a chain of references
// (an outline's /Next list, a deep page tree) can be as long as the file
// makes it. Direct nesting, where a caller-built object could loop, is bounded.
class DigestWalk {
public:
  DigestWalk(const Document& document, std::vector<ObjID>& visited, std::string& out)
      : m_document(document), m_visited(visited), m_seen(visited.begin(), visited.end()), m_out(out) {}

  void Run(const Object& start) {
    // Not owned: start outlives the walk.
    Push(ConstObjectPtr(&start, [](const Object*) {}), 1);
    while (!m_tasks.empty()) {
      Task task = std::move(m_tasks.back());
      m_tasks.pop_back();
      // The buffer grows in 4 MiB steps, so a large graph reallocates rarely.
      const size_t step = 4194304;
      if (m_out.capacity() < m_out.size() + task.bytes.size() + 64)
        m_out.reserve((m_out.size() + task.bytes.size()) / step * step + step);
      switch (task.kind) {
      case Task::Bytes: m_out += task.bytes; break;
      case Task::StreamData:
        AppendCount(m_out, task.object->text.size());
        m_out += task.object->text;
        break;
      case Task::Value: Emit(task.object, task.level); break;
      }
    }
  }

private:
  struct Task {
    enum Kind { Value, Bytes, StreamData } kind = Value;
    ConstObjectPtr object;
    std::string bytes;
    unsigned level = 1;
  };

  void Push(ConstObjectPtr object, unsigned level) {
    Task task;
    task.object = std::move(object);
    task.level = level;
    m_tasks.push_back(std::move(task));
  }

  // The items of a dictionary in ascending key order, each as its key in Name
  // form followed by its value; pushed in reverse, so that they come off the
  // stack in order.
  void PushItems(const Dictionary& dictionary, bool skipLength, unsigned level) {
    std::vector<uint64_t> order;
    for (uint64_t i = 0; i < dictionary.Size(); ++i)
      if (!skipLength || dictionary[i].key != "Length")
        order.push_back(i);
    std::sort(order.begin(), order.end(),
              [&](uint64_t a, uint64_t b) { return dictionary[a].key < dictionary[b].key; });
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      const DicItem& item = dictionary[*it];
      Push(item.value, level + 1);
      Task key;
      key.kind = Task::Bytes;
      key.bytes.push_back(4);
      AppendCount(key.bytes, item.key.size());
      key.bytes += item.key;
      m_tasks.push_back(std::move(key));
    }
  }

  void Emit(const ConstObjectPtr& pointer, unsigned level) {
    if (level > MaxNestingDepth)
      MUZ_THROW(ERR_PDF_SYNTAX, level);
    const Object& object = *pointer;
    switch (object.type) {
    case Object::Type::Null: m_out.push_back(1); break;
    case Object::Type::Number: {
      const double value = object.ToDouble();
      const bool integral = std::isfinite(value) && value == std::trunc(value);
      m_out.push_back(integral ? 1 : 2);
      const double clamped = std::max(-9.2e18, std::min(9.2e18, std::isfinite(value) ? std::floor(value) : 0.0));
      AppendCount(m_out, static_cast<uint64_t>(static_cast<int64_t>(clamped)));
      break;
    }
    case Object::Type::Boolean:
      m_out.push_back(3);
      m_out.push_back(object.ToBoolean() ? 1 : 0);
      break;
    case Object::Type::Name:
    case Object::Type::String:
      m_out.push_back(object.type == Object::Type::Name ? 4 : 5);
      AppendCount(m_out, object.text.size());
      m_out += object.text;
      break;
    case Object::Type::Dictionary:
      m_out.push_back(6);
      AppendCount(m_out, object.dictionary.Size());
      PushItems(object.dictionary, false, level);
      break;
    case Object::Type::Array:
      m_out.push_back(7);
      AppendCount(m_out, object.array.Size());
      for (uint64_t i = object.array.Size(); i > 0; --i)
        Push(object.array[i - 1], level + 1);
      break;
    case Object::Type::Stream: {
      // Every item but /Length (the data's own length follows), then the data
      // as the object holds it.
      m_out.push_back(8);
      AppendCount(m_out, object.dictionary.Size());
      Task data;
      data.kind = Task::StreamData;
      data.object = pointer;
      m_tasks.push_back(std::move(data));
      PushItems(object.dictionary, true, level);
      break;
    }
    case Object::Type::Reference: {
      ObjectPtr target = m_document.ReadIndirectObjectInternal(object.id, false, false, true);
      if (!target || target->type == Object::Type::Unset)
        MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION, static_cast<unsigned long long>(object.id.number));
      if (m_seen.insert(object.id).second) {
        m_visited.push_back(object.id);
        // Expanded once per walk, so nesting starts afresh behind a reference.
        Push(target, 1);
        break;
      }
      if (target->type == Object::Type::Reference)
        MUZ_THROW(ERR_INCONSISTENCY, static_cast<unsigned long long>(object.id.number));
      m_out.push_back(static_cast<char>(KindTag(*target)));
      AppendCount(m_out, 0xFFFFFFFFu);
      break;
    }
    case Object::Type::Unset: MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
    default: MUZ_THROW(ERR_INCONSISTENCY, static_cast<int>(object.type));
    }
  }

  const Document& m_document;
  std::vector<ObjID>& m_visited;
  std::unordered_set<ObjID, ObjID::Hasher> m_seen;
  std::string& m_out;
  std::vector<Task> m_tasks;
};

SigStatus::DateTime NowUTC() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  if (!gmtime_r(&now, &utc))
    MUZ_THROW(ERR_UNKNOWN, L"UTC time");
  SigStatus::DateTime time;
  time.year = static_cast<uint16_t>(utc.tm_year + 1900);
  time.month = static_cast<uint8_t>(utc.tm_mon + 1);
  time.day = static_cast<uint8_t>(utc.tm_mday);
  time.hour = static_cast<uint8_t>(utc.tm_hour);
  time.minute = static_cast<uint8_t>(utc.tm_min);
  time.second = static_cast<uint8_t>(std::min(utc.tm_sec, 59));
  return time;
}

// Decodes "<hex>" allowing white space between digits; false for anything else.
bool DecodeHexString(const std::string& text, std::string& bytes) {
  bytes.clear();
  if (text.size() < 2 || text.front() != '<' || text.back() != '>')
    return false;
  int high = -1;
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsWhiteSpace(c))
      continue;
    int value;
    if (c >= '0' && c <= '9')
      value = c - '0';
    else if (c >= 'a' && c <= 'f')
      value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      value = c - 'A' + 10;
    else
      return false;
    if (high < 0)
      high = value;
    else {
      bytes.push_back(static_cast<char>(high * 16 + value));
      high = -1;
    }
  }
  if (high >= 0)
    bytes.push_back(static_cast<char>(high * 16));
  return true;
}

// True when any certificate the chain check met carries a problem bit: the
// signature then matches but is not trusted.
bool HasCertProblems(const SigBasicStatus& status) {
  for (const SigCertStatus& issue : status.certificates)
    if (issue.errors != 0 || issue.issuerErrors != 0)
      return true;
  return false;
}

} // namespace DocumentSignatureDetail

void Document::CancelSignParams(const ObjID& id) {
  if (m_sigID.number == 0 || m_sigID.number != id.number || m_sigID.generation != id.generation)
    return;
  m_sigID = ObjID();
  m_signCertSel = SigCertSel();
}

void Document::SetSignParams(const ObjID& id, const SigCertSel& selection) {
  if (m_sigID.number != 0)
    MUZ_THROW(ERR_OBJECT_ALREADY_EXISTS, static_cast<unsigned long long>(m_sigID.number));
  m_signCertSel = selection;
  m_sigID = id;
}

void Document::SigListCertificates(std::vector<std::tuple<std::wstring, std::wstring, std::string>>& list) const {
  list.clear();
  MUZ_THROW(ERR_NOT_IMPLEMENTED, L"no system certificate store");
}

SigHashOrData Document::SigGetHashOrData(const std::vector<std::pair<int64_t, int64_t>>& ranges, SigDigestType digest,
                                         SigSelection selection) const {
  if (selection != SigSelDocument)
    MUZ_THROW(ERR_NOT_IMPLEMENTED, static_cast<int>(selection));
  if (digest != SigDigestData && digest != SigDigestSHA1)
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<int>(digest));
  SigHashOrData result;
  std::unique_ptr<SHA1> engine;
  if (digest == SigDigestSHA1)
    engine.reset(new SHA1());
  if (ranges.empty()) {
    result.emplace_back();
    std::vector<ObjID> visited;
    ObjectPtr root = ReadIndirectObjectInternal(m_rootID, true, false, true);
    SigObjectDigest(*root, SigSelDocument, visited, result.back());
  } else {
    if (engine)
      result.emplace_back();
    const int64_t size = m_stream->GetSize();
    for (const std::pair<int64_t, int64_t>& range : ranges) {
      std::string& piece = engine ? result.back() : (result.emplace_back(), result.back());
      try {
        // Checked before anything is allocated: a range read from a file
        // never sizes a buffer beyond the file.
        if (range.first < 0 || range.second < 0 || range.first > size || range.second > size - range.first)
          MUZ_THROW(ERR_WRONG_PARAM, range.first, range.second);
        if (range.second > 0)
          m_stream->GetChars(range.first, static_cast<size_t>(range.second), piece);
      } catch (KOB::Errors& errors) {
        errors.Add(KOB::ErrorCode(GetErrorName(ERR_WRONG_FORMAT)), __PRETTY_FUNCTION__, __LINE__, range.first,
                   range.second, size);
        throw;
      }
      if (engine) {
        engine->Update(piece);
        piece.clear();
      }
    }
  }
  if (engine) {
    if (ranges.empty())
      engine->Update(result.back());
    result.assign(1, engine->Finish());
  }
  return result;
}

void Document::SigObjectDigest(const Object& object, SigSelection selection, std::vector<ObjID>& visited,
                               std::string& output) const {
  if (selection != SigSelDocument)
    MUZ_THROW(ERR_NOT_IMPLEMENTED, static_cast<int>(selection));
  DocumentSignatureDetail::DigestWalk(*this, visited, output).Run(object);
}

SigStatus Document::SigValidate(const Object& signature, KOB::ProgressMonitor* /*monitor: not used*/) const {
  using namespace DocumentSignatureDetail;
  SigStatus status;
  if (signature.type != Object::Type::Dictionary)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int>(signature.type));
  const Dictionary& dictionary = signature.dictionary;
  auto entry = [&](const char* key) -> ConstObjectPtr {
    ConstObjectPtr value = dictionary.Get(key);
    if (value && value->type == Object::Type::Reference)
      value = ReadIndirectObject(*value);
    return value;
  };
  auto kind = [](const ConstObjectPtr& value) { return static_cast<int>(value->type); };

  if (ConstObjectPtr type = entry("Type")) {
    if (type->type != Object::Type::Name)
      MUZ_THROW(ERR_WRONG_PARAM, kind(type));
    if (type->text != "Sig")
      MUZ_THROW(ERR_WRONG_PARAM, type->text);
  }
  if (ConstObjectPtr filter = entry("Filter"))
    if (filter->type != Object::Type::Name)
      MUZ_THROW(ERR_WRONG_PARAM, kind(filter));
  std::string subFilter;
  if (ConstObjectPtr value = entry("SubFilter")) {
    if (value->type != Object::Type::Name)
      MUZ_THROW(ERR_WRONG_PARAM, kind(value));
    subFilter = value->text;
  }
  std::string contents;
  if (ConstObjectPtr value = entry("Contents")) {
    if (value->type != Object::Type::String)
      MUZ_THROW(ERR_PDF_SYNTAX, kind(value));
    contents = value->text;
  }
  if (ConstObjectPtr cert = entry("Cert")) {
    if (cert->type == Object::Type::Array) {
      for (uint64_t i = 0; i < cert->array.Size(); ++i) {
        ConstObjectPtr element = cert->array[i];
        if (element && element->type == Object::Type::Reference)
          element = ReadIndirectObject(*element);
        if (!element || element->type != Object::Type::String)
          MUZ_THROW(ERR_PDF_SYNTAX, element ? kind(element) : 0);
      }
    } else if (cert->type != Object::Type::String)
      MUZ_THROW(ERR_PDF_SYNTAX, kind(cert));
  }

  SigHashOrData signedBytes;
  bool detached = false;
  const ConstObjectPtr byteRange = entry("ByteRange");
  const int64_t fileSize = m_stream->GetSize();
  bool rangesInFile = false;
  if (byteRange) {
    if (byteRange->type != Object::Type::Array)
      MUZ_THROW(ERR_PDF_SYNTAX, kind(byteRange));
    const uint64_t count = byteRange->array.Size();
    if (count == 0 || count % 2 != 0)
      MUZ_THROW(ERR_PDF_SYNTAX, static_cast<unsigned long long>(count));
    std::vector<std::pair<int64_t, int64_t>> ranges;
    for (uint64_t i = 0; i < count; i += 2) {
      ConstObjectPtr offset = byteRange->array[i];
      ConstObjectPtr length = byteRange->array[i + 1];
      if (offset->type == Object::Type::Reference)
        offset = ReadIndirectObject(*offset);
      if (length->type == Object::Type::Reference)
        length = ReadIndirectObject(*length);
      ranges.emplace_back(offset->ToInt(), length->ToInt());
    }
    // The ranges must lie in the file, in order and without overlap; then
    // the file's bytes outside them must be exactly the signature value
    // "<...>", so that nothing else escapes the signature.
    rangesInFile = true;
    int64_t end = 0;
    for (const auto& range : ranges) {
      if (range.first < end || range.second < 0 || range.first > fileSize || range.second > fileSize - range.first)
        rangesInFile = false;
      else
        end = range.first + range.second;
    }
    status.CoversDocument = rangesInFile && ranges.back().first + ranges.back().second == fileSize;
    if (subFilter == "adbe.pkcs7.detached" || subFilter == "ETSI.CAdES.detached")
      detached = true;
    else if (subFilter == "adbe.x509.rsa_sha1")
      MUZ_THROW(ERR_NOT_IMPLEMENTED, subFilter);
    else if (subFilter != "adbe.pkcs7.sha1")
      MUZ_THROW(ERR_NOT_IMPLEMENTED, subFilter);
    if (rangesInFile && ranges.size() == 2 && ranges[0].first == 0) {
      const int64_t gapStart = ranges[0].second;
      const int64_t gapLength = ranges[1].first - gapStart;
      // The gap holds the hex form of the value: two digits per byte, a
      // little white space at most.
      const int64_t most = 2 * static_cast<int64_t>(contents.size()) + 2 + 1024;
      std::string gap, value;
      if (gapLength >= 2 && gapLength <= most) {
        m_stream->GetChars(gapStart, static_cast<size_t>(gapLength), gap);
        if (DecodeHexString(gap, value)) {
          // In an encrypted file the /Contents string is stored in clear while
          // the reader decrypts every string: the file's own bytes are the value.
          if (m_encrypt)
            contents = value;
          status.ByteRangeComplete = value == contents;
        }
      }
    }
    if (rangesInFile)
      signedBytes = SigGetHashOrData(ranges, detached ? SigDigestData : SigDigestSHA1, SigSelDocument);
  }

  if (ConstObjectPtr name = entry("Name")) {
    if (name->type != Object::Type::String)
      MUZ_THROW(ERR_PDF_SYNTAX, kind(name));
    std::u16string text;
    TextStringDecode(name->text, text, false);
    KOB::U16ToWStr(text, status.SignerName);
  }
  if (ConstObjectPtr when = entry("M")) {
    if (when->type != Object::Type::String)
      MUZ_THROW(ERR_PDF_SYNTAX, kind(when));
    status.TimeFromSignerClock = true;
    SigStatus::DateTime& t = status.SigningTime;
    if (!ParseDate(when->text, t.year, t.month, t.day, t.hour, t.minute, t.second, t.offsetHours, t.offsetMinutes))
      t = SigStatus::DateTime();
  }

  // Without byte ranges (or with ranges outside the file) nothing is signed
  // that could be checked: the signature is invalid, never valid.
  if (rangesInFile) {
    const SigBasicStatus basic = OpenSSLValidate(signedBytes, contents, detached, NowUTC());
    status.failed = basic.failed;
    status.certificates = basic.certificates;
  }
  if (m_modified)
    status.CoversDocument = false;
  if (status.failed || !status.ByteRangeComplete)
    status.Result = SigInvalid;
  else if (!status.CoversDocument || HasCertProblems(status))
    status.Result = SigUntrusted;
  else
    status.Result = SigValid;
  return status;
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
