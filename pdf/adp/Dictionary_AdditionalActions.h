#pragma once
// Additional actions (/AA of an annotation, a page, a form field or the
// catalog): the action of each trigger event. One class serves every owner;
// an owner's dictionary leaves the other triggers absent.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Action;

class Dictionary_AdditionalActions : public TypedDictionary {
public:
  Dictionary_AdditionalActions();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_AdditionalActions(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Dictionary_Action> E;  // annotation: the cursor enters its active area
  Memory::SwapablePtr<Dictionary_Action> X;  // annotation: the cursor leaves its active area
  Memory::SwapablePtr<Dictionary_Action> D;  // annotation: button pressed inside it
  Memory::SwapablePtr<Dictionary_Action> U;  // annotation: button released inside it
  Memory::SwapablePtr<Dictionary_Action> Fo; // annotation: receives the input focus
  Memory::SwapablePtr<Dictionary_Action> Bl; // annotation: loses the input focus
  Memory::SwapablePtr<Dictionary_Action> PO; // annotation: its page is opened
  Memory::SwapablePtr<Dictionary_Action> PC; // annotation: its page is closed
  Memory::SwapablePtr<Dictionary_Action> PV; // annotation: its page becomes visible
  Memory::SwapablePtr<Dictionary_Action> PI; // annotation: its page is no longer visible
  Memory::SwapablePtr<Dictionary_Action> O;  // page: opened
  Memory::SwapablePtr<Dictionary_Action> C;  // page: closed; form field: value recalculated
  Memory::SwapablePtr<Dictionary_Action> K;  // form field: keystroke
  Memory::SwapablePtr<Dictionary_Action> F;  // form field: value about to be formatted
  Memory::SwapablePtr<Dictionary_Action> V;  // form field: value changed (validation)
  Memory::SwapablePtr<Dictionary_Action> WC; // document: before closing
  Memory::SwapablePtr<Dictionary_Action> WS; // document: before saving
  Memory::SwapablePtr<Dictionary_Action> DS; // document: after saving
  Memory::SwapablePtr<Dictionary_Action> WP; // document: before printing
  Memory::SwapablePtr<Dictionary_Action> DP; // document: after printing
};

typedef Memory::SwapablePtr<Dictionary_AdditionalActions> Dictionary_AdditionalActionsPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
