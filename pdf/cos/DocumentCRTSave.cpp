// Writing the cross-reference section of a save (classic table or
// cross-reference stream), and moving a document onto another stream.
#include "pdf/cos/Document.h"

#include "common/Errors.h"
#include "common/ProgressReporter.h"
#include "pdf/Raise.h"
#include "pdf/cos/Lexical.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/Writer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace DocumentCRTSaveDetail {

// Gaps in the numbering are filled with free entries so that every number up
// to the highest one is listed; a table whose numbers are spread so thinly
// that filling would make it this much larger keeps its gaps (readers take an
// unlisted number as free) instead of allocating for numbers nobody uses.
const size_t kMaxGapFill = size_t(1) << 24;

// Bytes a value needs in a cross-reference stream field.
int BytesFor(uint64_t value) {
  int bytes = 1;
  while (bytes < 8 && (value >> (8 * bytes)) != 0)
    ++bytes;
  return bytes;
}

void PutBigEndian(std::string& out, uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Field 2 and 3 of an entry in a cross-reference stream.
std::pair<uint64_t, uint64_t> Fields(const CRTEntry& e) {
  if (!e.IsInUse())
    return {static_cast<uint64_t>(e.Pos), e.ID.generation};
  if (e.Container != 0)
    return {e.Container, e.Index};
  return {static_cast<uint64_t>(e.Pos), e.ID.generation};
}

// Runs of consecutive numbers to be written: (position in the table, count).
std::vector<std::pair<size_t, size_t>> Runs(const std::vector<CRTEntry>& crt, bool all) {
  std::vector<std::pair<size_t, size_t>> runs;
  for (size_t i = 0; i < crt.size(); ++i) {
    if (!all && !crt[i].IsChanged())
      continue;
    if (!runs.empty()) {
      std::pair<size_t, size_t>& last = runs.back();
      const size_t end = last.first + last.second;
      if (end == i && crt[end - 1].ID.number + 1 == crt[i].ID.number) {
        ++last.second;
        continue;
      }
    }
    runs.emplace_back(i, 1);
  }
  return runs;
}

} // namespace DocumentCRTSaveDetail

