#pragma once
// An action in the document layer: what a link, an outline item, a push
// button or the opening of the document performs. Each kind is a subclass;
// the base holds the kind and the actions that follow through /Next, read
// depth first when the action is built, and Create makes the subclass for a
// typed action dictionary. MakeADPObject builds a new dictionary for saving
// (an OtherAction hands back the one it was read from).
//
// Damaged files: a /Next chain that comes back to an action being read, is
// deeper than MaxNextDepth or builds more than MaxChainActions actions is
// "MUZ::ERR_PDF_STRUCTURE".
#include "pdf/adp/memory/SwapablePtr.h"
#include "pdf/dal/Core.h"

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Dictionary_Action;
class Dictionary_InteractiveForm_Field;
class TextString;
template <class T1, class T2> class Array2;
} // namespace ADP

namespace DAL {

class FormField;

// Actions are shared through Ptr, never copied.
class Action : private boost::noncopyable {
public:
  typedef std::shared_ptr<Action> Ptr;
  typedef std::shared_ptr<const Action> ConstPtr;
  typedef ADP::Array2<ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field>,
                      ADP::Memory::SwapablePtr<ADP::TextString>>
      FieldsArray;

  enum Type : int32_t {
    GoTo = 0,
    RemoteGoTo = 1,
    Launch = 2,
    Thread = 3, // never made: thread actions are OtherActions
    URI = 4,
    SubmitForm = 5,
    ResetForm = 6,
    Rendition = 7,
    Other = 8
  };

  static constexpr size_t MaxNextDepth = 64;
  static constexpr size_t MaxChainActions = 10000;

  // The action object for a typed action dictionary. "MUZ::ERR_WRONG_PARAM"
  // for an empty dictionary or core; failures of the kind's constructor and
  // of the /Next chain pass through.
  static Ptr Create(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core);

  virtual ~Action();

  Type GetType() const { return m_type; }
  // The actions that follow this one, in /Next order.
  const std::vector<Ptr>& GetNextActions() const { return m_next; }
  // A new action dictionary with /Next; subclasses add their kind and keys.
  virtual ADP::Memory::SwapablePtr<ADP::Dictionary_Action> MakeADPObject() const;

  // Never equal: holders compare their pointers.
  bool operator==(const Action&) const { return false; }
  bool operator!=(const Action&) const { return true; }

protected:
  // A new action: no next actions.
  explicit Action(Type type);
  // An action read from a dictionary: checks both pointers, then reads /Next.
  Action(Type type, const ADP::Memory::SwapablePtr<ADP::Dictionary_Action>& action, const Core::Ptr& core);

  // The form fields a /Fields array names: one per terminal widget under
  // each listed field or fully qualified name, with the page that shows it.
  // "MUZ::ERR_PDF_STRUCTURE" (position) for an entry of neither form, and for
  // a name that names no field.
  void FormReadFields(const Core::Ptr& core, const ADP::Memory::SwapablePtr<FieldsArray>& fields,
                      std::vector<std::shared_ptr<FormField>>& formFields) const;
  // Appends the field dictionary of every form field. "MUZ::ERR_WRONG_PARAM"
  // for an empty array pointer.
  void FormWriteFields(const std::vector<std::shared_ptr<FormField>>& formFields,
                       ADP::Memory::SwapablePtr<FieldsArray>& fields) const;

private:
  std::vector<Ptr> m_next;
  Type m_type;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
