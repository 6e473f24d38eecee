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
// Undo steps hold whole copies of the list, made only for the steps in which
// the list changed.
#include "pdf/adp/content/Operators.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstddef>
#include <list>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Document;
class Dictionary_Page;
class Stream;
class Stream_XObject_Form;
class SnapshotSynchronizer;
} // namespace ADP

namespace DAL {

class Content {
public:
  typedef std::shared_ptr<Content> Ptr;

  // Parses the page's content. "MUZ::ERR_WRONG_PARAM" for an empty pointer.
  // A page without content has an empty list.
  Content(ADP::Document& document, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page, size_t maxSteps);
  // Parses a form XObject's content.
  Content(ADP::Document& document, const ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>& form, size_t maxSteps);
  ~Content();
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;

  const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& GetPage() const { return m_page; }
  const ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>& GetForm() const { return m_form; }

  // The operators. Change them only after BackupOperators.
  ADP::Content::Operators& GetOperators() { return m_operators; }
  const ADP::Content::Operators& GetOperators() const { return m_operators; }
  // Call before changing the operator list: records the list in the open
  // undo step (once per step), voids the redo history and marks modified.
  void BackupOperators();

  bool IsModified() const { return m_modified; }
  void SetModified() { m_modified = true; }
  // A deleted page's content is never written back.
  bool IsDeleted() const { return m_deleted; }
  void SetDeleted() { m_deleted = true; }

  void SetSynchronizer(ADP::SnapshotSynchronizer* synchronizer) { m_synchronizer = synchronizer; }
  ADP::SnapshotSynchronizer* GetSynchronizer() const { return m_synchronizer; }

  // True when an undo or redo step holds a copy of the list.
  bool HasHistory() const;
  // Opens a new step (dropping the oldest at the limit and every redo step);
  // the number of steps, 0 when undo is off.
  size_t TakeSnapshot();
  // Restores the list of the last step (keepRedo: the present list becomes a
  // redo step); the number of steps left. Without steps: 0, nothing changes.
  size_t Undo(bool keepRedo);
  // The reverse of Undo(true); the number of undo steps.
  size_t Redo();
  size_t GetUndoSteps() const { return m_undo.size(); }
  size_t GetRedoSteps() const { return m_redo.size(); }
  void DiscardRedo();

  // Writes a modified, not deleted list back into the content stream
  // (marking the stream modified in the typed document) and clears the
  // modified mark. The history stays until the document's save succeeded
  // (DropHistory), so that a failed save can still be undone.
  void Save();
  void DropHistory() noexcept;

private:
  // One undo or redo step: the list as it was, when it changed in the step.
  struct Step {
    std::unique_ptr<ADP::Content::Operators> Operators;
  };
  void Parse();
  static void CloneInto(const ADP::Content::Operators& from, ADP::Content::Operators& to);

  ADP::Document& m_document;
  ADP::Memory::SwapablePtr<ADP::Dictionary_Page> m_page;
  ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form> m_form;
  size_t m_maxSteps;
  ADP::Content::Operators m_operators;
  std::list<Step> m_undo;
  std::list<Step> m_redo;
  ADP::SnapshotSynchronizer* m_synchronizer = nullptr;
  bool m_modified = false;
  bool m_deleted = false;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
