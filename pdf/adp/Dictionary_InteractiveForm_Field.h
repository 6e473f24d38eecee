#pragma once
// A form field: a node of the field tree, a field merged with its single
// widget annotation (/Subtype /Widget), or a widget that is a kid of a field.
// The widget's keys are read and written only for a widget (IsWidget 1);
// then /Type /Annot and /Subtype /Widget are always written. Inherited
// attributes are not resolved here: the form layer walks /Parent itself.
//
// A dictionary is taken when it has no /Subtype or the /Subtype /Widget.
// Entries the class does not model (/Border, /C, other producers' keys) and
// values a member refused are written back as read.
#include "pdf/adp/Array.h"
#include "pdf/adp/LastSetPtr.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

template <class T1, class T2> class Array2;
class Date;
class Dictionary_Action;
class Dictionary_AdditionalActions;
class Dictionary_Appearance;
class Dictionary_AppearanceCharacteristics;
class Dictionary_BorderStyle;
class Dictionary_OC_Group;
class Dictionary_OC_Membership;
class Dictionary_Page;
class Dictionary_Signature;
class Dictionary_SignatureFieldLock;
class Dictionary_SignatureFieldSeedValue;
class Integer;
class Name;
class Stream;
class String;
class Stub;
class TextStream;
class TextString;

class Dictionary_InteractiveForm_Field : public TypedDictionary {
public:
  // The field type; 0 when this dictionary has no /FT.
  enum FT : int32_t { FT_None = 0, FT_Btn = 1, FT_Tx = 2, FT_Ch = 3, FT_Sig = 4 };
  // Field flags (/Ff); bit n counted from 1 has the mask 1 << (n - 1).
  enum Ff : uint32_t {
    Ff_ReadOnly = 1u << 0,
    Ff_Required = 1u << 1,
    Ff_NoExport = 1u << 2,
    Ff_Multiline = 1u << 12,
    Ff_Password = 1u << 13,
    Ff_NoToggleToOff = 1u << 14,
    Ff_Radio = 1u << 15,
    Ff_Pushbutton = 1u << 16,
    Ff_Combo = 1u << 17,
    Ff_Edit = 1u << 18,
    Ff_Sort = 1u << 19,
    Ff_FileSelect = 1u << 20,
    Ff_MultiSelect = 1u << 21,
    Ff_DoNotSpellCheck = 1u << 22,
    Ff_DoNotScroll = 1u << 23,
    Ff_Comb = 1u << 24,
    Ff_RadiosInUnison = 1u << 25,
    Ff_CommitOnSelChange = 1u << 26
  };
  // Annotation flags (/F) of the widget.
  enum F : uint32_t {
    F_Invisible = 1u << 0,
    F_Hidden = 1u << 1,
    F_Print = 1u << 2,
    F_NoZoom = 1u << 3,
    F_NoRotate = 1u << 4,
    F_NoView = 1u << 5,
    F_ReadOnly = 1u << 6,
    F_Locked = 1u << 7,
    F_ToggleNoView = 1u << 8,
    F_LockedContents = 1u << 9
  };
  // The widget's highlighting mode.
  enum H : int32_t { H_N = 0, H_I = 1, H_O = 2, H_P = 3, H_T = 4 };
  // This program's appearance template of a new widget (/KembrAPTemplate).
  enum APTemplate : int32_t {
    APTemplate_None = 0,
    APTemplate_Gray = 1,
    APTemplate_LightGray = 2,
    APTemplate_DarkGray = 3
  };

  typedef Memory::SwapablePtr<Dictionary_InteractiveForm_Field> FieldPtr;
  typedef Array<Memory::SwapablePtr<TextString>> TextList;
  typedef Array2<Memory::SwapablePtr<TextString>, Memory::SwapablePtr<TextList>> OptionList;

  // APTemplateValue starts at Gray, the template of new widgets.
  Dictionary_InteractiveForm_Field();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary without /Subtype or with
  // /Subtype /Widget. APTemplateValue starts at None.
  Dictionary_InteractiveForm_Field(Document& document, const COS::ConstObjectPtr& object);

  // A Dictionary without /Subtype or with /Subtype /Widget.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // ---- the field ----
  FT FTValue = FT_None;
  FieldPtr Parent;
  Array<FieldPtr> Kids;               // held by value; an entry may be empty
  Memory::SwapablePtr<TextString> T;  // partial name
  Memory::SwapablePtr<TextString> TU; // alternative name
  Memory::SwapablePtr<TextString> TM; // mapping name
  Memory::SwapablePtr<Integer> FfValue;
  Memory::SwapablePtr<Name> V_Name;
  Memory::SwapablePtr<TextString> V_TextString;
  Memory::SwapablePtr<TextList> V_Array;
  Memory::SwapablePtr<Dictionary_Signature> V_Signature;
  Memory::SwapablePtr<Name> DV_Name;
  Memory::SwapablePtr<TextString> DV_TextString;
  Memory::SwapablePtr<TextList> DV_Array;
  Memory::SwapablePtr<Dictionary_Signature> DV_Signature;
  Memory::SwapablePtr<Dictionary_AdditionalActions> AA; // field and widget triggers
  Memory::SwapablePtr<String> DA;
  Memory::SwapablePtr<Integer> Q;
  Memory::SwapablePtr<TextString> DS;
  Memory::SwapablePtr<TextString> RV_TextString;
  Memory::SwapablePtr<TextStream> RV_TextStream;
  Memory::SwapablePtr<OptionList> Opt; // each option a text or [export display]
  Memory::SwapablePtr<Integer> MaxLen;
  Memory::SwapablePtr<Integer> TI;
  Memory::SwapablePtr<Array<Memory::SwapablePtr<Integer>>> I;
  Memory::SwapablePtr<Dictionary_SignatureFieldLock> Lock;
  Memory::SwapablePtr<Dictionary_SignatureFieldSeedValue> SV;

  // ---- the widget (meaningful when IsWidget is 1) ----
  int32_t IsWidget = 0;
  double Rect[4] = {0, 0, 0, 0}; // lower-left x, y, upper-right x, y (normalised when read)
  Memory::SwapablePtr<TextString> Contents;
  Memory::SwapablePtr<Dictionary_Page> P;
  Memory::SwapablePtr<TextString> NM;
  LastSetPtr<Date> M_Date;             // /M: the one of the two the program set last is written
  LastSetPtr<TextString> M_TextString; // (a date read fills both)
  uint32_t FValue = 0;                 // written unless 0
  Memory::SwapablePtr<Dictionary_Appearance> AP;
  Memory::SwapablePtr<Name> AS;
  Memory::SwapablePtr<Integer> StructParent;
  Memory::SwapablePtr<Dictionary_OC_Group> OC_Group;
  Memory::SwapablePtr<Dictionary_OC_Membership> OC_Membership;
  H HValue = H_I; // always written for a widget
  Memory::SwapablePtr<Dictionary_AppearanceCharacteristics> MK;
  Memory::SwapablePtr<Dictionary_Action> A; // the activation action
  Memory::SwapablePtr<Dictionary_BorderStyle> BS;
  APTemplate APTemplateValue = APTemplate_Gray;

private:
  friend struct Dictionary_InteractiveForm_FieldAccess;
  // A widget read without /Type or /H is written without them while the
  // program leaves them alone, so that rewriting an unedited widget changes
  // nothing; new widgets always carry both.
  bool m_readWithoutType = false;
  bool m_readWithoutH = false;
};

typedef Memory::SwapablePtr<Dictionary_InteractiveForm_Field> Dictionary_InteractiveForm_FieldPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
