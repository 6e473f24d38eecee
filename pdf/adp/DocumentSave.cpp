// Saving the typed document: the changed objects go into the COS document,
// which completes the file as an incremental update or as a full rewrite.
//
// A save changes the typed document only once the file is complete. Until
// then every dirty object keeps its state (in memory or in the swap store)
// and the undo and redo history stays; a failure anywhere leaves both as they
// were, and the COS document takes its own part of the save back.
//
// The user's file is replaced only by a complete new one: an incremental
// update is appended in place (the COS document cuts it off again after a
// failure); a rewrite is built in a file beside the target and renamed over
// it once complete, or, for a stream without a name, built in a temporary
// file and copied over the stream only once complete.
#include "common/ProgressReporter.h"
#include "pdf/Raise.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/DocumentSnapshot.h"
#include "pdf/adp/StreamBase.h"
#include "pdf/adp/TypedStream.h"
#include "pdf/adp/memory/Swapable.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/Options.h"
#include "pdf/cos/TempStore.h"
#include "pdf/io/File.h"
#include "pdf/io/ReplacementFile.h"
#include "pdf/io/TempFile.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace DocumentSaveDetail {

// The last step of a save into a replacement file: rename it into place.
class CommitReplacement : public COS::Document::SaveCommit {
public:
  explicit CommitReplacement(IO::ReplacementFile& file) : m_file(file) {}
  void Commit() override { m_file.Commit(); }

private:
  IO::ReplacementFile& m_file;
};

// The file a stream stands for, when it has a name: such a file is replaced
// through a new file beside it instead of being written over.
std::wstring PathOf(const IO::Stream::Ptr& stream) {
  if (auto file = std::dynamic_pointer_cast<IO::File>(stream))
    return file->GetPath();
  if (auto replacement = std::dynamic_pointer_cast<IO::ReplacementFile>(stream))
    if (replacement->IsCommitted())
      return replacement->GetPath();
  return std::wstring();
}

} // namespace DocumentSaveDetail

class Document::SaveSteps {
public:
  static void CheckEntry(const Memory::ObjRepPtr& entry) {
    const Memory::SwapableRef* record = entry.GetRef();
    if (!record)
      MUZ_THROW(ERR_MM_GENERAL_FAILURE);
    if (!record->ID.IsValid())
      MUZ_THROW(ERR_MM_GENERAL_FAILURE, record->ID.number, record->ID.generation);
  }

  // The state a save writes for a dirty record, read without taking it out
  // of the swap store: the state must outlive a failed save. Only new data
  // of a typed stream is encoded; a stream whose data nobody changed keeps
  // its filters and bytes (also when it had none).
  static COS::ObjectPtr DirtyForm(Document& d, const Memory::SwapableRef& record, bool encodeStreams) {
    COS::ObjectPtr form;
    if (record.Object) {
      form = record.Object->SaveSerialize();
      if (!form)
        MUZ_THROW(ERR_INCONSISTENCY, record.ID.number);
      const StreamBase* stream = dynamic_cast<const StreamBase*>(record.Object);
      if (const TypedStream* typed = dynamic_cast<const TypedStream*>(record.Object))
        stream = &typed->GetStreamPart();
      if (encodeStreams && stream && stream->IsDataChanged() && form->type == COS::Object::Type::Stream)
        d.m_cos->EncodeIndirectObject(*form, &d, false);
    } else if (d.m_swapStore && d.m_swapStore->FindEntry(record.ID)) {
      form = d.m_swapStore->ReadIndirectObject(record.ID, false);
    } else {
      // Dirty with no state anywhere: the change would be lost unseen.
      MUZ_THROW(ERR_MM_INCONSISTENCY, record.ID.number, record.ID.generation);
    }
    return form;
  }

