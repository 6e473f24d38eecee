// Writing indirect objects, on their own or packed into object streams, and the
// bookkeeping that lets a failed save be taken back whole.
#include "pdf/cos/Document.h"

#include "common/Errors.h"
#include "pdf/Base.h"
#include "pdf/Raise.h"
#include "pdf/cos/Lexical.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/Writer.h"
#include "pdf/io/StringBuffer.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace DocumentWriteDetail {

// Records of a failed roll-back go in front of the original error, which stays
// the newest record: callers act on what made the save fail.
void MergeRollBackErrors(KOB::Errors* original, KOB::Errors& rollBack) {
  if (original && !rollBack.empty())
    original->insert(original->begin(), rollBack.begin(), rollBack.end());
}

std::string ObjectHeader(const ObjID& id) {
  std::string header = std::to_string(id.number);
  header.push_back(' ');
  header += std::to_string(id.generation);
  header += " obj\r\n";
  return header;
}

} // namespace DocumentWriteDetail

// ---- the save under way ----

Document::SaveStart::~SaveStart() {
  if (!Completed)
    RestoreStreams(nullptr);
}

void Document::SaveStart::RestoreStreams(KOB::Errors* errors) {
  // Newest stream first; within a stream, the oldest overwrite is restored last
  // so that bytes overwritten twice end up as they were before the save.
  for (auto s = Streams.rbegin(); s != Streams.rend(); ++s) {
    if (!s->Stream)
      continue;
    try {
      for (auto o = s->Overwritten.rbegin(); o != s->Overwritten.rend(); ++o)
        s->Stream->PutChars(o->first, o->second);
      // Also at the same tracked size: a write that failed part-way may
      // have left bytes the stream does not count.
      if (s->Stream->GetSize() >= s->Size)
        s->Stream->Resize(s->Size, 0);
      s->Stream->Flush();
    } catch (const KOB::Errors& e) {
      if (errors)
        errors->insert(errors->end(), e.begin(), e.end());
    } catch (...) {
      if (errors)
        errors->push_back(MUZ_ERRORS(ERR_UNKNOWN, L"restoring the file after a failed save").front());
    }
  }
  Streams.clear();
  Completed = true;
}

void Document::BeginSave() {
  if (m_saveStart)
    return;
  std::unique_ptr<SaveStart> start(new SaveStart);
  start->Completed = true; // nothing to cut back until the snapshot is whole
  start->DocumentStream = m_stream;
  start->CRT = m_crt;
  start->InternalObjNos = m_internalObjNos;
  start->LastXRefPos = m_lastXRefPos;
  start->RootWritten = m_rootWritten;
  start->InfoWritten = m_infoWritten;
  start->Modified = m_modified;
  start->RewriteHeader = m_rewriteHeader;
  start->HybridXRef = m_hybridXRef;
  start->ObjStmID = m_objStmID;
  if (m_objStm)
    start->ObjStm = std::make_shared<Object>(*m_objStm);
  start->ObjStmCount = m_objStmCount;
  start->ObjStmPairs = m_objStmPairs;
  start->UndoSteps = m_undoSteps;
  start->RedoSteps = m_redoSteps;
  SaveStreamState state;
  state.Stream = m_stream;
  state.Size = m_stream ? m_stream->GetSize() : 0;
  start->Streams.push_back(state);
  start->Completed = false;
  m_saveStart = std::move(start);
}

void Document::GuardSaveStream() {
  if (!m_saveStart)
    return;
  for (const SaveStreamState& s : m_saveStart->Streams)
    if (s.Stream == m_stream)
      return;
  SaveStreamState state;
  state.Stream = m_stream;
  state.Size = m_stream->GetSize();
  m_saveStart->Streams.push_back(state);
}

void Document::KeepBeforeOverwrite(int64_t pos, size_t count) {
  if (!m_saveStart || count == 0)
    return;
  for (SaveStreamState& s : m_saveStart->Streams) {
    if (s.Stream != m_stream)
      continue;
    // Only bytes that were there before the save need to come back; what the
    // save appended is cut off anyway.
    const int64_t end = std::min<int64_t>(pos + static_cast<int64_t>(count), s.Size);
    if (pos < end) {
      std::string bytes;
      m_stream->GetChars(pos, static_cast<size_t>(end - pos), bytes);
      s.Overwritten.emplace_back(pos, std::move(bytes));
    }
    return;
  }
}

