#pragma once
// One PDF file at the level of its syntax: the byte stream, the cross-reference
// table mapping every object number to where the object lives, the trailer
// values, the encryption state, the state of a save under way and the
// file-level undo steps. Objects are read on demand and handed out as fresh
// copies; the document keeps none of them (only decoded object streams, in
// private temporary files).
//
// The table (m_crt) is sorted by object number and starts with the free entry
// 0 (generation 65535) once a document is open or created; lookups are binary
// searches over it. While a file is being loaded the table is unsorted and a
// hash index (m_crtLoadIndex) answers "is this number known yet".
//
// Several people work in this class: members they add live in the marked
// blocks below, one block per topic.
#include "pdf/PDFVersion.h"
#include "pdf/cos/CRTEntry.h"
#include "pdf/cos/Compression.h"
#include "pdf/cos/DataEndMemo.h"
#include "pdf/cos/UnclosedMemo.h"
#include "pdf/cos/ObjectSource.h"
#include "pdf/cos/Options.h"
#include "pdf/cos/PDFFormat.h"
#include "pdf/cos/SecurityHandler.h"
#include "pdf/cos/SigCertSel.h"
#include "pdf/cos/SigDigestType.h"
#include "pdf/cos/SigHashOrData.h"
#include "pdf/cos/SigSelection.h"
#include "pdf/io/Stream.h"

#include <boost/noncopyable.hpp>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace KOB {
class Errors;
class ProgressMonitor;
} // namespace KOB

namespace MUZ {
namespace IO {
class TempFile;
} // namespace IO

namespace COS {

struct SigStatus;

class Document : public ObjectSource, private boost::noncopyable {
public:
  typedef std::shared_ptr<Document> Ptr;
  typedef std::shared_ptr<const Document> ConstPtr;

  // One file-level undo or redo step: each touched table entry as it was before
  // its first change in the step (one per object number), and the modified flag
  // when the step was opened.
  struct UndoStep {
    std::vector<CRTEntry> Entries;
    bool Modified = false;

    // Whether Entries holds an entry with this number; answered from an index
    // (rebuilt when Entries was changed directly), so that a step recording
    // many new objects does not scan itself for each one.
    bool Holds(ObjNo number) const;
    // Appends e unless an entry with its number is held.
    void Add(const CRTEntry& e);

  private:
    mutable std::unordered_map<ObjNo, size_t> m_numbers;
  };

  // A decoded object stream kept for reading, in a private temporary file
  // ("osm"/"cos", owner-only) that goes away with the last owner of the
  // record.
  class ObjectStream {
  public:
    // "MUZ::ERR_WRONG_PARAM" for container 0. Non-empty data is written at
    // offset 0 of the new temporary file.
    ObjectStream(ObjNo container, const std::string& data, int64_t first, uint64_t stamp);

    ObjNo Container;
    std::shared_ptr<IO::TempFile> DataFile;
    int64_t First;
    uint64_t Stamp;
    // The header's (object number, offset) pairs as far as they are plain
    // integers, parsed once when the stream is decoded: reading object k then
    // costs no walk over k pairs. An index beyond them takes the full parse.
    std::vector<std::pair<ObjNo, int64_t>> Pairs;
  };

  // Filters a save can put in front of a stream's filter chain.
  enum FilterType : int32_t {
    ASCIIHex = 0,
    ASCII85 = 1,
    LZW = 2,
    Flate = 3,
    RunLength = 4,
    CCITTFax = 5,
    JBIG2 = 6,
    DCT = 7,
    JPX = 8,
    Crypt = 9
  };

  // Most decoded object streams kept at once.
  static constexpr size_t kObjStmCacheSize = 10;

  // Opens the file in stream. handler may be null (an encrypted file then
  // fails with "MUZ::ERR_PDF_NO_SEC_HANDLER"); monitor may be null.
  Document(IO::Stream::Ptr stream, bool strict, SecurityHandler::Ptr handler, size_t maxUndoSteps,
           const Options& options, KOB::ProgressMonitor* monitor);
  // Creates a new, empty document in stream (writes the header).
  Document(IO::Stream::Ptr stream, bool strict, const PDFFormat& format, SecurityHandler::Ptr handler, ObjID root,
           ObjID info, const std::string& id0, const std::string& id1, size_t maxUndoSteps, const Options& options);
  // Gives the document number back; writes nothing.
  ~Document() override;

