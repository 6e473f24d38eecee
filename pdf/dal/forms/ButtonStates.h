#pragma once
// What check boxes and radio buttons share about their states: the chain of
// parents a value is looked up in, export values as names, the on-state key
// of an appearance, the widgets of a field and the page that lists each one.
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/dal/forms/FormField.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace ButtonStates {

// The field and each ancestor, nearest first; bounded, stopped at a revisit.
std::vector<FormField::FieldPtrADP> Chain(FormField::FieldPtrADP field);

// Export values travel as names' bytes in the system's narrow encoding; a
// character it cannot hold becomes '?'.
std::string NameOfText(const std::u16string& text);
// A name's bytes as text; bytes that do not convert become U+FFFD.
std::u16string TextOfName(const std::string& name);

// A button's on state in an appearance: the first key in bytewise order that
// is not Off, over every state, whatever its value (pdfLaTeX writes an empty
// dictionary, and viewers still read the key); an empty name is a state like
// any other, so absence is the false result, not an empty key.
bool FirstStateKey(const ADP::Dictionary_Appearance::StatesPtr& states, std::string& key);

// The first dictionary of the chain with a name V (resp. DV); other kinds of
// value count as none.
FormField::FieldPtrADP ValueHolder(const FormField::FieldPtrADP& field, bool defaultValue);

// The field's widgets: its kids, else the field itself (merged with its widget).
void GetAllWidgets(const FormField::FieldPtrADP& field, std::vector<FormField::FieldPtrADP>& out);

// The page whose /Annots lists widget: preferred when it does, else the first
// page of the document that does; empty when none does.
FormField::PagePtrADP PageListing(const Core::Ptr& core, const FormField::PagePtrADP& preferred,
                                  const FormField::FieldPtrADP& widget);

} // namespace ButtonStates
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
