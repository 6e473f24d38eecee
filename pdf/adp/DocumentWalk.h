#pragma once
// Builds every typed object reachable from a document's catalog and
// information dictionary, through the typed pointers each class shows
// (TypedWalker). Used by the probe, the corpus checks, the typed-document
// fuzz target and the benchmark; optionally marks every indirect object it
// built as modified, so that the next save rewrites it through its class.
//
// An object that fails to build is counted with its error and not descended
// into; the walk goes on with the rest. Where a key holds a reference unread
// in several members of different classes (a structure element's /P), the
// member whose class does not fit fails on it: such a failure is counted, but
// not listed among the failures when another class built the same object. Each indirect object is built once
// however many members lead to it; the walk is a queue, not a recursion, so
// long chains (outline siblings, bead rings, page trees) need no stack.
#include "pdf/adp/TypedWalker.h"
#include "pdf/cos/ObjID.h"

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Document;

class DocumentWalk : public TypedWalker {
public:
  struct Tally {
    uint64_t built = 0;
    uint64_t failed = 0;
  };
  struct Failure {
    std::string className;
    COS::ObjID id;    // zero for a direct object
    std::string code; // "MUZ::ERR_..." of the first error
  };

  // markModified: mark each indirect object built (see above).
  explicit DocumentWalk(Document& document, bool markModified = false);

  // Also writes each object built back to its COS form (SaveSerialize), the
  // way a save would; an object whose writing raises counts as failed.
  void SetWriteBack(bool writeBack) { m_writeBack = writeBack; }

  // Walks from the catalog and the information dictionary. Raises only for
  // what is not an object's fault (a document lock or swap failure passes
  // through as the access raised it); objects that fail are counted.
  void Run();

  // Per class name (TypedClassName), in name order.
  const std::map<std::string, Tally>& GetTally() const { return m_tally; }
  const std::vector<Failure>& GetFailures() const { return m_failures; }
  uint64_t GetBuilt() const { return m_built; }

  void Reach(const Memory::SwapablePtrBase& pointer, const TypedOps& ops) override;

private:
  struct Pending {
    Memory::SwapablePtrBase pointer;
    const TypedOps* ops;
  };
  void Visit(const Pending& pending);
  const std::string& ClassName(const std::type_info& type); // demangled once per class

  std::map<const std::type_info*, std::string> m_classNames;

  Document& m_document;
  bool m_markModified;
  bool m_writeBack = false;
  std::deque<Pending> m_queue;
  std::set<std::tuple<COS::ObjNo, uint16_t, const std::type_info*>> m_seen; // indirect objects, per class
  std::set<std::pair<COS::ObjNo, uint16_t>> m_builtIndirect;                  // by any class
  std::map<std::string, Tally> m_tally;
  std::vector<Failure> m_failures;
  uint64_t m_built = 0;
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