  // ObjectSource: ReadIndirectObjectOrDefault.
  ObjectPtr GetObject(const ObjID& id) const override;

  // ---- accessors ----
  bool IsModified() const { return m_modified; }
  PDFFormat GetFormat() const { return m_format; }
  bool IsEncrypted() const { return static_cast<bool>(m_encrypt); }
  ObjID GetRootObjID() const { return m_rootID; }
  ObjID GetInfoObjID() const { return m_infoID; }
  void GetID(std::string& id0, std::string& id1) const;
  Compression GetCompression() const { return m_compression; }
  void SetCompression(const Compression& compression) { m_compression = compression; }
  void GetSignParams(ObjID& id, SigCertSel& selection) const;
  bool SigCheckCertificate(const SigCertSel& selection) const;
  size_t GetUndoSteps() const { return m_undoSteps.size(); }
  size_t GetRedoSteps() const { return m_redoSteps.size(); }
  // "1.0".."1.7"; "MUZ::ERR_WRONG_PARAM" outside 0..7.
  static std::string GetVersionStr(PDFVersion version);
  // Exactly one of "1.0".."1.7", else "MUZ::ERR_WRONG_PARAM".
  static PDFVersion GetVersionInt(const std::string& text);

  // Read-only views for tools and tests.
  const std::vector<CRTEntry>& GetCRT() const { return m_crt; }
  const std::vector<std::pair<ObjNo, ObjNo>>& GetCRTRanges() const { return m_crtRanges; }
  const std::vector<ObjNo>& GetInternalObjNos() const { return m_internalObjNos; }
  int64_t GetLastXRefPos() const { return m_lastXRefPos; }
  bool NeedsHeaderRewrite() const { return m_rewriteHeader; }
  bool IsHybridXRef() const { return m_hybridXRef; }
  // True when opening rebuilt the table by scanning the file.
  bool WasRepaired() const { return m_repaired; }
  // What lenient reading read past without failing the document (no header,
  // an object the table lists but the file does not hold, a value cut off
  // by the end of its data), each text once, in the order met; the first
  // kMaxWarnings are kept.
  const std::vector<std::string>& GetWarnings() const { return m_warnings; }
  static constexpr size_t kMaxWarnings = 200;
  bool IsStrict() const { return m_strict; }
  // Containers held in the object-stream cache, in cache order.
  std::vector<ObjNo> GetCachedObjectStreams() const;

  // ---- cross-reference table ----
  // "MUZ::ERR_OBJECT_NOT_FOUND" when no entry has the number.
  CRTEntry& CRTGetEntry(ObjNo number);
  const CRTEntry& CRTGetEntry(ObjNo number) const;
  // The in-use entry with this number and generation, else "MUZ::ERR_OBJECT_NOT_FOUND".
  const CRTEntry& CRTGetObjEntry(const ObjID& id) const;
  void CRTSetObjPos(const ObjID& id, int64_t pos);
  void CRTSetObjContainer(const ObjID& id, ObjNo container, uint32_t index);
  // A new object number (the lowest gap, else one above the last); reuse of
  // freed numbers only when every number is taken. Recorded for undo.
  ObjID CRTGetFreeEntry(bool reuse);
  // Claims id for a new object; recorded for undo.
  void CRTGetFreeEntry(const ObjID& id);
  // Frees an in-use entry (generation + 1); recorded for undo.
  void CRTFreeEntry(const ObjID& id);
  // Adds an entry read from the file while loading; replace: a number already
  // present takes e's generation and position.
  void CRTAddEntry(const CRTEntry& e, bool replace);
  // Records e's state in the newest undo step (once per number per step).
  void CRTBackupEntry(const CRTEntry& e);