void Document::RollBackSave(KOB::Errors* errors) {
  if (!m_saveStart)
    return;
  std::unique_ptr<SaveStart> start = std::move(m_saveStart);
  KOB::Errors rollBack;
  start->RestoreStreams(&rollBack);
  DocumentWriteDetail::MergeRollBackErrors(errors, rollBack);
  m_stream = start->DocumentStream;
  m_crt = std::move(start->CRT);
  m_internalObjNos = std::move(start->InternalObjNos);
  m_lastXRefPos = start->LastXRefPos;
  m_rootWritten = start->RootWritten;
  m_infoWritten = start->InfoWritten;
  m_modified = start->Modified;
  m_rewriteHeader = start->RewriteHeader;
  m_hybridXRef = start->HybridXRef;
  m_objStmID = start->ObjStmID;
  m_objStm = start->ObjStm;
  m_objStmCount = start->ObjStmCount;
  m_objStmPairs = std::move(start->ObjStmPairs);
  m_undoSteps = std::move(start->UndoSteps);
  m_redoSteps = std::move(start->RedoSteps);
  // An object stream the save wrote may have been read and cached; its number
  // is free again and may name another stream next time.
  m_objStmCache.clear();
}

void Document::EndSave() {
  if (!m_saveStart)
    return;
  m_saveStart->Completed = true;
  m_saveStart.reset();
}

void Document::CancelSave() { RollBackSave(nullptr); }

// ---- writing ----

void Document::AppendObjectBlock(const ObjID& id, const Object& object) {
  // The whole block is put together in memory and appended with one write:
  // the table is changed only after it is in the stream, and a file stream
  // gets one system call per object instead of one per token.
  std::string block;
  const int64_t size = m_stream->GetSize();
  const bool knownBlank = m_saveStart && m_saveStart->BlankEnd == size;
  if (size > 0 && !knownBlank && !IsWhiteSpace(m_stream->GetChar(size - 1)))
    block = "\r\n";
  const int64_t pos = size + static_cast<int64_t>(block.size());
  block += DocumentWriteDetail::ObjectHeader(id);
  {
    IO::Stream::Ptr buffer = std::make_shared<IO::StringBuffer>(block);
    Writer writer(buffer, m_format.Version);
    writer.Write(object, nullptr);
  }
  block += "\r\nendobj\r\n";
  m_stream->PutChars(size, block);
  if (m_saveStart)
    m_saveStart->BlankEnd = size + static_cast<int64_t>(block.size());
  CRTSetObjPos(id, pos);
  m_modified = true;
}

void Document::WriteIndirectObject(const ObjID& id, const Object& object) {
  if (!CheckIfIndirectObjectExists(id))
    MUZ_THROW(ERR_OBJECT_NOT_FOUND, std::to_string(id.number), id.generation);
  // Edits go to a working copy; the caller's object never changes.
  std::unique_ptr<Object> copy;
  auto working = [&]() -> Object& {
    if (!copy)
      copy.reset(new Object(object));
    return *copy;
  };
  if (id == m_rootID && (object.type == Object::Type::Dictionary)) {
    const std::string version = GetVersionStr(m_format.Version);
    ConstObjectPtr type = object.dictionary.Get("Type");
    if (!type || type->type != Object::Type::Name || type->text != "Catalog")
      working().dictionary.Set("Type", std::make_shared<Object>(std::string("Catalog"), true));
    ConstObjectPtr versionName = object.dictionary.Get("Version");
    if (!versionName || versionName->type != Object::Type::Name || versionName->text != version)
      working().dictionary.Set("Version", std::make_shared<Object>(version, true));
  }
  if (id == m_infoID && object.type == Object::Type::Dictionary) {
    const std::string producer = GetLibraryInfo();
    ConstObjectPtr current = object.dictionary.Get("Producer");
    if (!current || current->type != Object::Type::String || current->text != producer)
      working().dictionary.Set("Producer", std::make_shared<Object>(producer, false));
  }
  if (m_sigID.number != 0 && id == m_sigID) {
    // Held back: Finalize writes it with room for its byte ranges and value.
    m_sigDic = copy ? *copy : object;
    return;
  }
  WriteIndirectObjectInternal(id, copy ? *copy : object);
  if (id == m_rootID)
    m_rootWritten = true;
  if (id == m_infoID)
    m_infoWritten = true;
}

