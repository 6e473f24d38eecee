#pragma once
// An action: what a link, a bookmark, a form field, a page or the opening of
// the document does when triggered. /S names the type; the keys that only one
// type uses live in a record of that type (goTo, uri, hide ...), and only the
// record /S selects is read and written. Every object carries all records.
//
// An /S outside the known types still builds: S is Unknown and every entry
// but /Type and /Next is kept as read and written back unchanged, so that an
// action a later PDF version defines survives a save, and a /Next chain that
// holds one still runs the actions around it (a reader passes over a kind it
// does not know instead of refusing the link or bookmark that starts it).
//
// Other classes reach actions through Memory::SwapablePtr<Dictionary_Action>
// (annotation /A, catalog /OpenAction, /Next chains, additional actions).
#include "pdf/adp/RefusedElements.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Array_HideTargets;
class Boolean;
class ByteString;
class Destination;
class Dictionary_3D_View;
class Dictionary_Annotation;
class Dictionary_Bead;
class Dictionary_FileSpecification;
class Dictionary_InteractiveForm_Field;
class Dictionary_OC_Group;
class Dictionary_Rendition;
class Dictionary_Target;
class Dictionary_Thread;
class Dictionary_Transition;
class Dictionary_WindowsLaunchParameter;
class Integer;
class Name;
class Stream;
class Stream_Sound;
class Stub;
class TextStream;
class TextString;
template <class T> class Array;
template <class T1, class T2> class Array2;

class Dictionary_Action : public TypedDictionary {
public:
  // The action type; the numbers are passed to the document access layer.
  enum class S : int32_t {
    Unknown = -1, // an /S this class does not know (kept as read)
    GoTo = 0,
    GoToR = 1,
    GoToE = 2,
    Launch = 3,
    Thread = 4,
    URI = 5,
    Sound = 6,
    Movie = 7,
    Hide = 8,
    Named = 9,
    SubmitForm = 10,
    ResetForm = 11,
    ImportData = 12,
    JavaScript = 13,
    SetOCGState = 14,
    Rendition = 15,
    Trans = 16,
    GoTo3DView = 17
  };

  typedef Array2<Memory::SwapablePtr<Dictionary_InteractiveForm_Field>, Memory::SwapablePtr<TextString>> FieldList;