  // ---- objects as the object model sees them ----
  ObjID CreateIndirectObject();
  void CreateIndirectObject(const ObjID& id);
  bool CheckIfIndirectObjectExists(const ObjID& id) const;
  // The two above under the names the typed object model calls them by: a
  // new object number (marking the document changed), and whether an object
  // with this identifier is held (a used entry outside the object and
  // cross-reference streams; false for an invalid identifier).
  ObjID NewObjID() { return CreateIndirectObject(); }
  bool HasIndirectObject(const ObjID& id) const { return CheckIfIndirectObjectExists(id); }
  bool CheckIfIndirectObjectExists(const Object& reference) const;
  void DeleteIndirectObject(const ObjID& id);
  void DeleteIndirectObject(const Object& reference);
  void GetExistingIndirectObjects(std::vector<ObjID>& out, size_t start, size_t max) const;
  // Removes every Reference to an object that does not exist: Null in arrays,
  // entry removed in dictionaries.
  void RemoveDanglingReferences(Object& object) const;
  static ObjectPtr MakeDefaultCatalog();
  static ObjectPtr MakeDefaultInfo();
  // True for an empty pointer or an array of exactly two 16-byte strings.
  bool IsValidID(const ObjectPtr& id) const;
  // m_internalObjNos is kept sorted; these search and extend it.
  bool IsInternalObjNo(ObjNo number) const;
  void AddInternalObjNo(ObjNo number);

  // ---- undo steps ----
  size_t TakeSnapshot();
  void ClearRedo();
  size_t Undo(bool keepRedo);
  size_t Redo();

  // ---- opening ----
  void CRTLoad(KOB::ProgressMonitor* monitor);
  int64_t CRTLoadNormal(int64_t pos, KOB::ProgressMonitor* monitor);
  int64_t CRTReadTrailerDic(const Object& trailer, int64_t& xrefStm);
  int64_t CRTLoadCRTStream(int64_t pos, KOB::ProgressMonitor* monitor);
  void CRTLoadDamaged(KOB::ProgressMonitor* monitor);

  // ---- reading ----
  ObjectPtr ReadIndirectObjectInternal(const ObjID& id, bool internal, bool skeleton, bool decrypt) const;
  ObjectPtr ReadIndirectObjectOrDefault(const ObjID& id) const;
  ObjectPtr ReadIndirectObjectSkeletonOrDefault(const ObjID& id) const;
  ObjectPtr ReadIndirectObject(const Object& reference) const;
  ObjectPtr ReadIndirectObjectSkeleton(const Object& reference) const;
  // Decodes a stream's data in place through its filter chain; false when
  // there was nothing to do.
  bool DecodeIndirectObject(Object& object) const;

  // ---- encryption ----
  void DecryptObjectData(Object& object, const ObjID& id) const;
  void EncryptObjectData(Object& object, const ObjID& id) const;

  // ---- saving ----
  bool EncodeIndirectObjectInternal(Object& object, FilterType filter, bool image, uint32_t width, uint32_t height,
                                    uint8_t bitsPerComponent, const std::string& colorSpace) const;
  bool EncodeIndirectObject(Object& object, const ObjectSource* source, bool markCrypt) const;
  void WriteIndirectObject(const ObjID& id, const Object& object);
  void WriteIndirectObjectInternal(const ObjID& id, const Object& object);
  void WriteCRTOrObjectStream(const ObjID& id, Object& object, bool encrypt);
  void OpenObjectStream();
  void FlushObjectStream();
  void CRTSave(KOB::ProgressMonitor* monitor);
  void SwitchStream(IO::Stream::Ptr stream, KOB::ProgressMonitor* monitor);
  bool Finalize(KOB::ProgressMonitor* monitor);

  // ---- signatures ----
  void SetSignParams(const ObjID& id, const SigCertSel& selection);
  void SigListCertificates(std::vector<std::tuple<std::wstring, std::wstring, std::string>>& list) const;
  SigHashOrData SigGetHashOrData(const std::vector<std::pair<int64_t, int64_t>>& ranges, SigDigestType digest,
                                 SigSelection selection) const;
  void SigObjectDigest(const Object& object, SigSelection selection, std::vector<ObjID>& visited,
                       std::string& output) const;
  SigStatus SigValidate(const Object& signature, KOB::ProgressMonitor* monitor) const;

  // -- repair --
  // A copy of an object the repair made (see m_repairObjects) as long as no
  // save has written it; empty for every other identifier. Reading an object
  // asks this before it looks at the file.
  ObjectPtr GetRepairMadeObject(const ObjID& id) const;
  // Writes the objects the repair made that no save has written yet (with
  // WriteIndirectObject); completing a save calls it first, so that the
  // saved file holds them.
  void WriteRepairMadeObjects();
  // Writes again the surviving members of every object stream of an earlier
  // revision that lost a member since the last save, so that no free number
  // is still listed by a stream the table points into (readers that walk such
  // a stream whole would take the freed number for a broken entry).
  void RewriteThinnedObjectStreams();
  // True once a read had to look for an object away from where the table
  // says (the recovery table below was built).
  bool UsedRecovery() const { return m_recoveryScanned; }
  // The table entries that reads took from the recovery table, by number.
  const std::unordered_map<ObjNo, CRTEntry>& GetRecoveredEntries() const { return m_recovered; }
  // -- end repair --

