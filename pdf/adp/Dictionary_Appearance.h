#pragma once
// The appearances of an annotation (/AP): normal (N), rollover (R) and down
// (D). Each is either one form XObject or a dictionary mapping appearance
// state names ("On", "Off" ...) to form XObjects; the kind of the value
// decides which member of the key's pair holds it. Neither reading nor
// writing loads the appearance streams: they stay references to the
// document's shared records.
#include "pdf/adp/Dictionary.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Appearance : public TypedDictionary {
public:
  // A form XObject (its stream keeps its stored bytes until changed).
  typedef Memory::SwapablePtr<Stream_XObject_Form> FormPtr;
  // Appearance states: state name -> form XObject.
  typedef Dictionary<FormPtr> States;
  typedef Memory::SwapablePtr<States> StatesPtr;

  Dictionary_Appearance();
  // "MUZ::ERR_WRONG_PARAM" for an empty object, "MUZ::ERR_PDF_SYNTAX" unless a
  // Dictionary. No key fails: a value of another kind is kept as read.
  Dictionary_Appearance(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // True for a stream that may be a form XObject: /Type absent, /XObject or
  // /Xobject, and /Subtype absent or /Form. Reads the stream dictionary only.
  static bool IsFormXObject(Document& document, const COS::Object& object);

  // At most one member of each pair is set after reading; when a program sets
  // both, the states dictionary is written.
  FormPtr N_Form;
  StatesPtr N_Dictionary;
  FormPtr R_Form;
  StatesPtr R_Dictionary;
  FormPtr D_Form;
  StatesPtr D_Dictionary;
};

typedef Memory::SwapablePtr<Dictionary_Appearance> Dictionary_AppearancePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
