#pragma once
// The parsed operators of one page's (or form XObject's) content, cached and
// shared by the document core. Editors change the operator list only after
// BackupOperators, which records the list as it was in the open undo step
// (and voids the redo history through the synchronizer), and marks the
// content modified; Save writes a modified list back into the content stream.
//
// A page with several content streams is parsed as one list (the streams are
// one content in PDF); writing it back puts the whole list into a new stream
// of the page's own, so that no operator is drawn twice and no other page
// sharing the old streams changes.
//
// Undo steps hold one record per changed list node (the operator as it was
// before the step's first change), never the whole list: a node is never
// unlinked while the content lives (a deleted operator leaves a placeholder
// that writes nothing), so that positions held by tokens survive every edit,
// undo and redo. Callers that change operators in place or link new nodes
// themselves call BackupOperators first, which records every node of the
// list once in the step; nodes linked after that are taken out again (as
// placeholders) by undo.
#include "pdf/PDFVersion.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace Brevanteclor {
namespace KOB {
class ProgressMonitor;
} // namespace KOB
namespace MUZ {
namespace ADP {
class Document;
class Dictionary_Page;
class Stream;
class Stream_XObject_Form;
class Stream_XObject_Image;
class Dictionary_Font;
class Dictionary_Resource;
class Dictionary_GraphicsStateParameter;
class ColorSpace;
class SnapshotSynchronizer;
} // namespace ADP

namespace DAL {

class TextStateIndex;

class Content {
public:
  typedef std::shared_ptr<Content> Ptr;
  typedef std::shared_ptr<const Content> ConstPtr;
  typedef ADP::Content::Operators::iterator iterator;
  typedef ADP::Content::Operators::const_iterator const_iterator;
  // What an undo record says happened to its node in the step.
  enum ContentOperation : uint32_t { Added = 0, Modified = 1, Deleted = 2 };

  // Parses the page's content. "MUZ::ERR_WRONG_PARAM" for an empty pointer.
  // A page without content has an empty list. With abort, the parsing ends
  // in "KOB::aborted" when it says stop (see ReadOperators).
  Content(ADP::Document& document, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page, size_t maxSteps,
          KOB::ProgressMonitor* abort = nullptr);
  // Parses a form XObject's content.
  Content(ADP::Document& document, const ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>& form, size_t maxSteps);
  // The page's content from operators read before (ParseText of PageText):
  // the same list the first constructor makes. "MUZ::ERR_WRONG_PARAM" for an
  // empty pointer.
  Content(ADP::Document& document, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page, size_t maxSteps,
          ADP::Content::Operators&& parsed);
  // The text a page's content is read from: its decoded streams in drawing
  // order (under the document lock).
  static std::string PageText(const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page);
  // Reads such a text into target. Touches no document, so that a page's
  // content can be read off the document lock.
  static void ParseText(const std::string& text, PDFVersion version, ADP::Content::Operators& target,
                        KOB::ProgressMonitor* abort = nullptr);
  // Writes what is still unsaved back (see Save), never failing.
  virtual ~Content();
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;

  const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& GetPage() const { return m_page; }
  const ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>& GetForm() const { return m_form; }

  // The operators. Change them through the edits below, or only after
  // BackupOperators; never unlink a node.
  ADP::Content::Operators& GetOperators() { return m_operators; }
  const ADP::Content::Operators& GetOperators() const { return m_operators; }
  // Call before changing the operator list in place: records every node in
  // the open undo step (once per step), voids the redo history and marks
  // modified.
  void BackupOperators();

  // The edits, each recorded in the open undo step. The list takes over op
  // (never null); positions other than InsertOperator's hold an operator.
  // Inserts op before position; a painting operator gets its placement
  // computed. Returns op's position.
  iterator InsertOperator(iterator position, ADP::Content::Operator* op);
  // op takes the place of the operator at position, keeping its placement
  // caches (so a replaced image stays where it was).
  void ReplaceOperator(iterator position, ADP::Content::Operator* op);
  // A placeholder takes the place of the operator at position.
  void DeleteOperator(iterator position);
  // Records the operator at position before a change made in place (the
  // placement cache of a painting operator). "MUZ::ERR_WRONG_PARAM" for a
  // placeholder or an operator the content could not read; a second record
  // of a node deleted in the step, or a second insertion:
  // "MUZ::ERR_INCONSISTENCY".
  void BackupOperator(iterator position, ContentOperation operation);
  // Recomputes the placement of the painting operator at position from the
  // q, Q and cm before it. "MUZ::ERR_WRONG_PARAM" at the end of the list.
  void CalcCTMCache(const_iterator position) const;