  // -- crypt --
  // False when objects must not be packed into object streams: in a document
  // whose strings are encrypted but whose streams are left in clear (/StrF a
  // crypt filter, /StmF /Identity) an object stream would carry the strings of
  // its objects in clear. The writer then writes every object on its own.
  bool CryptAllowsObjectStreams() const;
  // -- end crypt --

  // -- save --
  // Chooses and applies filters like the three-argument form. The lossy image
  // encoders (DCT, JPX) are used only when newImageData says the samples were
  // made anew; samples decoded from the file are encoded losslessly, so that
  // saving never degrades an image nobody changed. The three-argument form
  // passes false.
  bool EncodeIndirectObject(Object& object, const ObjectSource* source, bool markCrypt, bool newImageData) const;

  // The last step of a save that replaces a file: run by Finalize after the
  // update is complete and flushed, before the save counts as done (it renames
  // the new file over the old one). A failure takes the whole save back.
  class SaveCommit {
  public:
    virtual void Commit() = 0;

  protected:
    ~SaveCommit() {}
  };
  // Finalize, with commit run as the save's last step.
  bool Finalize(KOB::ProgressMonitor* monitor, SaveCommit& commit);
  // A save is under way from the first write after a completed save (or from
  // SwitchStream) until Finalize completes it. Any failure inside it takes it
  // back whole: the stream is cut to its length before the save, bytes
  // overwritten in place are restored, and the table, the flags and the
  // document's stream are as they were. CancelSave does the same on request
  // (a caller that gives up between writes); nothing when no save is under way.
  // A document destroyed in the middle of a save takes it back too.
  void CancelSave();
  bool IsSaveInProgress() const { return static_cast<bool>(m_saveStart); }
  IO::Stream::Ptr GetStream() const { return m_stream; }
  // The handler a copy of this document is created with, so that it keeps the encryption.
  SecurityHandler::Ptr GetSecurityHandler() const { return m_securityHandler; }
  // -- end save --

  // -- sign --
  // True while a signature is registered for the next save.
  bool IsSignaturePending() const { return m_sigID.number != 0; }
  // Forgets the signature registered for id (a field reset before the save);
  // nothing when another one, or none, is registered.
  void CancelSignParams(const ObjID& id);
  // -- end sign --

private:
  friend struct DocumentCryptProbe; // the tests read the crypt-filter names set up
  // Position of the entry with this number in the sorted table, or npos.
  size_t CRTFind(ObjNo number) const;
  // Reads the object at a file offset or in its object stream.
  ObjectPtr ReadAtOffset(const ObjID& id, const CRTEntry& entry, bool skeleton, bool decrypt) const;
  ObjectPtr ReadFromObjectStream(const ObjID& id, const CRTEntry& entry, bool skeleton) const;
  // Reads the encryption dictionary and hands it to the security handler.
  void SetUpEncryption();
  // Takes the file's version from the catalog's /Version.
  void ReadCatalogVersion(PDFVersion headerVersion);
  void RemoveDanglingReferencesAt(Object& object, unsigned level) const;
  // Entry 0, sorting, and the object-stream numbers made internal.
  void CompleteLoadedTable();
  // Every entry to be listed in the next section.
  void MarkEveryEntryChanged();

