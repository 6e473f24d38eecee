/*
 * Walks typed objects breadth first. Run seeds the queue from the root and the information
 * dictionary, Visit loads one entry and passes its object to the class's walk operation, and Reach
 * queues what is reported back. Visit gathers tallies and failures on the way, and Run filters the
 * failures last.
 */
#include "pdf/adp/DocumentWalk.h"

#include "common/Errors.h"
#include "pdf/ErrorNames.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_DocumentInformation.h"
#include "pdf/adp/Document.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace DocumentWalkDetail {
std::string FirstCode(const KOB::Errors& errors) {
  return errors.empty() ? std::string("MUZ::ERR_UNKNOWN") : errors.front().GetCode();
}
} // namespace DocumentWalkDetail

DocumentWalk::DocumentWalk(Document& document, bool markModified)
    : m_document(document), m_markModified(markModified) {}

void DocumentWalk::Run() {
  WalkPointer(*this, m_document.GetRoot());
  WalkPointer(*this, m_document.GetInfo());
  while (!m_queue.empty()) {
    const Pending pending = std::move(m_queue.front());
    m_queue.pop_front();
    Visit(pending);
  }
  std::vector<Failure> failures;
  // This waits for the empty queue because a fitting class may come later: if 12 0 fails as one
  // class and then builds as another, its failure is dropped here but stays in the tally.
  for (Failure& failure : m_failures)
    if (!failure.id.IsValid() || !m_builtIndirect.count({failure.id.number, failure.id.generation}))
      failures.push_back(std::move(failure));
  m_failures.swap(failures);
}

void DocumentWalk::Reach(const Memory::SwapablePtrBase& pointer, const TypedOps& ops) {
  const COS::ObjID id = pointer.GetObjID();
  // The class is part of the key, so an object reached as two classes is queued twice; direct
  // objects are queued on every call.
  if (id.IsValid() && !m_seen.emplace(id.number, id.generation, &ops.type).second)
    return;
  m_queue.push_back(Pending{pointer, &ops});
}

const std::string& DocumentWalk::ClassName(const std::type_info& type) {
  auto found = m_classNames.find(&type);
  if (found == m_classNames.end())
    found = m_classNames.emplace(&type, TypedClassName(type)).first;
  return found->second;
}

void DocumentWalk::Visit(const Pending& pending) {
  const std::string& className = ClassName(pending.ops->type);
  Tally& tally = m_tally[className];
  Memory::Swapable* object = nullptr;
  try {
    object = pending.ops->load(pending.pointer);
    if (m_markModified && pending.pointer.IsIndirect()) {
      pending.ops->markModified(pending.pointer);
      // Marking stores a snapshot of the object; the pointer still leads to
      // it (loaded again should it have been swapped out meanwhile).
      object = pending.ops->load(pending.pointer);
    }
    // The resulting form is discarded; only an error matters here.
    if (m_writeBack)
      object->SaveSerialize();
  } catch (const KOB::Errors& errors) {
    ++tally.failed;
    m_failures.push_back(Failure{className, pending.pointer.GetObjID(), DocumentWalkDetail::FirstCode(errors)});
    return;
  }
  ++tally.built;
  ++m_built;
  if (pending.pointer.IsIndirect())
    m_builtIndirect.emplace(pending.pointer.GetObjID().number, pending.pointer.GetObjID().generation);
  // Outside the try, so an error raised here ends Run uncounted.
  pending.ops->walk(*object, *this);
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