  // Writes every dirty object into the COS document and completes the file
  // there (commit, when given, is the save's last step). Returns the records
  // written; the typed document is not changed. On failure the COS document
  // takes the save back and the error is raised.
  static std::vector<Memory::ObjRepPtr> SaveObjects(Document& d, bool encodeStreams, COS::ObjID& signature,
                                                    COS::SigCertSel& certificate, KOB::ProgressMonitor* monitor,
                                                    COS::Document::SaveCommit* commit) {
    std::vector<Memory::ObjRepPtr> written;
    COS::Document& cos = *d.m_cos;
    try {
      // Inside: a save that switched streams before is taken back as well.
      for (const Memory::ObjRepPtr& entry : d.m_table)
        CheckEntry(entry);
      KOB::ProgressReporter progress(monitor, 0, static_cast<int64_t>(d.m_table.size()));
      progress.SetEnabled(false);
      for (const Memory::ObjRepPtr& entry : d.m_table) {
        const Memory::SwapableRef& record = *entry.GetRef();
        if (record.Dirty) {
          COS::ObjectPtr form = DirtyForm(d, record, encodeStreams);
          cos.WriteIndirectObject(record.ID, *form);
          written.push_back(entry);
        } else if (!d.m_source && (record.ID == cos.GetRootObjID() || record.ID == cos.GetInfoObjID())) {
          // A new document's first save: a catalog or information dictionary
          // nobody changed exists only as the default the COS document
          // supplies on reading; the file needs it written.
          COS::ObjectPtr form =
              record.Object ? record.Object->SaveSerialize() : cos.ReadIndirectObjectOrDefault(record.ID);
          cos.WriteIndirectObject(record.ID, *form);
        }
        ++progress;
      }
      cos.GetSignParams(signature, certificate);
      if (commit)
        cos.Finalize(monitor, *commit);
      else
        cos.Finalize(monitor);
    } catch (...) {
      cos.CancelSave();
      throw;
    }
    return written;
  }

  // The written objects are in the file now: they are clean, and the states
  // kept for them in the swap store go.
  static void MarkWritten(Document& d, const std::vector<Memory::ObjRepPtr>& written) noexcept {
    for (const Memory::ObjRepPtr& entry : written) {
      Memory::SwapableRef& record = *entry.GetRef();
      record.Dirty = false;
      if (d.m_swapStore && d.m_swapStore->FindEntry(record.ID)) {
        try {
          d.m_swapStore->DeleteIndirectObject(record.ID);
        } catch (...) {
          // A left-over state of a clean record is never read.
        }
      }
    }
  }

  // The history follows the COS document's: a completed save that wrote
  // something ends both levels' steps; one that found nothing to write keeps
  // them at both levels.
  static void TrimHistory(Document& d) noexcept {
    if (d.m_cos->GetUndoSteps() == 0)
      d.m_undo.clear();
    if (d.m_cos->GetRedoSteps() == 0)
      d.m_redo.clear();
  }

  // After a signing save the signature dictionary's object leaves memory, so
  // that its next access reads the final values from the file.
  static void UnloadSignature(Document& d, const COS::ObjID& signature) noexcept {
    if (signature.number == 0)
      return;
    const size_t position = d.FindEntry(signature);
    if (position >= d.m_table.size())
      return;
    Memory::SwapableRef* record = d.m_table[position].GetRef();
    if (record && record->Object && !record->Dirty) {
      delete record->Object;
      record->Object = nullptr;
    }
  }