  // Members in the order of the data model.
  bool m_strict;
  bool m_trailerRead = false;
  bool m_hybridXRef = false;
  int64_t m_lastXRefPos = -1;
  std::vector<std::pair<ObjNo, ObjNo>> m_crtRanges;
  std::vector<CRTEntry> m_crt;
  ObjID m_rootID;
  bool m_rootWritten = false;
  ObjectPtr m_encrypt;
  ObjID m_infoID;
  bool m_infoWritten = false;
  std::string m_fileID0;
  std::string m_fileID1;
  IO::Stream::Ptr m_stream;
  bool m_modified = false;
  PDFFormat m_format;
  bool m_rewriteHeader = false;
  uint32_t m_documentID = 0;
  std::vector<ObjNo> m_internalObjNos;
  // Object streams of earlier revisions that held an object freed since.
  std::vector<ObjNo> m_thinnedObjStms;
  ObjID m_objStmID;
  ObjectPtr m_objStm;
  uint16_t m_objStmCount = 0;
  std::string m_objStmPairs;
  mutable std::list<ObjectStream> m_objStmCache;
  mutable uint64_t m_objStmClock = 0;
  Options m_options;
  Compression m_compression;
  EncryptionData m_fileKey;
  uint8_t m_cryptV = 0;
  ObjectPtr m_cryptFilters;
  std::string m_stmF = "Identity";
  std::string m_strF = "Identity";
  std::string m_eff = "Identity";
  // False when /EncryptMetadata false leaves the metadata streams of a /V 4
  // document in clear: they are then neither decrypted nor encrypted.
  bool m_cryptMetadata = true;
  SecurityHandler::Ptr m_securityHandler;
  size_t m_maxUndoSteps = 0;
  std::list<UndoStep> m_undoSteps;
  std::list<UndoStep> m_redoSteps;
  SigCertSel m_signCertSel;
  Object m_sigDic;
  ObjID m_sigID;

  // Beyond the data model.
  // Opening rebuilt the table with the repair scan.
  bool m_repaired = false;
  mutable std::vector<std::string> m_warnings;
  // The texts of m_warnings, so that a repeated warning is known at once.
  mutable std::unordered_set<std::string> m_warningTexts;
  void Warn(const std::string& text) const override;
  // Lenient: the null object for id when the table lists it but neither its
  // place nor the recovery scan holds it, or its value runs into the end of
  // its data before it is whole (errors, the failure of its read, tells);
  // null otherwise (the failure stands).
  ObjectPtr NullForLostObject(const ObjID& id, const KOB::Errors& errors) const;
  // Whether an object header of id stands at pos.
  bool HasObjectHeaderAt(const ObjID& id, int64_t pos) const;
  // While loading the table is unsorted, and m_crtLoadIndex maps object
  // numbers to positions in it; otherwise the table is sorted.
  bool m_crtUnsorted = false;
  std::unordered_map<ObjNo, size_t> m_crtLoadIndex;
  // Which interval of m_crtRanges starts at a number (ByFirst) and which one
  // a number would extend at its end (ByNext, keyed by last + 1), so that
  // CRTAddEntry finds the interval a new number joins without walking the
  // list (a scattered table makes it long). Entries are checked against the
  // list when used; a stale one counts as absent.
  struct CRTRangeIndex {
    std::unordered_map<ObjNo, size_t> ByFirst, ByNext;
  };
  CRTRangeIndex m_crtRangeIndex;
  // m_crtRanges back to the single interval {0, 0}, with its index.
  void ResetCRTRanges();
  // Objects being read right now: an indirect stream /Length that leads back
  // into an object under way (or a chain of them too deep) is refused instead
  // of recursing without end.
  mutable std::vector<ObjNo> m_readsInProgress;

  // -- repair data --
  // The steps of the repair scan (CRTLoadDamaged, DocumentRepair.cpp).
  class Repair;
  // Objects the repair made because the file has none left (a catalog, a
  // page tree, cut off the end of the file), by number. Their table entries
  // are in use at offset 0 in no container until a save writes them.
  std::unordered_map<ObjNo, ObjectPtr> m_repairObjects;
  // An object that does not read where a table that loaded says (another
  // object there, an offset beyond the file, a container that is no object
  // stream) is looked up in the table of a repair scan, made on the first
  // such failure and kept: one scan per document. A table entry that reads
  // is never replaced by it. m_recovered holds the entries reads took from
  // it; a save puts them into the table and writes a full one.
  mutable bool m_recoveryScanned = false;
  mutable std::unordered_map<ObjNo, CRTEntry> m_recoveryTable;
  mutable std::unordered_map<ObjNo, CRTEntry> m_recovered;
  // The searches for the end of stream data over the document's stream.
  mutable DataEndMemo m_dataEndMemo;
  // Where the reads of never-closed arrays and dictionaries ran out of input.
  mutable UnclosedMemo m_unclosedMemo;
  // The entry of the recovery table for id (made now if need be), or null.
  const CRTEntry* RecoveryEntry(const ObjID& id) const;
  // Builds the recovery table with the repair scan, leaving the document's
  // own table and trailer values as they are.
  void RunRecoveryScan();
  // Before an incremental save (lenient): when a read used the recovery
  // table, or an entry the save leaves in place has no object header where it
  // points, every object of the table is checked, the entries found elsewhere
  // go into the table, and the save writes a full table (no offsets into the
  // damage).
  void ApplyRecoveredEntries();
  // Reads at the entry's place (file offset or object stream).
  ObjectPtr ReadEntry(const ObjID& id, const CRTEntry& entry, bool skeleton, bool decrypt) const;
  // True for a value that cannot be the catalog: no dictionary, or a /Type
  // that names something else.
  static bool IsOtherThanCatalog(const Object& catalog);
  // Lenient: the information entries of an /Info that is one object with
  // another structure, as a dictionary of its own; empty otherwise.
  ObjectPtr InfoSharedWithAnotherStructure() const;
  // -- end repair data --