void Document::CRTSave(KOB::ProgressMonitor* monitor) {
  using namespace DocumentCRTSaveDetail;
  KOB::ProgressReporter progress(monitor, 0, 6);
  progress.SetEnabled(false);
  // The caller (Finalize) has checked that the stream can be written.
  BeginSave();
  try {
    // A table holding objects in object streams can only be told by a
    // cross-reference stream, whatever the format would otherwise ask for.
    bool asStream = m_format.Version >= PDF_1_5 && m_format.CRTStreams;
    if (!asStream)
      for (const CRTEntry& e : m_crt)
        if (e.IsInUse() && e.Container != 0) {
          asStream = true;
          break;
        }

    // 1. The number of the section's own stream, recorded at the offset its
    // header will have: the separator goes in first, so the offset (and the
    // startxref value) point at the header itself, not at a line break.
    ObjID streamID;
    Object xrefStream;
    if (asStream) {
      const int64_t size = m_stream->GetSize();
      const bool knownBlank = m_saveStart && m_saveStart->BlankEnd == size;
      if (size > 0 && !knownBlank && !IsWhiteSpace(m_stream->GetChar(size - 1)))
        m_stream->PutChars(size, "\r\n", 2);
      streamID = CRTGetFreeEntry(false);
      xrefStream.MakeStream(std::string());
      CRTSetObjPos(streamID, m_stream->GetSize());
      AddInternalObjNo(streamID.number);
    }
    ++progress;

    // 2. Numbers reserved but never written become free.
    for (CRTEntry& e : m_crt) {
      if (e.IsInUse() && e.Container == 0 && e.Pos == 0) {
        e.ClearInUse();
        e.ID.generation = static_cast<uint16_t>(e.ID.generation + 1);
        e.SetChanged();
      }
    }
    ++progress;

    // 3. Ascending numbers without duplicates; gaps filled with free entries.
    for (size_t i = 1; i < m_crt.size(); ++i)
      if (m_crt[i].ID.number <= m_crt[i - 1].ID.number)
        MUZ_THROW(ERR_INCONSISTENCY);
    if (!m_crt.empty() && m_crt.back().ID.number + 1 > m_crt.size() &&
        m_crt.back().ID.number < std::max(kMaxGapFill, 4 * m_crt.size())) {
      std::vector<CRTEntry> filled;
      filled.reserve(static_cast<size_t>(m_crt.back().ID.number + 1));
      ObjNo expected = 0;
      for (const CRTEntry& e : m_crt) {
        for (; expected < e.ID.number; ++expected)
          filled.push_back(CRTEntry(ObjID(expected, 0), 0, 0, false, false));
        filled.push_back(e);
        expected = e.ID.number + 1;
      }
      m_crt.swap(filled);
    }
    ++progress;

    // 4. The free list: entry 0 heads it, each free entry names the next one,
    // the last names 0.
    {
      CRTEntry* previous = nullptr;
      for (CRTEntry& e : m_crt) {
        if (e.IsInUse())
          continue;
        if (previous) {
          e.SetChanged();
          if (previous->Pos != static_cast<int64_t>(e.ID.number)) {
            previous->Pos = static_cast<int64_t>(e.ID.number);
            previous->SetChanged();
          }
        }
        previous = &e;
      }
      if (previous && previous->Pos != 0) {
        previous->Pos = 0;
        previous->SetChanged();
      }
    }
    ++progress;

    // 5. The section: every entry after a hybrid file, otherwise the changed
    // ones. A file whose own sections cannot be pointed back to had its
    // entries marked changed by the repair scan, or by the read-time recovery
    // (ApplyRecoveredEntries), so its next section is complete as it is.
    const bool all = m_hybridXRef;
    const std::vector<std::pair<size_t, size_t>> runs = Runs(m_crt, all);
    const ObjNo size = m_crt.empty() ? 0 : m_crt.back().ID.number + 1;
    Object trailer;
    trailer.MakeDictionary();
    Object& dictionaryHolder = asStream ? xrefStream : trailer;
    Dictionary& dic = dictionaryHolder.dictionary;
    if (asStream)
      dic.Set("Type", std::make_shared<Object>(std::string("XRef"), true));
    if (!m_hybridXRef && m_lastXRefPos != -1)
      dic.Set("Prev", std::make_shared<Object>(m_lastXRefPos));
    dic.Set("Size", std::make_shared<Object>(size));
    dic.Set("Root", std::make_shared<Object>(m_rootID));
    if (m_encrypt)
      dic.Set("Encrypt", std::make_shared<Object>(*m_encrypt));
    dic.Set("Info", std::make_shared<Object>(m_infoID));
    if (!m_fileID0.empty()) {
      ObjectPtr id = std::make_shared<Object>();
      id->MakeArray();
      id->array.PushBack(std::make_shared<Object>(m_fileID0, false));
      id->array.PushBack(std::make_shared<Object>(m_fileID1, false));
      dic.Set("ID", id);
    }

    if (asStream) {
      uint64_t max2 = 0, max3 = 0;
      for (const CRTEntry& e : m_crt) {
        const std::pair<uint64_t, uint64_t> f = Fields(e);
        max2 = std::max(max2, f.first);
        max3 = std::max(max3, f.second);
      }
      const int w2 = BytesFor(max2), w3 = BytesFor(max3);
      ObjectPtr index = std::make_shared<Object>();
      index->MakeArray();
      std::string& data = xrefStream.text;
      for (const std::pair<size_t, size_t>& run : runs) {
        index->array.PushBack(std::make_shared<Object>(m_crt[run.first].ID.number));
        index->array.PushBack(std::make_shared<Object>(run.second));
        for (size_t i = run.first; i < run.first + run.second; ++i) {
          const CRTEntry& e = m_crt[i];
          const std::pair<uint64_t, uint64_t> f = Fields(e);
          data.push_back(static_cast<char>(!e.IsInUse() ? 0 : (e.Container != 0 ? 2 : 1)));
          PutBigEndian(data, f.first, w2);
          PutBigEndian(data, f.second, w3);
        }
      }
      dic.Set("Index", index);
      ObjectPtr w = std::make_shared<Object>();
      w->MakeArray();
      w->array.PushBack(std::make_shared<Object>(1));
      w->array.PushBack(std::make_shared<Object>(w2));
      w->array.PushBack(std::make_shared<Object>(w3));
      dic.Set("W", w);
      if (m_format.FlateCRTStreams)
        EncodeIndirectObjectInternal(xrefStream, Flate, false, 0, 0, 0, std::string());
      m_lastXRefPos = m_stream->GetSize();
      WriteCRTOrObjectStream(streamID, xrefStream, false);
    } else {
      const int64_t start = m_stream->GetSize();
      m_lastXRefPos = start;
      int64_t pos = start;
      const auto append = [this, &pos](const std::string& bytes) {
        m_stream->PutChars(pos, bytes);
        pos += static_cast<int64_t>(bytes.size());
      };
      append("xref\r\n");
      char line[32];
      std::string lines;
      for (const std::pair<size_t, size_t>& run : runs) {
        append(std::to_string(m_crt[run.first].ID.number) + " " + std::to_string(run.second) + "\r\n");
        lines.clear();
        lines.reserve(run.second * 20);
        for (size_t i = run.first; i < run.first + run.second; ++i) {
          const CRTEntry& e = m_crt[i];
          // Ten digits hold every offset below 10,000,000,000; a larger one
          // would make the line longer than 20 bytes and the table unreadable.
          if (e.Pos < 0 || e.Pos > 9999999999LL)
            MUZ_THROW(ERR_OUT_OF_RANGE);
          std::snprintf(line, sizeof line, "%010lld %05u %c\r\n", static_cast<long long>(e.Pos),
                        static_cast<unsigned>(e.ID.generation), e.IsInUse() ? 'n' : 'f');
          lines += line;
        }
        append(lines);
      }
      append("trailer\r\n");
      Writer writer(m_stream, m_format.Version);
      writer.Write(trailer, nullptr);
    }
    ++progress;

    // 6.
    for (CRTEntry& e : m_crt)
      e.ClearChanged();
    m_hybridXRef = false;
    ++progress;
  } catch (KOB::Errors& e) {
    RollBackSave(&e);
    throw;
  } catch (...) {
    RollBackSave(nullptr);
    throw;
  }
}

