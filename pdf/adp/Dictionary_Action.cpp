#include "pdf/adp/Dictionary_Action.h"

#include "pdf/Raise.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Array_HideTargets.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Destination.h"
#include "pdf/adp/Dictionary_3D_View.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Bead.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_OC_Group.h"
#include "pdf/adp/Dictionary_Rendition.h"
#include "pdf/adp/Dictionary_Target.h"
#include "pdf/adp/Dictionary_Thread.h"
#include "pdf/adp/Dictionary_Transition.h"
#include "pdf/adp/Dictionary_WindowsLaunchParameter.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_Sound.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/TextStream.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/TypedContainerSupport.h"
#include "pdf/cos/Object.h"

#include <type_traits>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

// Rows for the members of the type records: the same reading and writing as
// the rows of KeyRules.h, applied to object.*record.*member.
namespace Dictionary_ActionDetail {

typedef Dictionary_Action Action;

const char* const TypeNames[] = {"GoTo",       "GoToR",      "GoToE",       "Launch",    "Thread",     "URI",
                                 "Sound",      "Movie",      "Hide",        "Named",     "SubmitForm", "ResetForm",
                                 "ImportData", "JavaScript", "SetOCGState", "Rendition", "Trans",      "GoTo3DView"};
const size_t TypeCount = sizeof(TypeNames) / sizeof(TypeNames[0]);
const char* const OperationNames[] = {"Play", "Stop", "Pause", "Resume"};
const char* const StateNames[] = {"ON", "OFF", "Toggle"};

template <auto R, auto M> auto& Field(TypedDictionary& object) { return (static_cast<Action&>(object).*R).*M; }
template <auto R, auto M> const auto& Field(const TypedDictionary& object) {
  return (static_cast<const Action&>(object).*R).*M;
}

// ---- typed pointers ----
template <auto R, auto M>
bool ReadPointer(const KeyRule& rule, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                 bool strict) {
  typedef std::remove_reference_t<decltype(Field<R, M>(object))> Pointer;
  Pointer pointer(document, value, rule.checkKind);
  if (pointer.IsEmpty()) {
    if (strict)
      KeyRulesSupport::RaiseWrongKind(rule.key);
    return false;
  }
  Field<R, M>(object) = std::move(pointer);
  return true;
}
template <auto R, auto M> COS::ObjectPtr WritePointer(const KeyRule&, const TypedDictionary& object) {
  const auto& pointer = Field<R, M>(object);
  return pointer.IsEmpty() ? nullptr : SerializeValue(pointer);
}
template <auto R, auto M> void ResetPointer(const KeyRule&, TypedDictionary& object) { Field<R, M>(object).Reset(); }
template <auto R, auto M> void WalkPointerRow(const KeyRule&, TypedDictionary& object, TypedWalker& walker) {
  WalkPointer(walker, Field<R, M>(object));
}

template <auto R, auto M> KeyRule Pointer(const char* key, const char* version, bool checkKind = false) {
  KeyRule rule = Keys::Custom(key, &ReadPointer<R, M>, &WritePointer<R, M>, &ResetPointer<R, M>, KeyNeed::Optional,
                              version, &WalkPointerRow<R, M>);
  rule.checkKind = checkKind;
  return rule;
}

// A pointer whose class takes any value (a kept-as-read stand-in) bound only
// to a dictionary, so that it does not take the values of the other members
// of its key.
template <auto R, auto M>
bool ReadDictionaryOnly(const KeyRule& rule, Document& document, TypedDictionary& object,
                        const COS::ConstObjectPtr& value, bool strict) {
  if (!TypedContainerSupport::FollowContainer(document, value, false, false)) {
    if (strict)
      KeyRulesSupport::RaiseWrongKind(rule.key);
    return false;
  }
  return ReadPointer<R, M>(rule, document, object, value, strict);
}
template <auto R, auto M> KeyRule DictionaryOnly(const char* key, const char* version) {
  return Keys::Custom(key, &ReadDictionaryOnly<R, M>, &WritePointer<R, M>, &ResetPointer<R, M>, KeyNeed::Optional,
                      version, &WalkPointerRow<R, M>);
}

// ---- flags ----
template <auto R, auto M>
bool ReadFlag(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
              bool strict) {
  bool read = false;
  if (!GetBoolean(document, value, read, strict))
    return false;
  Field<R, M>(object) = read;
  return true;
}
template <auto R, auto M> COS::ObjectPtr WriteFlag(const KeyRule& rule, const TypedDictionary& object) {
  const bool value = Field<R, M>(object);
  return value == (rule.integer != 0) ? nullptr : MakeCOSObject(value);
}
template <auto R, auto M> void ResetFlag(const KeyRule& rule, TypedDictionary& object) {
  Field<R, M>(object) = rule.integer != 0;
}
// Written only when it differs from the default.
template <auto R, auto M> KeyRule Flag(const char* key, bool defaultValue, const char* version) {
  KeyRule rule = Keys::Custom(key, &ReadFlag<R, M>, &WriteFlag<R, M>, &ResetFlag<R, M>, KeyNeed::Optional, version);
  rule.when = KeyWrite::UnlessDefault;
  rule.integer = defaultValue ? 1 : 0;
  return rule;
}

// ---- the inline values of single types ----

// A volume outside -1..1 is taken as the full volume.
bool ReadVolume(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                bool strict) {
  double read = 1.0;
  if (!GetDouble(document, value, read, strict))
    return false;
  static_cast<Action&>(object).sound.Volume = (read < -1.0 || read > 1.0) ? 1.0 : read;
  return true;
}
COS::ObjectPtr WriteVolume(const KeyRule&, const TypedDictionary& object) {
  const double volume = static_cast<const Action&>(object).sound.Volume;
  return volume == 1.0 ? nullptr : MakeCOSObject(volume);
}
void ResetVolume(const KeyRule&, TypedDictionary& object) { static_cast<Action&>(object).sound.Volume = 1.0; }

bool ReadOperation(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                   bool strict) {
  std::string name;
  if (!GetName(document, value, name, strict))
    return false;
  for (size_t number = 0; number < 4; ++number)
    if (name == OperationNames[number]) {
      static_cast<Action&>(object).movie.Operation = static_cast<enum Action::Movie::Operation>(number);
      return true;
    }
  return false;
}
COS::ObjectPtr WriteOperation(const KeyRule&, const TypedDictionary& object) {
  const int32_t operation = static_cast<int32_t>(static_cast<const Action&>(object).movie.Operation);
  return operation >= 1 && operation <= 3 ? MakeCOSName(OperationNames[operation]) : nullptr;
}
void ResetOperation(const KeyRule&, TypedDictionary& object) {
  static_cast<Action&>(object).movie.Operation = Action::Movie::Operation::Play;
}

// Flag sets keep only the bits the format defines for the action (rule.integer
// is the mask).
template <auto R>
bool ReadFlags(const KeyRule& rule, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
               bool strict) {
  int64_t read = 0;
  if (!GetInteger(document, value, read, strict))
    return false;
  (static_cast<Action&>(object).*R).Flags = static_cast<int32_t>(static_cast<uint32_t>(read) & rule.integer);
  return true;
}
template <auto R> COS::ObjectPtr WriteFlags(const KeyRule& rule, const TypedDictionary& object) {
  const int32_t flags = (static_cast<const Action&>(object).*R).Flags & rule.integer;
  return flags == 0 ? nullptr : MakeCOSObject(flags);
}
template <auto R> void ResetFlags(const KeyRule&, TypedDictionary& object) {
  (static_cast<Action&>(object).*R).Flags = 0;
}
template <auto R> KeyRule Flags(int32_t mask) {
  KeyRule rule = Keys::Custom("Flags", &ReadFlags<R>, &WriteFlags<R>, &ResetFlags<R>, KeyNeed::Optional, "1.2");
  rule.integer = mask;
  return rule;
}

// /URI: a string, written also when empty.
bool ReadURI(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
             bool strict) {
  std::string read;
  if (!GetString(document, value, read, strict))
    return false;
  static_cast<Action&>(object).uri.URI = std::move(read);
  return true;
}
COS::ObjectPtr WriteURI(const KeyRule&, const TypedDictionary& object) {
  return MakeCOSString(static_cast<const Action&>(object).uri.URI);
}
void ResetURI(const KeyRule&, TypedDictionary& object) { static_cast<Action&>(object).uri.URI.clear(); }

// /N of a named action: a name, written also when empty.
bool ReadNamed(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
               bool strict) {
  std::string read;
  if (!GetName(document, value, read, strict))
    return false;
  static_cast<Action&>(object).named.N = std::move(read);
  return true;
}
COS::ObjectPtr WriteNamed(const KeyRule&, const TypedDictionary& object) {
  return MakeCOSName(static_cast<const Action&>(object).named.N);
}
void ResetNamed(const KeyRule&, TypedDictionary& object) { static_cast<Action&>(object).named.N.clear(); }

// A widget named by a hide action: taken by the field class when the
// annotation class (which leaves widgets to fields) did not take it.
bool ReadWidgetTarget(const KeyRule& rule, Document& document, TypedDictionary& object,
                      const COS::ConstObjectPtr& value, bool strict) {
  if (!static_cast<Action&>(object).hide.T_Annotation.IsEmpty())
    return false;
  return ReadPointer<&Action::hide, &Action::Hide::T_InteractiveForm_Field>(rule, document, object, value, strict);
}

// ---- /S ----
// The constructor has read /S before the rows run; the row only puts the
// name in its place. An unknown name is refused, so that it is kept as read.
bool ReadType(const KeyRule&, Document&, TypedDictionary& object, const COS::ConstObjectPtr&, bool) {
  return static_cast<const Action&>(object).S != Action::S::Unknown;
}
COS::ObjectPtr WriteType(const KeyRule&, const TypedDictionary& object) {
  const char* name = Action::NameOf(static_cast<const Action&>(object).S);
  return *name ? MakeCOSName(name) : nullptr;
}
void ResetType(const KeyRule&, TypedDictionary&) {}

// ---- /State of a set-OCG-state action ----
typedef Action::SetOCGState::StateGroup StateGroup;

bool ReadState(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value, bool) {
  using namespace TypedContainerSupport;
  std::vector<StateGroup>& runs = static_cast<Action&>(object).setOCGState.State;
  runs.clear();
  const COS::ConstObjectPtr array = FollowContainer(document, value, true, false);
  if (!array)
    MUZ_THROW(ERR_PDF_STRUCTURE);
  const uint64_t count = ArraySize(array);
  uint64_t index = 0;
  while (index < count) {
    const COS::ConstObjectPtr stateName = ArrayElement(array, index);
    if (!stateName || stateName->type != COS::Object::Type::Name)
      MUZ_THROW(ERR_PDF_SYNTAX);
    StateGroup run;
    size_t state = 0;
    while (state < 3 && stateName->text != StateNames[state])
      ++state;
    if (state == 3)
      MUZ_THROW(ERR_PDF_SYNTAX);
    run.state = static_cast<enum Action::SetOCGState::State>(state);
    // The groups: direct dictionaries, and references (as real files give
    // them), bound unread. One the group class refuses keeps its place.
    for (++index; index < count; ++index) {
      const COS::ConstObjectPtr group = ArrayElement(array, index);
      if (!group || (group->type != COS::Object::Type::Dictionary && group->type != COS::Object::Type::Reference))
        break;
      run.OCGs.push_back(BuildValue<Memory::SwapablePtr<Dictionary_OC_Group>>(document, group, false, false));
      run.refused.Note(group, !run.OCGs.back().IsEmpty());
    }
    if (run.OCGs.empty())
      MUZ_THROW(ERR_PDF_STRUCTURE);
    runs.push_back(std::move(run));
  }
  return true;
}
COS::ObjectPtr WriteState(const KeyRule&, const TypedDictionary& object) {
  using namespace TypedContainerSupport;
  const std::vector<StateGroup>& runs = static_cast<const Action&>(object).setOCGState.State;
  COS::ObjectPtr array = NewArray(runs.size() * 2);
  for (const StateGroup& run : runs) {
    const int32_t state = static_cast<int32_t>(run.state);
    if (state >= 0 && state < 3)
      AppendObject(*array, MakeCOSName(StateNames[state]));
    for (size_t i = 0; i < run.OCGs.size(); ++i) {
      if (!run.OCGs[i].IsEmpty()) {
        AppendValue(*array, run.OCGs[i]);
      } else if (!run.refused.AppendIfRefused(*array, i, run.OCGs.size())) {
        // A group the program emptied: there is nothing to name.
        MUZ_THROW(ERR_MM_GENERAL_FAILURE);
      }
    }
  }
  return array;
}
void ResetState(const KeyRule&, TypedDictionary& object) { static_cast<Action&>(object).setOCGState.State.clear(); }
void WalkState(const KeyRule&, TypedDictionary& object, TypedWalker& walker) {
  for (const StateGroup& run : static_cast<Action&>(object).setOCGState.State)
    for (const auto& group : run.OCGs)
      WalkPointer(walker, group);
}

// ---- the tables ----

// The rows every type starts with: /S, then /Next (one action or an array).
std::vector<KeyRule> CommonRows() {
  typedef Action C;
  return {
      Keys::Custom("S", &ReadType, &WriteType, &ResetType, KeyNeed::Strict, "1.1"),
      Keys::Pointer<&C::Next_Action>("Next", KeyNeed::Optional, "1.2", true),
      Keys::Pointer<&C::Next_Array>("Next", KeyNeed::Optional, "1.2", true),
  };
}

// The rows of the record of one type.
std::vector<KeyRule> RecordRows(enum Action::S type) {
  typedef Action C;
  typedef enum Action::S S;
  switch (type) {
  case S::GoTo:
    return {Pointer<&C::goTo, &C::GoTo::D_Destination>("D", "1.1", true),
            Pointer<&C::goTo, &C::GoTo::D_Name>("D", "1.1", true),
            Pointer<&C::goTo, &C::GoTo::D_ByteString>("D", "1.1", true)};
  case S::GoToR:
    return {Pointer<&C::goToR, &C::GoToR::F>("F", "1.1"),
            Pointer<&C::goToR, &C::GoToR::D_Destination>("D", "1.1", true),
            Pointer<&C::goToR, &C::GoToR::D_Name>("D", "1.1", true),
            Pointer<&C::goToR, &C::GoToR::D_ByteString>("D", "1.1", true),
            Pointer<&C::goToR, &C::GoToR::NewWindow>("NewWindow", "1.2")};
  case S::GoToE:
    return {Pointer<&C::goToE, &C::GoToE::F>("F", "1.6"),
            Pointer<&C::goToE, &C::GoToE::D_Destination>("D", "1.6", true),
            Pointer<&C::goToE, &C::GoToE::D_Name>("D", "1.6", true),
            Pointer<&C::goToE, &C::GoToE::D_ByteString>("D", "1.6", true),
            Pointer<&C::goToE, &C::GoToE::NewWindow>("NewWindow", "1.6"),
            Pointer<&C::goToE, &C::GoToE::T>("T", "1.6")};
  case S::Launch:
    return {Pointer<&C::launch, &C::Launch::F>("F", "1.1"), Pointer<&C::launch, &C::Launch::Win>("Win", "1.1"),
            Pointer<&C::launch, &C::Launch::NewWindow>("NewWindow", "1.2")};
  case S::Thread:
    return {Pointer<&C::thread, &C::Thread::F>("F", "1.1"),
            Pointer<&C::thread, &C::Thread::D_Integer>("D", "1.1", true),
            Pointer<&C::thread, &C::Thread::D_TextString>("D", "1.1", true),
            Pointer<&C::thread, &C::Thread::D_Thread>("D", "1.1", true),
            Pointer<&C::thread, &C::Thread::B_Integer>("B", "1.1", true),
            Pointer<&C::thread, &C::Thread::B_Bead>("B", "1.1", true)};
  case S::URI:
    return {Keys::Custom("URI", &ReadURI, &WriteURI, &ResetURI, KeyNeed::Strict, "1.1"),
            Flag<&C::uri, &C::URI::IsMap>("IsMap", false, "1.1")};
  case S::Sound:
    return {Pointer<&C::sound, &C::Sound::Sound>("Sound", "1.2"),
            Keys::Custom("Volume", &ReadVolume, &WriteVolume, &ResetVolume, KeyNeed::Optional, "1.2"),
            Flag<&C::sound, &C::Sound::Synchronous>("Synchronous", false, "1.2"),
            Flag<&C::sound, &C::Sound::Repeat>("Repeat", false, "1.2"),
            Flag<&C::sound, &C::Sound::Mix>("Mix", false, "1.2")};
  case S::Movie:
    return {Pointer<&C::movie, &C::Movie::Annotation>("Annotation", "1.2"),
            Pointer<&C::movie, &C::Movie::T>("T", "1.2"),
            Keys::Custom("Operation", &ReadOperation, &WriteOperation, &ResetOperation, KeyNeed::Optional, "1.2")};
  case S::Hide:
    return {Pointer<&C::hide, &C::Hide::T_Annotation>("T", "1.2", true),
            Keys::Custom("T", &ReadWidgetTarget, &WritePointer<&C::hide, &C::Hide::T_InteractiveForm_Field>,
                         &ResetPointer<&C::hide, &C::Hide::T_InteractiveForm_Field>, KeyNeed::Optional, "1.2",
                         &WalkPointerRow<&C::hide, &C::Hide::T_InteractiveForm_Field>),
            Pointer<&C::hide, &C::Hide::T_TextString>("T", "1.2", true),
            Pointer<&C::hide, &C::Hide::T_Array>("T", "1.2", true), Flag<&C::hide, &C::Hide::H>("H", true, "1.2")};
  case S::Named: return {Keys::Custom("N", &ReadNamed, &WriteNamed, &ResetNamed, KeyNeed::Strict, "1.2")};
  case S::SubmitForm:
    return {Pointer<&C::submitForm, &C::SubmitForm::F>("F", "1.2"),
            Pointer<&C::submitForm, &C::SubmitForm::Fields>("Fields", "1.2"), Flags<&C::submitForm>(0x2FFF)};
  case S::ResetForm: return {Pointer<&C::resetForm, &C::ResetForm::Fields>("Fields", "1.2"), Flags<&C::resetForm>(1)};
  case S::ImportData: return {Pointer<&C::importData, &C::ImportData::F>("F", "1.2")};
  case S::JavaScript:
    return {Pointer<&C::javaScript, &C::JavaScript::JS_TextString>("JS", "1.3", true),
            Pointer<&C::javaScript, &C::JavaScript::JS_TextStream>("JS", "1.3", true)};
  case S::SetOCGState:
    return {Keys::Custom("State", &ReadState, &WriteState, &ResetState, KeyNeed::Strict, "1.5", &WalkState),
            Flag<&C::setOCGState, &C::SetOCGState::PreserveRB>("PreserveRB", true, "1.5")};
  case S::Rendition:
    return {Pointer<&C::rendition, &C::Rendition::R>("R", "1.5"),
            Pointer<&C::rendition, &C::Rendition::AN>("AN", "1.5"),
            Pointer<&C::rendition, &C::Rendition::OP>("OP", "1.5"),
            Pointer<&C::rendition, &C::Rendition::JS_TextString>("JS", "1.5", true),
            Pointer<&C::rendition, &C::Rendition::JS_TextStream>("JS", "1.5", true)};
  case S::Trans: return {Pointer<&C::trans, &C::Trans::Trans>("Trans", "1.5")};
  case S::GoTo3DView:
    return {Pointer<&C::goTo3DView, &C::GoTo3DView::TA>("TA", "1.6"),
            DictionaryOnly<&C::goTo3DView, &C::GoTo3DView::V_View>("V", "1.6"),
            Pointer<&C::goTo3DView, &C::GoTo3DView::V_Integer>("V", "1.6", true),
            Pointer<&C::goTo3DView, &C::GoTo3DView::V_TextString>("V", "1.6", true),
            Pointer<&C::goTo3DView, &C::GoTo3DView::V_Name>("V", "1.6", true)};
  case S::Unknown: break;
  }
  return {};
}

// One table per type; the last one serves unknown types.
std::vector<KeyTable> MakeTables() {
  std::vector<KeyTable> tables;
  for (size_t type = 0; type <= TypeCount; ++type) {
    const enum Action::S s = type < TypeCount ? static_cast<enum Action::S>(type) : Action::S::Unknown;
    // /Type is optional and most files leave it out: an action read
    // without it is written without it, so that rewriting a file changes
    // no object that nobody edited.
    KeyTable table{"Dictionary_Action", "Action", CreatorCheck::Type, TypeWrite::AsRead, CommonRows()};
    for (KeyRule& rule : RecordRows(s))
      table.rules.push_back(rule);
    tables.push_back(std::move(table));
  }
  return tables;
}

enum Action::S TypeOfName(const std::string& name) {
  for (size_t type = 0; type < TypeCount; ++type)
    if (name == TypeNames[type])
      return static_cast<enum Action::S>(type);
  return Action::S::Unknown;
}

} // namespace Dictionary_ActionDetail

