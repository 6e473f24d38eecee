#pragma once
// An article thread: its first bead and its information dictionary. Only
// these keys are modelled; the rest is kept as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Bead;
class Dictionary_DocumentInformation;

class Dictionary_Thread : public TypedDictionary {
public:
  Dictionary_Thread();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or /Thread.
  Dictionary_Thread(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Dictionary_Bead> F;                // first bead
  Memory::SwapablePtr<Dictionary_DocumentInformation> I; // thread information
};

typedef Memory::SwapablePtr<Dictionary_Thread> Dictionary_ThreadPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
