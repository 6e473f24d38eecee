#pragma once
// A bead of an article thread: the thread it belongs to, the next and
// previous beads, the page it sits on and its rectangle there.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Page;
class Dictionary_Thread;

class Dictionary_Bead : public TypedDictionary {
public:
  Dictionary_Bead();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or /Bead.
  Dictionary_Bead(Document& document, const COS::ConstObjectPtr& object);

  // For typed pointers: a Dictionary whose /Type is absent or /Bead.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Dictionary_Thread> T; // the thread (first bead only)
  Memory::SwapablePtr<Dictionary_Bead> N;   // next bead
  Memory::SwapablePtr<Dictionary_Bead> V;   // previous bead
  Memory::SwapablePtr<Dictionary_Page> P;   // page the bead is on
  double R[4] = {0, 0, 0, 0};               // rectangle on the page
};

typedef Memory::SwapablePtr<Dictionary_Bead> Dictionary_BeadPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