Dictionary_Action::Dictionary_Action() { SetDefaults(TableFor(S)); }

Dictionary_Action::Dictionary_Action(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  using namespace Dictionary_ActionDetail;
  const COS::ConstObjectPtr type = object->dictionary.Get("S");
  if (!type)
    MUZ_THROW(ERR_PDF_SYNTAX);
  std::string name;
  if (!GetName(document, type, name, true))
    MUZ_THROW(ERR_PDF_SYNTAX);
  S = TypeOfName(name);
  if (S == S::SetOCGState && !object->dictionary.Get("State"))
    MUZ_THROW(ERR_PDF_STRUCTURE);
  m_readType = S;
  m_wasReadFromCOS = true;
  m_typeWasRead = object->dictionary.Contains("Type");
  ReadKeys(document, object, TableFor(S));
}

Dictionary_Action::~Dictionary_Action() {}

bool Dictionary_Action::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_Action::TableFor(enum S type) {
  using namespace Dictionary_ActionDetail;
  static const std::vector<KeyTable> tables = MakeTables();
  const int32_t number = static_cast<int32_t>(type);
  return number >= 0 && static_cast<size_t>(number) < TypeCount ? tables[number] : tables[TypeCount];
}

const char* Dictionary_Action::NameOf(enum S type) {
  const int32_t number = static_cast<int32_t>(type);
  if (number < 0 || static_cast<size_t>(number) >= Dictionary_ActionDetail::TypeCount)
    return "";
  return Dictionary_ActionDetail::TypeNames[number];
}

COS::ObjectPtr Dictionary_Action::SaveSerialize() const {
  if (!m_wasReadFromCOS || S == m_readType)
    return TypedDictionary::SaveSerialize();
  // The program changed the type: the record of the new type is written from
  // its members, and the entries no table of the old type modelled (private
  // keys of other producers) are kept.
  const KeyTable& table = TableFor(S);
  COS::ObjectPtr result = std::make_shared<COS::Object>();
  result->MakeDictionary();
  COS::Dictionary& out = result->dictionary;
  if (m_typeWasRead)
    out.Set("Type", MakeCOSName("Action"));
  for (const KeyRule& rule : table.rules)
    if (COS::ObjectPtr value = rule.write(rule, *this))
      out.Set(rule.key, value);
  for (const COS::DicItem& item : Unmodelled.GetEntries())
    if (item.value && !out.Contains(item.key) && !table.Models(item.key))
      out.Set(item.key, std::make_shared<COS::Object>(*item.value));
  return result;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