  struct GoTo {
    Memory::SwapablePtr<Destination> D_Destination; // explicit destination array
    Memory::SwapablePtr<Name> D_Name;               // named destination (name form)
    Memory::SwapablePtr<ByteString> D_ByteString;   // named destination (string form)
  };
  struct GoToR {
    Memory::SwapablePtr<Dictionary_FileSpecification> F;
    Memory::SwapablePtr<Destination> D_Destination;
    Memory::SwapablePtr<Name> D_Name;
    Memory::SwapablePtr<ByteString> D_ByteString;
    Memory::SwapablePtr<Boolean> NewWindow;
  };
  struct GoToE {
    Memory::SwapablePtr<Dictionary_FileSpecification> F;
    Memory::SwapablePtr<Destination> D_Destination;
    Memory::SwapablePtr<Name> D_Name;
    Memory::SwapablePtr<ByteString> D_ByteString;
    Memory::SwapablePtr<Boolean> NewWindow;
    Memory::SwapablePtr<Dictionary_Target> T;
  };
  struct Launch {
    Memory::SwapablePtr<Dictionary_FileSpecification> F;
    Memory::SwapablePtr<Dictionary_WindowsLaunchParameter> Win;
    Memory::SwapablePtr<Boolean> NewWindow;
  };
  struct Thread {
    Memory::SwapablePtr<Dictionary_FileSpecification> F;
    Memory::SwapablePtr<Integer> D_Integer;          // index of the thread
    Memory::SwapablePtr<TextString> D_TextString;    // its title
    Memory::SwapablePtr<Dictionary_Thread> D_Thread; // the thread itself
    Memory::SwapablePtr<Integer> B_Integer;          // index of the bead
    Memory::SwapablePtr<Dictionary_Bead> B_Bead;     // the bead itself
  };
  struct URI {
    std::string URI; // the bytes as they stand (7-bit ASCII by the format)
    bool IsMap = false;
  };
  struct Sound {
    Memory::SwapablePtr<Stream_Sound> Sound; // the sound stream
    double Volume = 1.0;               // -1 to 1; a value read outside becomes 1
    bool Synchronous = false;
    bool Repeat = false;
    bool Mix = false;
  };
  struct Movie {
    enum class Operation : int32_t { Play = 0, Stop = 1, Pause = 2, Resume = 3 };
    Memory::SwapablePtr<Dictionary_Annotation> Annotation;
    Memory::SwapablePtr<TextString> T;
    enum Operation Operation = static_cast<enum Operation>(0);
  };
  struct Hide {
    Memory::SwapablePtr<Dictionary_Annotation> T_Annotation;
    // A widget target: the annotation class leaves widgets to the field class.
    Memory::SwapablePtr<Dictionary_InteractiveForm_Field> T_InteractiveForm_Field;
    Memory::SwapablePtr<TextString> T_TextString; // a field's fully qualified name
    // Annotations, widgets and field names in one array.
    Memory::SwapablePtr<Array_HideTargets> T_Array;
    bool H = true;
  };
  struct Named {
    std::string N; // the name without its slash
  };
  struct SubmitForm {
    Memory::SwapablePtr<Dictionary_FileSpecification> F;
    Memory::SwapablePtr<FieldList> Fields;
    int32_t Flags = 0; // bits 1-12 and 14 (mask 0x2FFF)
  };
  struct ResetForm {
    Memory::SwapablePtr<FieldList> Fields;
    int32_t Flags = 0; // the Include/Exclude bit (mask 1)
  };
  struct ImportData {
    Memory::SwapablePtr<Dictionary_FileSpecification> F;
  };
  struct JavaScript {
    Memory::SwapablePtr<TextString> JS_TextString;
    Memory::SwapablePtr<TextStream> JS_TextStream;
  };
  struct SetOCGState {
    enum class State : int32_t { ON = 0, OFF = 1, Toggle = 2 };
    // One run of /State: a state name and the groups that follow it. Groups
    // given by reference stay references when written.
    struct StateGroup {
      enum State state = static_cast<enum State>(0);
      std::vector<Memory::SwapablePtr<Dictionary_OC_Group>> OCGs;
      // Groups the group class refused, kept as read in their places.
      RefusedElements refused;
    };
    std::vector<StateGroup> State;
    bool PreserveRB = true;
  };
  struct Rendition {
    Memory::SwapablePtr<Dictionary_Rendition> R;
    Memory::SwapablePtr<Dictionary_Annotation> AN;
    Memory::SwapablePtr<Integer> OP;
    Memory::SwapablePtr<TextString> JS_TextString;
    Memory::SwapablePtr<TextStream> JS_TextStream;
  };
  struct Trans {
    Memory::SwapablePtr<Dictionary_Transition> Trans;
  };
  struct GoTo3DView {
    Memory::SwapablePtr<Dictionary_Annotation> TA;
    Memory::SwapablePtr<Dictionary_3D_View> V_View; // the target view as a 3D view dictionary
    Memory::SwapablePtr<Integer> V_Integer;
    Memory::SwapablePtr<TextString> V_TextString;
    Memory::SwapablePtr<Name> V_Name;
  };

  Dictionary_Action();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary whose /Type is absent or
  // /Action, with /S a name; "MUZ::ERR_PDF_STRUCTURE" for a set-OCG-state
  // action without a usable /State.
  Dictionary_Action(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_Action() override;

  // A Dictionary whose /Type is absent or /Action.
  static bool Accepts(Document& document, const COS::Object& object);
  // The rows of the type S selects (/S and /Next first).
  static const KeyTable& TableFor(enum S type);
  static const KeyTable& Table() { return TableFor(S::GoTo); }
  const KeyTable& GetKeyTable() const override { return TableFor(S); }

  // When the program changed S, the record of the new type is written.
  COS::ObjectPtr SaveSerialize() const override;

  // The PDF name of a type ("" for Unknown).
  static const char* NameOf(enum S type);

  enum S S = static_cast<enum S>(0);
  Memory::SwapablePtr<Dictionary_Action> Next_Action;
  Memory::SwapablePtr<Array<Memory::SwapablePtr<Dictionary_Action>>> Next_Array;

  struct GoTo goTo;
  struct GoToR goToR;
  struct GoToE goToE;
  struct Launch launch;
  struct Thread thread;
  struct URI uri;
  struct Sound sound;
  struct Movie movie;
  struct Hide hide;
  struct Named named;
  struct SubmitForm submitForm;
  struct ResetForm resetForm;
  struct ImportData importData;
  struct JavaScript javaScript;
  struct SetOCGState setOCGState;
  struct Rendition rendition;
  struct Trans trans;
  struct GoTo3DView goTo3DView;

private:
  enum S m_readType = static_cast<enum S>(0); // the type as read (the table m_readForms belong to)
  bool m_wasReadFromCOS = false;
  bool m_typeWasRead = false;
};

typedef Memory::SwapablePtr<Dictionary_Action> Dictionary_ActionPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
