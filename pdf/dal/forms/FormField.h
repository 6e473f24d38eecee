#pragma once
// One widget of a terminal form field: the field dictionary, the widget
// dictionary (the same one for a field merged with its widget), the page
// that shows it and the document core. The kind comes from the field's
// inherited /FT and flags; each kind is a class of its own that reads the
// value the way that kind stores it. This is the reading side that form
// submission needs; drawing and editing belong to the field kinds' owners.
#include "pdf/Spaces.h"
#include "pdf/adp/memory/SwapablePtr.h"
#include "pdf/dal/Core.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Dictionary_InteractiveForm_Field;
class Dictionary_Page;
} // namespace ADP

typedef KOB::RectAlt<UserSpace> RectAltUS;

namespace DAL {

class FormField {
public:
  typedef std::shared_ptr<FormField> Ptr;
  typedef std::vector<Ptr> Fields;
  typedef ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field> FieldPtrADP;
  typedef ADP::Memory::SwapablePtr<ADP::Dictionary_Page> PagePtrADP;

  enum Type : int32_t {
    PushButton = 0,
    RadioButton = 1,
    CheckBox = 2,
    Text = 3,
    ComboBox = 4,
    ListBox = 5,
    Signature = 6
  };
  // One choice option: the value submitted and the text shown (the same
  // when /Opt gives a single string).
  struct Option {
    std::wstring exportValue;
    std::wstring text;
  };
  typedef std::vector<Option> Options;

  enum Flag : int32_t { Required = 1, NoExport = 2, Password = 6 };

  // The object of the kind the field's inherited /FT and flags select.
  // "MUZ::ERR_WRONG_PARAM" for an empty core, field or widget;
  // "MUZ::ERR_INCONSISTENCY" for a field of no known kind.
  static Ptr Create(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget);
  // The kind of a field dictionary from its inherited /FT and /Ff.
  // "MUZ::ERR_INCONSISTENCY" without /FT up the tree.
  static Type GetType(const FieldPtrADP& field);

  // A new field merged with its widget on page at rect, named name (a
  // partial name: "MUZ::ERR_WRONG_PARAM" when it holds a full stop): /FT and
  // /Ff of the kind, /F flags, /DA with the font size (0: automatic) in the
  // form's default font, registered as an indirect object, appended to the
  // form's /Fields (the form made when missing) and to the page's /Annots.
  static Ptr CreateNew(Core::Ptr core, PagePtrADP page, Type type, const std::u16string& name, const RectAltUS& rect);

  // A further widget at rect on page for the field of an existing check
  // box or radio button (existing must be one of them: "MUZ::ERR_WRONG_PARAM"
  // otherwise). A field merged with its widget is split first: a new
  // dictionary takes the widget entries over and the field's place in its
  // page's /Annots. The new widget shares the existing widget's appearances,
  // characteristics and border, starts in its state (a radio button: Off),
  // and joins the field's /Kids and the page's /Annots.
  static Ptr JoinWidget(Core::Ptr core, PagePtrADP page, const Ptr& existing, const RectAltUS& rect);

  virtual ~FormField();

  Type GetType() const { return m_type; }
  // Required and NoExport for every kind; Password for text fields.
  virtual bool GetFlag(Flag flag) const;
  // Whether the field (or an ancestor) carries a value of its kind.
  virtual bool HasValue() const;
  // The partial names of the field and its ancestors joined by ".".
  std::u16string GetFullName() const;
  // The mapping name /TM when the field has one, else the full name.
  std::wstring GetDisplayName() const;
  RectAltUS GetRect() const;
  // Writes the widget's /Rect (the appearance box is mapped onto it).
  virtual void SetRect(const RectAltUS& rect);

  // Same widget, page and field. "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" for
  // fields of two documents; "MUZ::ERR_INCONSISTENCY" for one widget seen
  // with two pages or fields.
  bool operator==(const FormField& other) const;

  const Core::Ptr& GetCore() const { return m_core; }
  const PagePtrADP& GetPageDictionary() const { return m_page; }
  const FieldPtrADP& GetFieldDictionary() const { return m_field; }
  const FieldPtrADP& GetWidgetDictionary() const { return m_widget; }

protected:
  FormField(Type type, Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget);

  // The inherited /Ff (0 when no dictionary up the tree has one).
  uint32_t GetFieldFlags() const;
  // The nearest dictionary up the tree, from the field, that has a /V; empty
  // when none has.
  FieldPtrADP FindValueHolder() const;
  // The widget's first appearance state other than "Off" (normal, then down
  // appearances); "Yes" when it names none.
  std::string WidgetOnStateName() const;
  // The inherited /V as a name (a text /V is taken by its bytes); empty
  // without one.
  std::string ValueName() const;
  // The inherited /V as texts: one for a text or name, each element of an
  // array; none without /V.
  std::vector<std::u16string> ValueTexts() const;
  // The /Opt entries in order (the inherited /Opt when the field has none),
  // in order of their text when the field has the Sort flag.
  Options ReadOptions() const;

  Type m_type;
  Core::Ptr m_core;
  PagePtrADP m_page;
  FieldPtrADP m_field;
  FieldPtrADP m_widget;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
