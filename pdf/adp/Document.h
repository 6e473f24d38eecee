#pragma once
// The typed view of one PDF document. It owns the file-level COS document and
// keeps one shared record per indirect object in its object table; typed
// objects are built on first access, bulky ones leave memory again when too
// many are loaded (changed ones into a swap store, unchanged ones to be read
// from the file again). It also holds the undo and redo snapshots of typed
// objects, which move together with the COS document's own steps, and saves
// changed objects incrementally or as a full rewrite.
//
// Locking: the document has no lock of its own. Every call on a document and
// on any pointer into it (operator->, MarkModified, copies excepted) must be
// made by one thread at a time; the document core holds its recursive lock
// around them. Copying and dropping pointers is safe from any thread (the
// record counts are atomic), but dropping the last handle of a direct object
// deletes it, so do that under the lock too.
#include "pdf/adp/memory/ObjRepPtr.h"
#include "pdf/adp/memory/SwapablePtr.h"
#include "pdf/cos/ObjectSource.h"
#include "pdf/cos/PDFFormat.h"
#include "pdf/cos/SecurityHandler.h"
#include "pdf/cos/SigCertSel.h"
#include "pdf/io/Stream.h"

#include <boost/noncopyable.hpp>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace KOB {
class Errors;
class ProgressMonitor;
} // namespace KOB

namespace MUZ {
namespace COS {
class Document;
class TempStore;
struct SigStatus;
} // namespace COS

namespace ADP {

class SnapshotSynchronizer;
class Dictionary_Catalog;
class Dictionary_DocumentInformation;
class Dictionary_Signature;

class Document : public COS::ObjectSource, private boost::noncopyable {
public:
  // What a snapshot records about an object.
  enum ObjectOperation : int32_t { Added = 0, Modified = 1, Deleted = 2 };
  // One object touched in an undo or redo step, with what happened to it.
  struct SnapshotEntry {
    COS::ObjID ID;
    ObjectOperation Operation = Modified;
  };

  // Most loaded bulky (priority 2) objects; beyond it the least recently used
  // unpinned one leaves memory.
  static constexpr size_t MaxLoadedBulkyObjects = 500;
  // Most bytes (decoded data and the like) the loaded bulky objects may hold
  // together; beyond it they leave memory by the same rule, so that 500 large
  // images cannot exhaust memory. Pinned objects always stay.
  static constexpr uint64_t MaxLoadedBulkyBytes = uint64_t(256) << 20;

  // A new, empty PDF 1.7 document on a private temporary file.
  explicit Document(size_t maxUndoSteps);
  // Opens the PDF in stream; handler checks the password of an encrypted file.
  Document(IO::Stream::Ptr stream, COS::SecurityHandler::Ptr handler, size_t maxUndoSteps,
           KOB::ProgressMonitor* monitor);
  // Never throws. Handles kept outside the document are left empty of objects
  // and detached: using them afterwards fails with an error.
  ~Document() override;