void Document::SwitchStream(IO::Stream::Ptr stream, KOB::ProgressMonitor* monitor) {
  if (stream == m_stream)
    return;
  if (!stream || stream->GetSize() != 0 || stream->IsReadOnly())
    MUZ_THROW(ERR_WRONG_PARAM);
  // The switch starts a save: until it completes, the document can go back to
  // the stream it came from.
  BeginSave();
  IO::Stream::Ptr previous = m_stream;
  try {
    m_stream = stream;
    GuardSaveStream();
    m_saveStart->BlankEnd = -1;
    const int64_t size = previous->GetSize();
    KOB::ProgressReporter progress(monitor, 0, size);
    progress.SetEnabled(false);
    // Copied through one buffer of fixed size, so memory does not grow with
    // the file.
    const int64_t chunk = 512;
    std::string buffer;
    for (int64_t pos = 0; pos < size; pos += chunk) {
      const size_t count = static_cast<size_t>(std::min(chunk, size - pos));
      previous->GetChars(pos, count, buffer);
      stream->PutChars(pos, buffer);
      progress.SetProgress(pos + static_cast<int64_t>(count));
    }
  } catch (KOB::Errors& e) {
    RollBackSave(&e);
    throw;
  } catch (...) {
    RollBackSave(nullptr);
    throw;
  }
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
