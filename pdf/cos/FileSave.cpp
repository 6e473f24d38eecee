#include "pdf/cos/FileSave.h"

#include "common/ErrorNames.h"
#include "common/Errors.h"
#include "common/ProgressReporter.h"
#include "pdf/Raise.h"
#include "pdf/cos/Object.h"
#include "pdf/io/ReplacementFile.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace FileSaveDetail {

// The last step of a save into a replacement file: rename it into place.
class ReplaceOnCommit : public Document::SaveCommit {
public:
  explicit ReplaceOnCommit(IO::ReplacementFile& file) : m_file(file) {}
  void Commit() override { m_file.Commit(); }

private:
  IO::ReplacementFile& m_file;
};

// Failures that are not the damage of one object: a cancelled read, keys
// that do not open the file, memory running out.
bool EndsTheSave(const KOB::Errors& errors) {
  for (const KOB::Error& e : errors) {
    const std::string code = e.GetCode();
    if (code == KOB::GetErrorName(KOB::aborted) || code == GetErrorName(ERR_PDF_WRONG_PASSWORD) ||
        code == GetErrorName(ERR_NOT_ENOUGH_MEMORY) || code == GetErrorName(ERR_PDF_NO_SEC_HANDLER))
      return true;
  }
  return false;
}

bool WriteAndFinalize(Document& document, const SaveChanges& writeChanges, KOB::ProgressMonitor* monitor,
                      Document::SaveCommit* commit) {
  try {
    if (writeChanges)
      writeChanges(document);
  } catch (...) {
    document.CancelSave();
    throw;
  }
  return commit ? document.Finalize(monitor, *commit) : document.Finalize(monitor);
}

Document::Ptr FullCopy(Document& source, IO::Stream::Ptr target, KOB::ProgressMonitor* monitor,
                       Document::SaveCommit* commit) {
  std::string id0, id1;
  source.GetID(id0, id1);
  // A file read without /ID gets one: a new file always carries its identifier.
  if (id0.size() != 16 || id1.size() != 16)
    id0.clear(), id1.clear();
  Options options;
  options.CacheObjStms = true;
  options.ReuseFreeObjNos = true;
  options.MaxObjStmObjects = 200;
  // The copy keeps the encryption of an encrypted source; a handler given to
  // open a file that turned out not to be encrypted has nothing to keep.
  const SecurityHandler::Ptr handler = source.IsEncrypted() ? source.GetSecurityHandler() : nullptr;
  Document::Ptr copy = std::make_shared<Document>(target, false, source.GetFormat(), handler, source.GetRootObjID(),
                                                  source.GetInfoObjID(), id0, id1, size_t(0), options);
  std::vector<ObjID> ids;
  source.GetExistingIndirectObjects(ids, 0, 0);
  for (const ObjID& id : ids)
    if (id != source.GetRootObjID() && id != source.GetInfoObjID())
      copy->CreateIndirectObject(id);
  KOB::ProgressReporter progress(monitor, 0, static_cast<int64_t>(ids.size()) + 1);
  try {
    for (const ObjID& id : ids) {
      // Objects go across as read: decrypted here, encrypted again as the
      // copy writes them; stream data keeps its filters.
      ObjectPtr object;
      try {
        object = source.ReadIndirectObjectOrDefault(id);
      } catch (const KOB::Errors& errors) {
        // Lenient: an object that cannot be read is null for everything
        // that refers to it, and the copy says so; every other object still
        // goes across. A cancelled read or a wrong key ends the save.
        if (source.IsStrict() || FileSaveDetail::EndsTheSave(errors))
          throw;
        object = std::make_shared<Object>();
        object->type = Object::Type::Null;
      }
      copy->WriteIndirectObject(id, *object);
      ++progress;
    }
  } catch (...) {
    copy->CancelSave();
    throw;
  }
  if (commit)
    copy->Finalize(monitor, *commit);
  else
    copy->Finalize(monitor);
  return copy;
}

} // namespace FileSaveDetail

bool SaveIncrementalInPlace(Document& document, const SaveChanges& writeChanges, KOB::ProgressMonitor* monitor) {
  return FileSaveDetail::WriteAndFinalize(document, writeChanges, monitor, nullptr);
}

bool SaveIncrementalToFile(Document& document, const std::wstring& path, const SaveChanges& writeChanges,
                           KOB::ProgressMonitor* monitor) {
  auto file = std::make_shared<IO::ReplacementFile>(path);
  // A document with no changes still gets its copy: the switch makes the save.
  document.SwitchStream(file, monitor);
  FileSaveDetail::ReplaceOnCommit commit(*file);
  const bool written = FileSaveDetail::WriteAndFinalize(document, writeChanges, monitor, &commit);
  if (!file->IsCommitted()) {
    // Finalize found nothing to do without running the commit (no save was
    // under way); the copy is complete all the same.
    file->Commit();
  }
  return written;
}

Document::Ptr SaveFullCopy(Document& source, IO::Stream::Ptr target, KOB::ProgressMonitor* monitor) {
  return FileSaveDetail::FullCopy(source, target, monitor, nullptr);
}

Document::Ptr SaveFullToFile(Document& source, const std::wstring& path, KOB::ProgressMonitor* monitor) {
  auto file = std::make_shared<IO::ReplacementFile>(path);
  FileSaveDetail::ReplaceOnCommit commit(*file);
  return FileSaveDetail::FullCopy(source, file, monitor, &commit);
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
