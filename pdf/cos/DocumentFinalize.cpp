// Completing a save: the default information dictionary, the header, the last
// object stream, the signature dictionary, the cross-reference section, the
// file tail and, for a signed save, the byte ranges and the signature value.
#include "pdf/cos/Document.h"

#include "common/Errors.h"
#include "common/ProgressReporter.h"
#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/cos/DateString.h"
#include "pdf/cos/Lexical.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/TextString.h"
#include "pdf/cos/Writer.h"
#include "pdf/cos/sig/Signing.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace DocumentFinalizeDetail {

const size_t kHeaderSize = 17;

// A value the save fills in once the file is complete: where its bytes are.
struct Placeholder {
  int64_t Length = 0;
  int64_t Position = 0;
  ObjectPtr Target;
};

// The signing time: local time with its offset from UTC.
std::string SigningTime() {
  const std::time_t now = std::time(nullptr);
  std::tm utc;
  std::tm local;
  if (now == static_cast<std::time_t>(-1) || !gmtime_r(&now, &utc) || !localtime_r(&now, &local))
    MUZ_THROW(ERR_UNKNOWN, L"the current time cannot be had");
  // Local minus UTC, both read as if they were UTC calendar times.
  std::tm localCopy = local;
  const long offset = static_cast<long>(timegm(&localCopy) - timegm(&utc));
  const int8_t hours = static_cast<int8_t>(offset / 3600);
  const uint8_t minutes = static_cast<uint8_t>(std::labs(offset % 3600) / 60);
  return FormatDate(static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint8_t>(local.tm_mon + 1),
                    static_cast<uint8_t>(local.tm_mday), static_cast<uint8_t>(local.tm_hour),
                    static_cast<uint8_t>(local.tm_min), static_cast<uint8_t>(local.tm_sec), hours, minutes,
                    // Less than an hour west: no hours to carry the sign.
                    offset < 0 && hours == 0);
}

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

} // namespace DocumentFinalizeDetail

bool Document::Finalize(KOB::ProgressMonitor* monitor) { return FinalizeSave(monitor, nullptr); }

bool Document::Finalize(KOB::ProgressMonitor* monitor, SaveCommit& commit) { return FinalizeSave(monitor, &commit); }

void Document::RewriteHeader() {
  using DocumentFinalizeDetail::kHeaderSize;
  // The new header must not reach into anything the file's offsets point
  // at. The first such thing is the lowest object offset (or the newest
  // cross-reference section, should it come first); with less room than the
  // header needs, the old header stays where it is, which readers accept.
  int64_t first = m_stream->GetSize();
  for (const CRTEntry& e : m_crt)
    if (e.IsInUse() && e.Container == 0 && e.Pos > 0)
      first = std::min(first, e.Pos);
  if (m_lastXRefPos >= 0)
    first = std::min(first, m_lastXRefPos);
  if (first < static_cast<int64_t>(kHeaderSize))
    return;
  std::string header = "%PDF-" + GetVersionStr(m_format.Version) + "\r\n%\xE2\xE3\xCF\xD3\r\n";
  // What follows the header up to the first object is left-over bytes of the
  // old start; when they continue a line, that line becomes a comment.
  size_t count = kHeaderSize;
  if (first > static_cast<int64_t>(kHeaderSize)) {
    const char next = m_stream->GetChar(kHeaderSize);
    if (next != '\r' && next != '\n' && next != '%') {
      const int64_t lastStart = first - 1;
      if (m_stream->FindString("\n", kHeaderSize, lastStart, IO::InputStream::Forward) >= 0 ||
          m_stream->FindString("\r", kHeaderSize, lastStart, IO::InputStream::Forward) >= 0) {
        header.push_back('%');
        ++count;
      } else {
        // No line end before the first object: blank the rest instead.
        header.append(static_cast<size_t>(first) - kHeaderSize, ' ');
        count = static_cast<size_t>(first);
      }
    }
  }
  KeepBeforeOverwrite(0, count);
  m_stream->PutChars(0, header);
}