  // The resources the content draws with: a form's own, a page's own or
  // inherited from the page tree; may be empty.
  ADP::Memory::SwapablePtr<ADP::Dictionary_Resource> GetResources() const;
  // Turns prefix (empty: "RES") into prefix + the first decimal number from
  // 0 that no entry of resources (nor of the forms it holds) uses.
  // "MUZ::ERR_WRONG_PARAM" for empty resources.
  static void GenerateUniqueName(const ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>& resources, std::string& name);
  // The name under which the object is reachable from the content (the very
  // same object, not an equal one); when it is not, the page or form gets a
  // direct copy of its resources holding it under a new name ("F", "Im",
  // "CS", "GS" and a number), recorded by the typed document's undo.
  // "MUZ::ERR_WRONG_PARAM" for an empty object.
  std::string AddResourceIfNotExists(const ADP::Memory::SwapablePtr<ADP::Dictionary_Font>& font);
  std::string AddResourceIfNotExists(const ADP::Memory::SwapablePtr<ADP::Stream_XObject_Image>& image);
  std::string AddResourceIfNotExists(const ADP::Memory::SwapablePtr<ADP::ColorSpace>& colorSpace);
  std::string AddResourceIfNotExists(
      const ADP::Memory::SwapablePtr<ADP::Dictionary_GraphicsStateParameter>& state);

  bool IsModified() const { return modified; }
  // A deleted page's content is never written back.
  bool IsDeleted() const { return pageDeleted; }
  void MarkDeleted() { pageDeleted = true; }

  void SetSnapshotSynchronizer(ADP::SnapshotSynchronizer* core) { synchronizer = core; }

  // True when an undo or redo step holds a record; the cache keeps such a
  // content.
  bool HasBackups() const;
  // Opens a new step (dropping the oldest at the limit and every redo step);
  // the number of steps, 0 when undo is off.
  size_t TakeSnapshot();
  // Rolls the newest step back (keepRedo: the undone changes become a redo
  // step); the modified and deleted marks return to what they were when the
  // step opened. Without a step the content goes back to how it was parsed
  // as far as its marks go (neither modified nor deleted). The number of
  // undo steps left.
  size_t Undo(bool keepRedo);
  // The reverse of Undo(true); the number of redo steps left.
  size_t Redo();
  size_t GetUndoSteps() const { return undoSnapshots.size(); }
  size_t GetRedoSteps() const { return redoSnapshots.size(); }
  void ClearRedo();

  // Writes a modified, not deleted list back into the content stream
  // (marking the stream modified in the typed document) and clears the
  // modified mark. The history stays until the document's save succeeded
  // (DropHistory), so that a failed save can still be undone.
  void Save();
  void DropHistory() noexcept;
  // Unlinks the placeholders. Only while no history and no token holds a
  // position (the core does it after a save, for contents only it holds).
  void CompactPlaceholders() noexcept;

  // The text state at every operator, read in one pass and kept until the
  // list is edited; null while the content is modified (edits change nodes
  // in place after BackupOperators, so nothing read then is kept).
  std::shared_ptr<const TextStateIndex> GetTextStateIndex() const;

private:
  void Edited();
  void DropTextStateIndex() noexcept;
  // One changed node: what it held before the step's first change (none
  // for an insertion), or in a redo step what undo took out of it.
  struct OperatorBackup {
    ContentOperation operation;
    iterator position;
    std::unique_ptr<ADP::Content::Operator> saved;
  };
  struct Snapshot {
    std::list<OperatorBackup> changes;
    // The node's record, by the node's address (stable in a list).
    std::unordered_map<const void*, std::list<OperatorBackup>::iterator> index;
    // BackupOperators recorded every node: nodes without a record were
    // linked by the caller afterwards.
    bool captured = false;
    bool modified = false, pageDeleted = false;
    OperatorBackup& Add(ContentOperation operation, iterator position, ADP::Content::Operator* saved);
  };
  void Parse(KOB::ProgressMonitor* abort);
  std::string AddResource(int kind, const void* object);

  ADP::Document& m_document;
  bool modified = false;
  bool pageDeleted = false;
  size_t undoLimit;
  std::list<Snapshot> undoSnapshots; // oldest first; the newest receives the changes
  std::list<Snapshot> redoSnapshots;
  ADP::Memory::SwapablePtr<ADP::Dictionary_Page> m_page;
  ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form> m_form;
  ADP::Content::Operators m_operators;
  ADP::SnapshotSynchronizer* synchronizer = nullptr;
  mutable std::mutex m_textStateMutex;
  mutable std::shared_ptr<const TextStateIndex> m_textState;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