  // Builds a complete new file over target from the current COS document,
  // with the dirty objects' states in place of the file's versions. Objects
  // keep their numbers and generations. The new document is returned
  // finalized; the typed document and its COS document are not changed.
  static COS::Document::Ptr RewriteTo(Document& d, IO::Stream::Ptr target, const COS::ObjID& signature,
                                      const COS::SigCertSel& certificate, KOB::ProgressMonitor* monitor,
                                      COS::Document::SaveCommit* commit) {
    for (const Memory::ObjRepPtr& entry : d.m_table)
      CheckEntry(entry);
    COS::Document& current = *d.m_cos;
    const COS::PDFFormat format = current.GetFormat();
    const COS::ObjID root = current.GetRootObjID();
    const COS::ObjID info = current.GetInfoObjID();
    std::string id0, id1;
    current.GetID(id0, id1);
    // A file read without a usable /ID gets a new one.
    if (id0.size() != 16 || id1.size() != 16)
      id0.clear(), id1.clear();
    COS::Options options;
    options.CacheObjStms = true;
    options.ReuseFreeObjNos = true;
    options.MaxObjStmObjects = 200;
    // The handler the file was opened with keeps no encryption that the file
    // did not have.
    COS::SecurityHandler::Ptr handler = d.m_saveHandler;
    if (handler && handler == d.m_openHandler && !current.IsEncrypted())
      handler = nullptr;
    if (target->GetSize() != 0)
      target->Resize(0, '\0');
    auto copy = std::make_shared<COS::Document>(target, false, format, handler, root, info, id0, id1, d.m_maxUndoSteps,
                                                options);
    std::vector<COS::ObjID> ids;
    current.GetExistingIndirectObjects(ids, 0, 0);
    try {
      KOB::ProgressReporter progress(monitor, 0, static_cast<int64_t>(ids.size()));
      progress.SetEnabled(false);
      int64_t done = 0;
      for (const COS::ObjID& id : ids) {
        if (id != root && id != info)
          copy->CreateIndirectObject(id);
        progress.SetProgress(++done);
      }
      if (signature.number != 0)
        copy->SetSignParams(signature, certificate);
      size_t dirtyWritten = 0;
      done = 0;
      for (const COS::ObjID& id : ids) {
        COS::ObjectPtr object;
        const size_t position = d.FindEntry(id);
        const Memory::SwapableRef* record = position < d.m_table.size() ? d.m_table[position].GetRef() : nullptr;
        if (record && record->Dirty) {
          object = DirtyForm(d, *record, true);
          ++dirtyWritten;
        } else {
          object = current.ReadIndirectObjectOrDefault(id);
        }
        copy->WriteIndirectObject(id, *object);
        progress.SetProgress(++done);
      }
      // Every change must be in the new file; a dirty object the COS
      // document does not list would be lost without a word.
      size_t dirty = 0;
      for (const Memory::ObjRepPtr& entry : d.m_table)
        if (entry.GetRef()->Dirty)
          ++dirty;
      if (dirty != dirtyWritten)
        MUZ_THROW(ERR_MM_INCONSISTENCY, dirty, dirtyWritten);
      if (commit)
        copy->Finalize(monitor, *commit);
      else
        copy->Finalize(monitor);
    } catch (...) {
      copy->CancelSave();
      throw;
    }
    return copy;
  }

  // The rewrite is complete: the typed document stands on the new COS
  // document from now on. Nothing here fails.
  static void Adopt(Document& d, const COS::Document::Ptr& copy, const IO::Stream::Ptr& source,
                    const COS::ObjID& signature) noexcept {
    for (const Memory::ObjRepPtr& entry : d.m_table) {
      Memory::SwapableRef& record = *entry.GetRef();
      if (record.Dirty) {
        record.Dirty = false;
        if (d.m_swapStore && d.m_swapStore->FindEntry(record.ID)) {
          try {
            d.m_swapStore->DeleteIndirectObject(record.ID);
          } catch (...) {
          }
        }
      }
      // Typed streams still holding filtered data decode it through the
      // document they were read from; that is the new one now.
      if (StreamBase* stream = dynamic_cast<StreamBase*>(record.Object))
        stream->RebindDecoder(copy);
      else if (TypedStream* typed = dynamic_cast<TypedStream*>(record.Object))
        typed->GetStreamPart().RebindDecoder(copy);
    }
    d.m_cos = copy;
    d.m_source = source;
    d.m_undo.clear();
    d.m_redo.clear();
    if (d.m_saveHandler != d.m_openHandler)
      d.m_openHandler = d.m_saveHandler;
    else
      d.m_fullSave = false;
    UnloadSignature(d, signature);
  }

  // A full rewrite into target, which becomes the source stream.
  static void Rewrite(Document& d, IO::Stream::Ptr target, KOB::ProgressMonitor* monitor) {
    COS::ObjID signature;
    COS::SigCertSel certificate;
    d.m_cos->GetSignParams(signature, certificate);
    const std::wstring path = DocumentSaveDetail::PathOf(target);
    if (!path.empty()) {
      auto file = std::make_shared<IO::ReplacementFile>(path);
      DocumentSaveDetail::CommitReplacement commit(*file);
      COS::Document::Ptr copy = RewriteTo(d, file, signature, certificate, monitor, &commit);
      Adopt(d, copy, file, signature);
      return;
    }
    if (target == d.m_source || target == d.m_cos->GetStream()) {
      // The stream the document reads from: the new file is made in a
      // temporary file first and copied over the stream once complete.
      auto temp = std::make_shared<IO::TempFile>(L"adp", L"pdf");
      COS::Document::Ptr copy = RewriteTo(d, temp, signature, certificate, monitor, nullptr);
      target->Resize(0, '\0');
      copy->SwitchStream(target, monitor);
      copy->Finalize(monitor);
      Adopt(d, copy, target, signature);
      return;
    }
    COS::Document::Ptr copy = RewriteTo(d, target, signature, certificate, monitor, nullptr);
    Adopt(d, copy, target, signature);
  }