  // -- crypt data --
  // The walk of DecryptObjectData and EncryptObjectData (DocumentCrypt.cpp):
  // node lies within whole, the indirect object id.
  void CryptWalk(Object& node, Object& whole, const ObjID& id, bool decrypt, unsigned level) const;
  void CryptStreamData(Object& stream, Object& whole, const ObjID& id, bool decrypt) const;
  void CryptBytes(std::string& bytes, const std::string& cryptFilter, Object& whole, const ObjID& id,
                  bool decrypt) const;
  // Decrypting: removes a leading Crypt filter from the stream's entries; true
  // and its crypt-filter name ("Identity" by default) when there was one.
  bool CryptTakeStreamFilter(Object& stream, const ObjID& id, std::string& name) const;
  // Encrypting: true and the crypt-filter name when the stream's filters start
  // with Crypt; the entries stay.
  bool CryptFindStreamFilter(const Object& stream, const ObjID& id, std::string& name) const;
  // The crypt filter of stream data that names none.
  const std::string& CryptDefaultStreamFilter(const Object& stream) const;
  // -- end crypt data --

  // -- save data --
  // A stream written by the save under way: its length when the save first
  // touched it, and the bytes it held where the save overwrote them in place.
  struct SaveStreamState {
    IO::Stream::Ptr Stream;
    int64_t Size = 0;
    std::vector<std::pair<int64_t, std::string>> Overwritten;
  };
  // What the save under way started from.
  struct SaveStart {
    std::vector<SaveStreamState> Streams;
    IO::Stream::Ptr DocumentStream;
    std::vector<CRTEntry> CRT;
    std::vector<ObjNo> InternalObjNos;
    int64_t LastXRefPos = -1;
    bool RootWritten = false;
    bool InfoWritten = false;
    bool Modified = false;
    bool RewriteHeader = false;
    bool HybridXRef = false;
    ObjID ObjStmID;
    ObjectPtr ObjStm;
    uint16_t ObjStmCount = 0;
    std::string ObjStmPairs;
    std::list<UndoStep> UndoSteps;
    std::list<UndoStep> RedoSteps;
    // The document's stream ends in white space while its size is this (set
    // after each appended block), so the next block needs no look at the file.
    int64_t BlankEnd = -1;
    // Set once the save completed; otherwise the destructor cuts the streams
    // back, so that an abandoned save leaves nothing behind.
    bool Completed = false;
    ~SaveStart();
    // Cuts every stream back and restores overwritten bytes; failures are
    // added to errors (when given), never thrown.
    void RestoreStreams(KOB::Errors* errors);
  };
  std::unique_ptr<SaveStart> m_saveStart;

  // Starts a save when none is under way; from then on the document's stream is guarded.
  void BeginSave();
  // Adds the document's present stream to the guarded ones (after SwitchStream).
  void GuardSaveStream();
  // Keeps count bytes at pos of the document's stream before they are overwritten in place.
  void KeepBeforeOverwrite(int64_t pos, size_t count);
  // Takes the save under way back; failures of that are added to errors.
  void RollBackSave(KOB::Errors* errors);
  // The save completed: nothing is to be taken back any more.
  void EndSave();
  // Appends a complete block (separator, header, object, "endobj") for id and records it.
  void AppendObjectBlock(const ObjID& id, const Object& object);
  bool FinalizeSave(KOB::ProgressMonitor* monitor, SaveCommit* commit);
  void RewriteHeader();
  // -- end save data --

  // -- sign data --
  // -- end sign data --
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