void Document::RewriteThinnedObjectStreams() {
  if (m_thinnedObjStms.empty())
    return;
  std::vector<ObjID> members;
  for (const CRTEntry& e : m_crt)
    if (e.IsInUse() && e.Container != 0 && !e.IsChanged() &&
        std::find(m_thinnedObjStms.begin(), m_thinnedObjStms.end(), e.Container) != m_thinnedObjStms.end())
      members.push_back(e.ID);
  // Writing one moves its entry into the new revision; the others are still
  // read from the old stream, which stays in the file unreferenced.
  for (const ObjID& id : members) {
    const ObjectPtr object = ReadIndirectObjectInternal(id, true, false, true);
    if (object)
      WriteIndirectObjectInternal(id, *object);
  }
}

bool Document::FinalizeSave(KOB::ProgressMonitor* monitor, SaveCommit* commit) {
  using namespace DocumentFinalizeDetail;
  if (!m_modified) {
    // Nothing to write. A save that switched streams still holds a complete
    // copy of the file there, which is now what the document stands on.
    if (m_saveStart) {
      try {
        m_stream->Flush();
        if (commit)
          commit->Commit();
      } catch (KOB::Errors& e) {
        RollBackSave(&e);
        throw;
      } catch (...) {
        RollBackSave(nullptr);
        throw;
      }
      EndSave();
    } else if (commit) {
      commit->Commit();
    }
    return false;
  }
  if (!m_stream || m_stream->IsReadOnly())
    MUZ_THROW(ERR_FILE_READ_ONLY);
  KOB::ProgressReporter progress(monitor, 0, 6);
  progress.SetEnabled(false);
  if (!m_rootWritten)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION, L"the catalog was never written");

  BeginSave();
  try {
    ApplyRecoveredEntries();
    WriteRepairMadeObjects();
    RewriteThinnedObjectStreams();
    if (!m_infoWritten) {
      WriteIndirectObjectInternal(m_infoID, *MakeDefaultInfo());
      m_infoWritten = true;
    }
    ++progress;
    if (m_rewriteHeader) {
      RewriteHeader();
      m_rewriteHeader = false;
    }
    ++progress;
    FlushObjectStream();
    ++progress;

    // The signature dictionary, with room for what can only be known once
    // the file is complete. It is completed in a copy: after a failure the
    // pending signature is as the caller left it.
    const bool signing = m_sigID.number != 0;
    std::vector<Placeholder> placeholders(4);
    uint64_t signatureSize = 0;
    if (signing) {
      if (m_sigDic.type != Object::Type::Dictionary)
        MUZ_THROW(ERR_INCONSISTENCY, m_sigID.number, L"signature dictionary not written");
      Object sig(m_sigDic);
      Dictionary& dic = sig.dictionary;
      dic.Set("Filter", std::make_shared<Object>(std::string("Adobe.PPKLite"), true));
      dic.Set("SubFilter", std::make_shared<Object>(std::string("adbe.pkcs7.detached"), true));
      ObjectPtr range = std::make_shared<Object>();
      range->MakeArray();
      range->array.PushBack(std::make_shared<Object>(0));
      for (int i = 0; i < 3; ++i)
        range->array.PushBack(std::make_shared<Object>(int64_t(9999999999LL)));
      dic.Set("ByteRange", range);
      std::u16string subject;
      KOB::WStrToU16(OpenSSLGetCertIssuedTo(m_signCertSel.ExtCert), subject);
      dic.Set("Name", std::make_shared<Object>(TextStringEncode(subject), false));
      dic.Set("M", std::make_shared<Object>(SigningTime(), false));
      signatureSize = OpenSSLEstimate(m_signCertSel.ExtCert);
      // Every string but the signature value is encrypted like any other
      // string of the document; the value itself must stay readable.
      dic.Set("Contents", std::make_shared<Object>(nullptr));
      if (m_securityHandler && m_encrypt)
        EncryptObjectData(sig, m_sigID);
      ObjectPtr contents = std::make_shared<Object>(std::string(static_cast<size_t>(2 * signatureSize), '\0'), false);
      dic.Set("Contents", contents);
      ObjectPtr ranges = dic.Get("ByteRange");
      for (int i = 0; i < 3; ++i)
        placeholders[i].Target = ranges->array[static_cast<uint64_t>(i + 1)];
      placeholders[3].Target = contents;

      // Notes where each placeholder landed (by identity of the object written).
      class Tracker : public Writer::Tracker {
      public:
        explicit Tracker(std::vector<Placeholder>* placeholders) : m_placeholders(placeholders) {}
        void ObjectWritten(const Object& object, int64_t position, int64_t length) override {
          for (Placeholder& p : *m_placeholders)
            if (p.Target.get() == &object) {
              p.Position = position;
              p.Length = length;
              return;
            }
        }

      private:
        std::vector<Placeholder>* m_placeholders;
      };
      {
        const int64_t size = m_stream->GetSize();
        if (size > 0 && !IsWhiteSpace(m_stream->GetChar(size - 1)))
          m_stream->PutChars(size, std::string("\r\n"));
      }
      const int64_t pos = m_stream->GetSize();
      m_stream->PutChars(pos, std::to_string(m_sigID.number) + " " + std::to_string(m_sigID.generation) + " obj\r\n");
      {
        Writer writer(m_stream, m_format.Version);
        writer.SetStreamPos(m_stream->GetSize());
        Tracker tracker(&placeholders);
        writer.Write(sig, &tracker);
      }
      m_stream->PutChars(m_stream->GetSize(), std::string("\r\nendobj\r\n"));
      for (const Placeholder& p : placeholders)
        if (!p.Target || p.Length == 0)
          MUZ_THROW(ERR_INCONSISTENCY, L"signature placeholder not written");
      CRTSetObjPos(m_sigID, pos);
    }

    CRTSave(monitor);
    ++progress;
    const std::string tail = "\r\nstartxref " + std::to_string(m_lastXRefPos) + "\r\n%%EOF\r\n";
    m_stream->PutChars(m_stream->GetSize(), tail);

    if (signing) {
      const int64_t p = placeholders[3].Position;
      const int64_t length = placeholders[3].Length;
      const int64_t total = m_stream->GetSize();
      const int64_t values[3] = {p, p + length, total - (p + length)};
      for (int i = 0; i < 3; ++i) {
        // A value of more than ten digits would run over the blank after
        // the placeholder and into the next entry.
        if (values[i] > 9999999999LL)
          MUZ_THROW(ERR_OUT_OF_RANGE, values[i]);
        // The length of the number just written.
        class Tracker : public Writer::Tracker {
        public:
          void ObjectWritten(const Object&, int64_t, int64_t length) override { m_length = length; }
          int64_t m_length = 0;
        } tracker;
        Writer writer(m_stream, m_format.Version);
        writer.SetStreamPos(placeholders[i].Position);
        writer.Write(Object(values[i]), &tracker);
        if (tracker.m_length <= 9)
          m_stream->PutChars(placeholders[i].Position + tracker.m_length,
                             std::string(static_cast<size_t>(10 - tracker.m_length), ' '));
      }
      std::vector<std::pair<int64_t, int64_t>> ranges{{0, p}, {p + length, total - (p + length)}};
      const SigHashOrData pieces = SigGetHashOrData(ranges, SigDigestData, SigSelDocument);
      std::string signature = OpenSSLSign(pieces, m_signCertSel.ExtCert, static_cast<size_t>(signatureSize));
      if (signature.size() > signatureSize)
        MUZ_THROW(ERR_INCONSISTENCY, signature.size(), signatureSize);
      signature.resize(static_cast<size_t>(signatureSize), '\0');
      m_stream->PutChars(p, "<" + Hex(signature) + "> ");
    }

    // The update is complete; it counts once it is on the disk (and, for a
    // save that replaces a file, in place of the old one).
    m_stream->Flush();
    if (commit)
      commit->Commit();
  } catch (KOB::Errors& e) {
    RollBackSave(&e);
    throw;
  } catch (...) {
    RollBackSave(nullptr);
    throw;
  }
  EndSave();
  if (m_sigID.number != 0) {
    m_sigID = ObjID();
    m_sigDic = Object();
    m_signCertSel.Clear();
  }
  m_modified = false;
  m_thinnedObjStms.clear();
  ++progress;
  m_undoSteps.clear();
  m_redoSteps.clear();
  ++progress;
  return true;
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