  // An incremental update where the COS document stands now.
  static void Update(Document& d, KOB::ProgressMonitor* monitor, COS::Document::SaveCommit* commit) {
    COS::ObjID signature;
    COS::SigCertSel certificate;
    const std::vector<Memory::ObjRepPtr> written = SaveObjects(d, true, signature, certificate, monitor, commit);
    MarkWritten(d, written);
    TrimHistory(d);
    UnloadSignature(d, signature);
  }

  static bool NeedsRewrite(const Document& d) { return d.m_saveHandler != d.m_openHandler || d.m_fullSave; }
};

void Document::Save(KOB::ProgressMonitor* monitor) {
  const KindTestReadsForgotten forgotten(*this);
  if (!m_source)
    MUZ_THROW(ERR_NOT_INITIALIZED);
  if (m_source->IsReadOnly())
    MUZ_THROW(ERR_FILE_READ_ONLY);
  if (!m_cos)
    MUZ_THROW(ERR_INCONSISTENCY);
  DropLoadedFromSwapStore();
  if (SaveSteps::NeedsRewrite(*this))
    SaveSteps::Rewrite(*this, m_source, monitor);
  else
    SaveSteps::Update(*this, monitor, nullptr);
}

void Document::SaveTo(IO::Stream::Ptr target, KOB::ProgressMonitor* monitor) {
  const KindTestReadsForgotten forgotten(*this);
  if (!target)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (target->IsReadOnly())
    MUZ_THROW(ERR_FILE_READ_ONLY);
  if (!m_cos)
    MUZ_THROW(ERR_INCONSISTENCY);
  if (target == m_source || target == m_cos->GetStream()) {
    // Saving onto the document's own stream is a save.
    Save(monitor);
    return;
  }
  const std::wstring path = DocumentSaveDetail::PathOf(target);
  if (!path.empty()) {
    // A named file is replaced as a whole, never emptied first.
    SaveToFile(path, monitor);
    return;
  }
  DropLoadedFromSwapStore();
  if (SaveSteps::NeedsRewrite(*this)) {
    SaveSteps::Rewrite(*this, target, monitor);
    return;
  }
  // A stream without a name holds nothing of the user's: it receives a copy
  // of the file and the update. A failure takes the switch back.
  if (target->GetSize() != 0)
    target->Resize(0, '\0');
  m_cos->SwitchStream(target, monitor);
  SaveSteps::Update(*this, monitor, nullptr);
  m_source = target;
}

void Document::SaveToFile(const std::wstring& path, KOB::ProgressMonitor* monitor) {
  const KindTestReadsForgotten forgotten(*this);
  if (path.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!m_cos)
    MUZ_THROW(ERR_INCONSISTENCY);
  DropLoadedFromSwapStore();
  auto file = std::make_shared<IO::ReplacementFile>(path);
  if (SaveSteps::NeedsRewrite(*this)) {
    COS::ObjID signature;
    COS::SigCertSel certificate;
    m_cos->GetSignParams(signature, certificate);
    DocumentSaveDetail::CommitReplacement commit(*file);
    COS::Document::Ptr copy = SaveSteps::RewriteTo(*this, file, signature, certificate, monitor, &commit);
    SaveSteps::Adopt(*this, copy, file, signature);
    return;
  }
  m_cos->SwitchStream(file, monitor);
  DocumentSaveDetail::CommitReplacement commit(*file);
  COS::ObjID signature;
  COS::SigCertSel certificate;
  const std::vector<Memory::ObjRepPtr> written =
      SaveSteps::SaveObjects(*this, true, signature, certificate, monitor, &commit);
  if (!file->IsCommitted()) {
    // Cannot happen: a switched stream always completes its save with the
    // commit. Were it to, the file would not be in place, so nothing counts
    // as saved.
    MUZ_THROW(ERR_INCONSISTENCY, L"replacement not committed");
  }
  SaveSteps::MarkWritten(*this, written);
  SaveSteps::TrimHistory(*this);
  SaveSteps::UnloadSignature(*this, signature);
  m_source = file;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