void Document::WriteIndirectObjectInternal(const ObjID& id, const Object& object) {
  if (!id.IsValid() || object.type == Object::Type::Reference)
    MUZ_THROW(ERR_WRONG_PARAM, id.number, id.generation);
  if (!m_stream || m_stream->IsReadOnly())
    MUZ_THROW(ERR_FILE_READ_ONLY);
  // Strings of an object stream's members are encrypted only as part of the
  // stream; where streams stay in clear but strings are encrypted, packing
  // would leave the strings readable, so such documents write objects singly.
  const bool pack = m_format.Version >= PDF_1_5 && m_format.CRTStreams && object.type != Object::Type::Stream &&
                    id.generation == 0 && id != m_rootID && CryptAllowsObjectStreams();
  BeginSave();
  try {
    if (!pack) {
      if (m_securityHandler && m_encrypt) {
        Object encrypted(object);
        EncryptObjectData(encrypted, id);
        AppendObjectBlock(id, encrypted);
      } else {
        AppendObjectBlock(id, object);
      }
      return;
    }
    if (!m_objStm)
      OpenObjectStream();
    std::string& data = m_objStm->text;
    const size_t pairsLength = m_objStmPairs.size();
    const size_t dataLength = data.size();
    try {
      m_objStmPairs += std::to_string(id.number);
      m_objStmPairs.push_back(' ');
      m_objStmPairs += std::to_string(dataLength);
      m_objStmPairs.push_back(' ');
      // Serialised straight onto the end of the stream's data.
      IO::Stream::Ptr buffer = std::make_shared<IO::StringBuffer>(data);
      Writer writer(buffer, m_format.Version);
      writer.Write(object, nullptr);
      CRTSetObjContainer(id, m_objStmID.number, m_objStmCount);
    } catch (...) {
      m_objStmPairs.resize(pairsLength);
      data.resize(dataLength);
      throw;
    }
    m_modified = true;
    ++m_objStmCount;
    const uint16_t limit = m_options.MaxObjStmObjects == 0 ? uint16_t(0xFFFF) : m_options.MaxObjStmObjects;
    if (m_objStmCount >= limit)
      FlushObjectStream();
  } catch (KOB::Errors& e) {
    RollBackSave(&e);
    throw;
  } catch (...) {
    RollBackSave(nullptr);
    throw;
  }
}

void Document::WriteCRTOrObjectStream(const ObjID& id, Object& object, bool encrypt) {
  if (!id.IsValid() || object.type == Object::Type::Reference)
    MUZ_THROW(ERR_WRONG_PARAM, id.number, id.generation);
  if (!m_stream || m_stream->IsReadOnly())
    MUZ_THROW(ERR_FILE_READ_ONLY);
  BeginSave();
  try {
    if (encrypt && m_securityHandler && m_encrypt)
      EncryptObjectData(object, id);
    AppendObjectBlock(id, object);
  } catch (KOB::Errors& e) {
    RollBackSave(&e);
    throw;
  } catch (...) {
    RollBackSave(nullptr);
    throw;
  }
}

void Document::OpenObjectStream() {
  const ObjID id = CRTGetFreeEntry(false);
  try {
    ObjectPtr stream = std::make_shared<Object>();
    stream->MakeStream(std::string());
    stream->dictionary.Set("Type", std::make_shared<Object>(std::string("ObjStm"), true));
    AddInternalObjNo(id.number);
    m_objStmID = id;
    m_objStm = stream;
  } catch (...) {
    m_objStm.reset();
    m_objStmID = ObjID();
    try {
      CRTFreeEntry(id);
    } catch (...) {
    }
    throw;
  }
}

void Document::FlushObjectStream() {
  if (!m_objStm || m_objStmPairs.empty())
    return;
  // The stream is completed in a copy: when writing it fails, the open stream
  // and its pairs are as they were (and the save is taken back), so no table
  // entry is left pointing into a stream that never reached the file.
  Object stream;
  stream.MakeStream(m_objStmPairs + m_objStm->text);
  stream.dictionary = m_objStm->dictionary;
  BeginSave();
  try {
    stream.dictionary.Set("N", std::make_shared<Object>(m_objStmCount));
    stream.dictionary.Set("First", std::make_shared<Object>(m_objStmPairs.size()));
    if (m_format.FlateCRTStreams)
      EncodeIndirectObjectInternal(stream, Flate, false, 0, 0, 0, std::string());
    WriteCRTOrObjectStream(m_objStmID, stream, true);
  } catch (KOB::Errors& e) {
    RollBackSave(&e);
    throw;
  } catch (...) {
    RollBackSave(nullptr);
    throw;
  }
  m_objStmID = ObjID();
  m_objStm.reset();
  m_objStmCount = 0;
  m_objStmPairs.clear();
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