  // ---- object table and loading ----
  // The table entry of an identifier. "MUZ::ERR_MM_INCONSISTENCY" when none.
  Memory::ObjRepPtr GetObjectPtr(const COS::ObjID& id) const;
  // The entry for the object a Reference names, made (unread) when new; empty
  // for a null object or another kind.
  Memory::ObjRepPtr GetObjectPtr(const COS::ConstObjectPtr& reference);
  // The COS form a record's typed object is built from: the swap store for a
  // dirty record (and the entry leaves the store), the file otherwise. Stream
  // data is left encoded: typed streams decode on first use of their data.
  COS::ObjectPtr LoadCOSObject(const COS::ObjID& id, bool fromSwapStore);
  // Puts a dirty object taken out of the swap store back, after its typed
  // object could not be built (a failed load never loses a change).
  void ReturnToSwapStore(const COS::ObjID& id, const COS::Object& object);
  // Drops loaded bulky objects, least recently used and unpinned first,
  // while more than MaxLoadedBulkyObjects are loaded or their footprints
  // (Swapable::GetMemoryFootprint) together with the stored bytes of the
  // stream being loaded exceed the byte bound. Runs before each stream load.
  // A changed object whose state cannot be written to the swap store stays
  // in memory (the rule goes on with the others) rather than lose the change.
  void SwapOne();
  // Lets the loaded object of a clean, unpinned indirect record of this
  // document leave memory, as the swap rule lets bulky ones go: its next use
  // builds it from the file again. For readers that take a few keys of many
  // objects (a page list, a text run over thousands of pages) and need not
  // keep each one. Refused (false, nothing changes) for an empty, direct,
  // foreign, unloaded, changed or pinned record, and while a direct member of
  // the object is shared by another holder: that holder would keep a copy
  // cut off from the object, and caches keyed by the member's record would
  // miss it after the next load.
  bool Unload(const Memory::SwapablePtrBase& pointer);
  // Advances the use clock and returns the new value (for RefPtr::IncTimeStamp).
  uint64_t NextUse() { return ++m_useClock; }
  // Advances before and after every change, undo, redo, transfer and save
  // (each one forgets the kept kind-test reads): a reader that keeps values
  // derived from the objects may keep them while it reads the same number.
  uint64_t GetChangeCount() const { return m_changeCount; }
  // The use clock's present value: it moves on each access of a record.
  uint64_t GetUseClock() const { return m_useClock; }
  // Number of entries in the object table.
  size_t GetObjectCount() const { return m_table.size(); }
  // Loaded bulky (priority 2) objects and the bytes they hold (for checks of
  // the bounds and for diagnostics).
  size_t GetLoadedBulkyCount() const;
  uint64_t GetLoadedBulkyBytes() const;
  // Lowers (or raises) the byte bound of this document; MaxLoadedBulkyBytes by
  // default. Tests use it to reach the bound with small files.
  void SetBulkyByteBound(uint64_t bytes) { m_bulkyByteBound = bytes; }
  // True when the swap store holds a state of this object.
  bool IsInSwapStore(const COS::ObjID& id) const;

  // ---- current COS form of an indirect object ----
  // ObjectSource: GetCOSObject(id, true).
  COS::ObjectPtr GetObject(const COS::ObjID& id) const override;
  COS::ObjectPtr GetCOSObject(const COS::ObjID& id, bool decode) const;
  KOB::Errors GetCOSObject(const COS::Object& reference, COS::ObjectPtr& result) const;
  KOB::Errors GetCOSObjectSkeleton(const COS::ObjID& id, COS::ObjectPtr& result) const;
  KOB::Errors GetCOSObjectSkeleton(const COS::Object& reference, COS::ObjectPtr& result) const;
  // The current COS form with stream data as stored (not decoded); for kind
  // tests. Failures are returned.
  KOB::Errors GetCOSObjectUndecoded(const COS::Object& reference, COS::ObjectPtr& result) const;
  // While a typed dictionary reads its keys, the object a kind test resolved
  // last is kept, so that the tests of one value against several kinds (a
  // /Contents stream or array) read it once. Nothing changes the document
  // during the reading; the object is dropped when the outermost read ends.
  class KindTestScope {
  public:
    explicit KindTestScope(const Document& document);
    ~KindTestScope();
    KindTestScope(const KindTestScope&) = delete;
    KindTestScope& operator=(const KindTestScope&) = delete;

  private:
    const Document& m_document;
  };
  // GetCOSObjectUndecoded through the kept object of the scope; empty on failure.
  // What it reads from the file for a record that is not changed is also
  // kept (see MaxKeptKindTestReads) for the next kind test of the object and,
  // when no stream, for the load of its record.
  COS::ConstObjectPtr GetCOSObjectForKindTest(const COS::Object& reference) const;
  // Objects weighing more than this are not kept: one unit for each value
  // nested in them and for each 64 bytes of text (a page, an annotation or a
  // font dictionary weighs 10 to 50).
  static constexpr uint64_t MaxKeptKindTestSize = 64;
  // Most weight of the kept kind-test reads together, so that they stay
  // within a few megabytes whatever the file; the least recently used goes
  // first. An object reached from many places (an annotation or image that
  // merged copies of a file share on thousands of pages) is tested on every
  // visit, and a typed container tests each element it then loads: bounded
  // by weight rather than by number, the reads of a page's thousands of
  // small annotations all wait for their loads instead of the first ones
  // being read twice. Every change, undo, redo, transfer or save drops them
  // all, as does a changed record at its next kind test.
  static constexpr uint64_t MaxKeptKindTestWeight = 65536;
  size_t GetKeptKindTestReadCount() const { return m_kindTestReads.size(); }
  // Object numbers the index holds in its table by number (the rest are
  // hashed): bounded by the entries' count, never by a number in the file.
  size_t GetNumberTableSize() const { return m_byNumber.size(); }
  uint64_t GetKeptKindTestWeight() const { return m_kindTestWeight; }
  // Drops every kept kind-test read, before and after anything that may
  // change what the file or a record gives for an identifier (a record
  // marked modified among them).
  void ForgetKindTestReads() const;
  // Decodes a stream object's data in place through its filter chain (typed
  // streams call it on first use of their data).
  void DecodeStream(COS::Object& stream) const;

