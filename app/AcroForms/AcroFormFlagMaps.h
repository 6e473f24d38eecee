#pragma once
// The application's flag and action codes of form fields and the library's
// for them: one table per flag family and one for the kinds of action a push
// button can run. Every translation between the two goes through here.
#include "pdf/dal/Action.h"
#include "pdf/dal/forms/FormField.h"

namespace Brevanteclor {
namespace Vyk {

class AcroFormFlagMaps {
public:
  typedef MUZ::DAL::FormField::Flag LibraryFlag;

  // Every field: 0 ReadOnly, 1 Required; any other value reads as ReadOnly.
  static LibraryFlag BaseFlag(int flag);
  // Text fields: 0 Multiline, 1 Password, 2 FileSelect, 3 DoNotSpellCheck,
  // 4 DoNotScroll; another value is "Vyk::ERR_WRONG_PARAM" (the value).
  static LibraryFlag TextFlag(int flag);
  // Combo boxes: 0 Edit, 1 Sort, 2 DoNotSpellCheck, 3 CommitOnSelChange;
  // any other value reads as DoNotSpellCheck.
  static LibraryFlag ComboBoxFlag(int flag);
  // Radio buttons: 0 NoToggleToOff, 1 RadiosInUnison; any other value reads
  // as NoToggleToOff.
  static LibraryFlag RadioFlag(int flag);
  // List boxes: 0 Sort, 1 MultiSelect, 2 DoNotSpellCheck, 3 CommitOnSelChange;
  // another value is "Vyk::ERR_WRONG_PARAM" (the value).
  static LibraryFlag ListBoxFlag(int flag);

  // The application's action codes.
  enum ActionKind : int {
    OtherAction = 0,
    GoToAction = 1,
    RemoteGoToAction = 2,
    LaunchAction = 4,
    ThreadAction = 5,
    URIAction = 6,
    SubmitFormAction = 10,
    ResetFormAction = 11,
    RenditionAction = 15
  };
  // The application's code of a library action kind; a kind outside the
  // library's list is OtherAction.
  static int ActionKindOf(int libraryType);
  // The library kind of an application code; -1 for a code with none.
  static int LibraryActionTypeOf(int actionKind);
};

} // namespace Vyk
} // namespace Brevanteclor