  // ---- document state ----
  COS::PDFFormat GetFormat() const;
  void GetID(std::string& first, std::string& second) const;
  bool IsModified() const;
  void SetFullSave() { m_fullSave = true; }
  void SetSnapshotSynchronizer(SnapshotSynchronizer* synchronizer) { m_synchronizer = synchronizer; }
  bool HasSecurityHandler() const { return static_cast<bool>(m_saveHandler); }
  bool SetSecurityHandler(COS::SecurityHandler::Ptr handler);
  COS::Document& GetCOSDocument() const { return *m_cos; }
  std::shared_ptr<COS::Document> GetCOSDocumentPtr() const { return m_cos; }
  const Memory::SwapablePtr<Dictionary_Catalog>& GetRoot() const { return m_root; }
  const Memory::SwapablePtr<Dictionary_DocumentInformation>& GetInfo() const { return m_info; }

  // ---- signatures (forwarded to the COS layer) ----
  void SigListCertificates(std::vector<std::tuple<std::wstring, std::wstring, std::string>>& list) const;
  KOB::Errors SigCheckCert(const COS::SigCertSel& selection) const;
  void SetSignParams(const COS::ObjID& signature, const COS::SigCertSel& selection);
  COS::SigStatus SigValidate(const Memory::SwapablePtr<Dictionary_Signature>& signature,
                             KOB::ProgressMonitor* monitor);

  // ---- undo and redo ----
  size_t TakeSnapshot();
  size_t Undo(bool keepRedo);
  size_t Redo();
  size_t GetUndoSteps() const;
  size_t GetRedoSteps() const;
  void ClearRedo();
  void BackupObject(const Memory::SwapableRef* record, ObjectOperation operation);
  // Makes the direct object held by pointer a new indirect object of this
  // document (every handle sharing its record sees the new identifier).
  void AddNewObject(const Memory::SwapablePtrBase& pointer);
  void DeleteObject(const Memory::SwapablePtrBase& pointer);

  // ---- saving and transfer ----
  void Save(KOB::ProgressMonitor* monitor);
  void SaveTo(IO::Stream::Ptr target, KOB::ProgressMonitor* monitor);
  // Copies objects (and all they reference, except excluded) from source into
  // this document; copies receives one entry per object, in order.
  void TransferObjs(const Document& source, const std::vector<Memory::SwapablePtr<Memory::Swapable>>& excluded,
                    const std::vector<Memory::SwapablePtr<Memory::Swapable>>& objects,
                    std::vector<Memory::ObjRepPtr>& copies, KOB::ProgressMonitor* monitor);
  // A new object number for an object that has no content yet.
  COS::ObjID AddNewObjID();
  // SaveTo into the file at path, which is replaced only by the complete new
  // file (written beside it and renamed over it); path may be the document's
  // own file. The new file becomes the source stream.
  void SaveToFile(const std::wstring& path, KOB::ProgressMonitor* monitor);
  // The lock the owner holds around every call on this document (the document
  // core's recursive lock), or null. A transfer holds the source document's
  // lock while it reads from it.
  void SetLock(std::recursive_mutex* lock) { m_lock = lock; }
  std::recursive_mutex* GetLock() const { return m_lock; }

private:
  struct Snapshot;
  class Impl;
  // The steps of undo and redo, of saving and of transfers (DocumentUndo.cpp,
  // DocumentSave.cpp, DocumentTransfer.cpp).
  class UndoSteps;
  class SaveSteps;
  class TransferSteps;

  // Table position of an identifier, or npos.
  size_t FindEntry(const COS::ObjID& id) const;
  Memory::ObjRepPtr AppendEntry(const COS::ObjID& id);
  // Appends a record made indirect elsewhere (a new object); its identifier
  // must not be in the table yet ("MUZ::ERR_MM_INCONSISTENCY").
  void AppendEntry(const Memory::ObjRepPtr& entry);
  // Notes that a table entry may hold a loaded object, so that the swap rule
  // looks at it; the rule forgets entries that are not loaded bulky objects.
  void NoteLoaded(size_t entry) const;
  // Removes swap-store states whose typed objects have been built since they
  // were read (a state stays in the store until then).
  void DropLoadedFromSwapStore() const;
  // The current COS form of id, stream data not decoded: the state of a dirty
  // record (in memory or in the swap store), the file otherwise (as a
  // skeleton when asked). "MUZ::ERR_MM_GENERAL_FAILURE" for an entry without
  // a record. Head: a stream as its skeleton, anything else in full.
  enum class FileForm { Full, Skeleton, Head };
  COS::ObjectPtr CurrentCOSForm(const COS::ObjID& id, FileForm form) const;
  // The kept kind-test read of id, now the most recently used (null when none).
  COS::ObjectPtr FindKindTestRead(const COS::ObjID& id) const;
  void KeepKindTestRead(const COS::ObjID& id, const COS::ObjectPtr& object) const;
  // Takes the weight of object (see MaxKeptKindTestSize) from budget; false
  // once the budget is spent.
  static bool WeighKindTestRead(const COS::Object& object, uint64_t& budget);
  struct KindTestReadsForgotten {
    explicit KindTestReadsForgotten(const Document& document) : m_document(document) {
      m_document.ForgetKindTestReads();
    }
    ~KindTestReadsForgotten() { m_document.ForgetKindTestReads(); }
    KindTestReadsForgotten(const KindTestReadsForgotten&) = delete;
    KindTestReadsForgotten& operator=(const KindTestReadsForgotten&) = delete;
    const Document& m_document;
  };
  void FillTable(KOB::ProgressMonitor* monitor);
  void Swap(size_t entry);

  uint64_t m_useClock = 0;
  mutable uint64_t m_changeCount = 0;
  mutable int m_kindTestScopes = 0;
  mutable COS::ObjID m_kindTestID;
  mutable COS::ObjectPtr m_kindTestObject;
  // Kept kind-test reads, most recently used first, each with its weight,
  // and where each one is.
  struct KindTestRead {
    COS::ObjID id;
    COS::ObjectPtr object;
    uint64_t weight;
  };
  typedef std::list<KindTestRead> KindTestReads;
  mutable KindTestReads m_kindTestReads;
  mutable uint64_t m_kindTestWeight = 0;
  mutable std::unordered_map<COS::ObjID, KindTestReads::iterator, COS::ObjID::Hasher> m_kindTestReadIndex;
  // Entries in order of discovery, never removed while the document lives;
  // the index finds an identifier's entry in constant time: by number in a
  // table as long as the numbers run (files number their objects from 1 up),
  // in a hash for numbers far beyond the entries' count and for a second
  // generation of a number.
  std::vector<Memory::ObjRepPtr> m_table;
  struct NumberSlot {
    uint32_t entry = 0; // the entry + 1; 0: none
    uint16_t generation = 0;
  };
  std::vector<NumberSlot> m_byNumber;
  std::unordered_map<COS::ObjID, size_t, COS::ObjID::Hasher> m_index;
  // Puts entry under id in the index.
  void IndexEntry(const COS::ObjID& id, size_t entry);
  IO::Stream::Ptr m_source;
  std::shared_ptr<COS::Document> m_cos;
  std::unique_ptr<COS::TempStore> m_swapStore;
  COS::SecurityHandler::Ptr m_openHandler;
  COS::SecurityHandler::Ptr m_saveHandler;
  size_t m_maxUndoSteps = 0;
  std::list<std::unique_ptr<Snapshot>> m_undo;
  std::list<std::unique_ptr<Snapshot>> m_redo;
  SnapshotSynchronizer* m_synchronizer = nullptr;
  bool m_fullSave = false;
  Memory::SwapablePtr<Dictionary_Catalog> m_root;
  Memory::SwapablePtr<Dictionary_DocumentInformation> m_info;
  uint64_t m_bulkyByteBound = MaxLoadedBulkyBytes;
  // Bytes of the stream being loaded while the swap rule runs for it.
  uint64_t m_incomingBytes = 0;
  // Entries that may hold a loaded bulky object (each once: m_noted marks
  // them), so that the swap rule never walks the whole table.
  mutable std::vector<size_t> m_loaded;
  mutable std::vector<bool> m_noted;
  // Identifiers read from the swap store whose typed object may since have
  // been built.
  mutable std::vector<COS::ObjID> m_storeReads;
  // The owner's document lock (SetLock); not owned.
  std::recursive_mutex* m_lock = nullptr;
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
