/*
 * Reads and edits one PDF page through two shared handles, the core (catalog, form and page lists,
 * content) and the page's typed dictionary. Box and rotation setters compare with the value in
 * force, inherited or defaulted, and only on a difference mark the dictionary modified and write.
 * Form field access by index runs through EnumTerminalFormFields, which matches the page's widgets
 * with the form's fields; removal then updates the page, the field tree and the form, in that
 * order. A new root annotation is checked, listed on the page, then built, and taken back if
 * building fails. Some reads use an unloaded page's file form to avoid building it.
 */
#include "pdf/dal/Page.h"
#include "pdf/dal/content/ContentEditor.h"

#include "common/Errors.h"
#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Destination.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Name.h"
#include "pdf/dal/Action.h"
#include "pdf/dal/Destination.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KindTestReadsUnkept.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/Content.h"
#include "pdf/adp/Warnings.h"
#include "pdf/dal/FormFields.h"
#include "pdf/dal/forms/RadioButton.h"
#include "pdf/dal/forms/CheckBox.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/adp/String.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/AnnotationHelpers.h"
#include "pdf/dal/annotations/AnnotationUtilities.h"
#include "pdf/dal/annotations/Circle.h"
#include "pdf/dal/annotations/FreeText.h"
#include "pdf/dal/annotations/Ink.h"
#include "pdf/dal/annotations/Line.h"
#include "pdf/dal/annotations/Movie.h"
#include "pdf/dal/annotations/Link.h"
#include "pdf/dal/annotations/PolyLine.h"
#include "pdf/dal/annotations/Polygon.h"
#include "pdf/dal/annotations/Popup.h"
#include "pdf/dal/annotations/Screen.h"
#include "pdf/dal/annotations/PrinterMark.h"
#include "pdf/dal/annotations/Sound.h"
#include "pdf/dal/annotations/Square.h"
#include "pdf/dal/annotations/ThreeD.h"
#include "pdf/dal/annotations/TrapNet.h"
#include "pdf/dal/forms/ComboBox.h"
#include "pdf/dal/forms/FormField.h"
#include "pdf/dal/forms/ListBox.h"
#include "pdf/dal/forms/PushButton.h"
#include "pdf/dal/forms/Text.h"
#include "pdf/dal/Signature.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace PageDetail {

typedef ADP::Memory::SwapablePtr<ADP::Rectangle> RectPtr;

// A PDF rectangle may name any two opposite corners, so the smaller coordinate becomes x1 or y1:
// (100, 200, 0, 0) comes back as (0, 0, 100, 200). The stored rectangle is not changed.
RectAltUS Normalised(const RectPtr& box) {
  const double x1 = box->left.GetDouble(), y1 = box->bottom.GetDouble();
  const double x2 = box->right.GetDouble(), y2 = box->top.GetDouble();
  RectAltUS result;
  result.x1 = std::min(x1, x2);
  result.y1 = std::min(y1, y2);
  result.x2 = std::max(x1, x2);
  result.y2 = std::max(y1, y2);
  return result;
}

// Exact comparison without tolerance. The setters pass a normalised old box and the caller's box
// as given, so the same area with swapped corners counts as different and is written. A NaN
// coordinate never matches.
bool SameCoordinates(const RectAltUS& a, const RectAltUS& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// The four numbers exactly as given, as reals.
RectPtr MakeBox(const RectAltUS& box) { return RectPtr(new ADP::Rectangle(box.x1, box.y1, box.x2, box.y2)); }

// True when the subtype of each annotation in the list is among the types; an empty list passes.
// Entries already in memory answer from their typed form, the others from their file form, so that
// asking builds no annotation.
bool ListsOnly(ADP::Document& document,
               const ADP::Memory::SwapablePtr<ADP::Dictionary_Page::AnnotationList>& list,
               std::initializer_list<int32_t> types) {
  if (list.IsEmpty())
    return true;
  using A = ADP::Dictionary_Annotation;
  const auto listed = [&types](int32_t type) {
    return std::find(types.begin(), types.end(), type) != types.end();
  };
  const ADP::Memory::AutoLockPtr pinAnnots(list);
  // Needed here as well as in ListsOnlyAnnotationsOf, whose path for a loaded page holds no such
  // guard of its own.
  const ADP::KindTestReadsUnkept unkept;
  for (const auto& entry : *list) {
    if (entry.second.IsEmpty())
      continue; // widgets and entries that are no annotation
    // The typed value comes first because an entry in memory may have been changed since it was
    // read; a direct entry has no object number to look up.
    if (entry.second.IsLoaded() || entry.second.IsDirect()) {
      if (!listed(static_cast<int32_t>(entry.second->Subtype)))
        return false;
      continue;
    }
    const COS::ConstObjectPtr form = document.GetCOSObjectForKindTest(COS::Object(entry.second.GetObjID()));
    const COS::ConstObjectPtr subtype =
        form && form->type == COS::Object::Type::Dictionary ? form->dictionary.Get("Subtype") : nullptr;
    // An object that is no dictionary, or has no /Subtype name, cannot be shown to be one of the
    // types, so the answer is no.
    if (!subtype || subtype->type != COS::Object::Type::Name)
      return false;
    bool found = false;
    for (int32_t type : types) {
      // The word enum is required: a data member of the same name hides the enumeration inside the
      // class. A type without a name yields null here and matches nothing.
      const char* name = A::GetSubtypeName(static_cast<enum A::Subtype>(type));
      found = found || (name && subtype->text == name);
    }
    if (!found)
      return false;
  }
  return true;
}

} // namespace PageDetail

Page::Page(Core::Ptr core, ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page)
    : m_core(std::move(core)), m_page(std::move(page)) {
  // Tested on the members, because the parameters have been moved from by now.
  if (!m_core || !m_page)
    MUZ_THROW(ERR_WRONG_PARAM);
}

Page::~Page() {}

// For an unloaded page that is unchanged, the result wraps a new dictionary holding what
// ReadGeometry takes from the file, and not m_page itself. In the other cases it is an ordinary
// Page over the same handle.
Page::Ptr Page::GeometryAlone() const {
  Check();
  const ADP::Memory::SwapableRef* record = m_page.GetRef();
  // Reading the file form makes sense only for an indirect object of a document with no pending
  // change: a loaded page costs nothing more to use, and a modified one may differ from what the
  // file says.
  if (m_page.IsLoaded() || !record || !record->IsIndirect() || record->Dirty || !record->Doc)
    return std::make_shared<Page>(m_core, m_page);
  try {
    ADP::Document& document = *record->Doc;
    // Listing every page's size must keep none of the pages' dictionaries:
    // the few pages built later read theirs again.
    const ADP::KindTestReadsUnkept unkept;
    ADP::Memory::SwapablePtr<ADP::Dictionary_Page> geometry(
        ADP::Dictionary_Page::ReadGeometry(document, document.LoadCOSObject(record->ID, false)));
    return std::make_shared<Page>(m_core, std::move(geometry));
  } catch (const KOB::Errors&) {
    // A file form that cannot be read gives the ordinary page instead of an error from here, so
    // one damaged page does not stop a caller that lists sizes.
    return std::make_shared<Page>(m_core, m_page);
  }
}

void Page::Check() const {
  if (m_page.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

bool Page::operator==(const Page& other) const {
  Check();
  return m_page == other.m_page;
}

// Numbers start at 1. A page that the document's list does not hold ends the loop at the first
// empty handle and throws with its object and generation numbers.
uint32_t Page::GetPageNo() const {
  Check();
  // Page by page through the list as far as it is read, so that a page
  // near the start needs no walk of the rest of the tree.
  for (size_t n = 1;; ++n) {
    const ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page = m_core->GetPageADP(n);
    if (page.IsEmpty())
      break;
    if (page == m_page)
      return static_cast<uint32_t>(n);
  }
  const COS::ObjID id = m_page.GetObjID();
  MUZ_THROW(ERR_INCONSISTENCY, static_cast<uint64_t>(id.number), static_cast<uint64_t>(id.generation));
}

Date Page::GetLastModified() const {
  Check();
  if (m_page->LastModified.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return Date(m_page->LastModified);
}

double Page::GetUserUnit() const {
  Check();
  return m_page->UserUnit;
}

void Page::SetUserUnit(double unit) {
  Check();
  if (m_page->UserUnit == unit)
    return; // a NaN never compares equal and is written
  m_page.MarkModified();
  m_page->UserUnit = unit;
}

// The media box may come from an ancestor in the page tree, so the value can exist without an
// entry on the page itself.
RectAltUS Page::GetMediaBox() const {
  Check();
  return PageDetail::Normalised(GetInheritedMediaBox(m_page));
}

// Without a crop box on the page or inherited, the media box stands in. The three getters below
// fall back to this one, so a page with only a /MediaBox reports the same rectangle for all five
// boxes.
RectAltUS Page::GetCropBox() const {
  Check();
  const PageDetail::RectPtr crop = GetInheritedCropBox(m_page);
  return crop ? PageDetail::Normalised(crop) : GetMediaBox();
}

// Bleed, trim and art boxes are not inheritable in PDF, so only the page's own entry counts before
// the crop box takes over.
RectAltUS Page::GetBleedBox() const {
  Check();
  return m_page->BleedBox ? PageDetail::Normalised(m_page->BleedBox) : GetCropBox();
}

RectAltUS Page::GetTrimBox() const {
  Check();
  return m_page->TrimBox ? PageDetail::Normalised(m_page->TrimBox) : GetCropBox();
}

RectAltUS Page::GetArtBox() const {
  Check();
  return m_page->ArtBox ? PageDetail::Normalised(m_page->ArtBox) : GetCropBox();
}

void Page::SetMediaBox(const RectAltUS& box) {
  const RectAltUS old = GetMediaBox();
  if (PageDetail::SameCoordinates(old, box))
    return;
  // Has to be asked before /MediaBox changes, and counts an inherited crop box too. With none, the
  // crop follows the media box: enlarging (0, 0, 600, 800) to (0, 0, 1000, 1000) first writes
  // /CropBox (0, 0, 600, 800).
  const bool hasCrop = !GetInheritedCropBox(m_page).IsEmpty();
  m_page.MarkModified();
  if (!hasCrop)
    m_page->CropBox = PageDetail::MakeBox(old); // the visible area stays where it was
  m_page->MediaBox = PageDetail::MakeBox(box);
}

void Page::SetCropBox(const RectAltUS& box) {
  const RectAltUS old = GetCropBox();
  if (PageDetail::SameCoordinates(old, box))
    return;
  m_page.MarkModified();
  ADP::Dictionary_Page& page = *m_page;
  // Boxes without an entry follow the crop box and would move with it, so they are fixed at its
  // old value first. Changing the crop from (0, 0, 600, 800) to (50, 50, 550, 750) on a page
  // without /TrimBox leaves a /TrimBox of (0, 0, 600, 800).
  for (PageDetail::RectPtr* derived : {&page.BleedBox, &page.TrimBox, &page.ArtBox})
    if (derived->IsEmpty())
      *derived = PageDetail::MakeBox(old);
  page.CropBox = PageDetail::MakeBox(box);
}

void Page::SetBleedBox(const RectAltUS& box) {
  // The comparison is with the effective box, so a value equal to the crop box that already stands
  // in writes no /BleedBox. The trim and art setters work the same way.
  if (PageDetail::SameCoordinates(GetBleedBox(), box))
    return;
  m_page.MarkModified();
  m_page->BleedBox = PageDetail::MakeBox(box);
}

void Page::SetTrimBox(const RectAltUS& box) {
  if (PageDetail::SameCoordinates(GetTrimBox(), box))
    return;
  m_page.MarkModified();
  m_page->TrimBox = PageDetail::MakeBox(box);
}

void Page::SetArtBox(const RectAltUS& box) {
  if (PageDetail::SameCoordinates(GetArtBox(), box))
    return;
  m_page.MarkModified();
  m_page->ArtBox = PageDetail::MakeBox(box);
}

KOB::RightAnglesDegs Page::GetRotation() const {
  Check();
  const ADP::Memory::SwapablePtr<ADP::Integer> rotate = GetInheritedRotate(m_page);
  const int64_t value = rotate ? rotate->value : 0;
  // The remainder in C++ takes the sign of the dividend, hence the added 360: -90 gives -90, then
  // 270; 450 gives 90, then 450, then 90.
  const int64_t normalised = ((value % 360) + 360) % 360;
  return KOB::RightAnglesDegs(static_cast<uint16_t>(normalised), true);
}

void Page::SetRotation(const KOB::RightAnglesDegs& rotation) {
  // An inherited rotation counts as the current one: setting 90 on a page that inherits 90, or
  // 450, writes no /Rotate of its own.
  if (GetRotation().degrees == rotation.degrees)
    return;
  m_page.MarkModified();
  m_page->Rotate = ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(static_cast<int64_t>(rotation.degrees)));
}

int32_t Page::GetRotate() const {
  Check();
  const ADP::Memory::SwapablePtr<ADP::Integer> rotate = GetInheritedRotate(m_page);
  if (!rotate)
    return 0;
  const int64_t value = rotate->value;
  // Differs from GetRotation in this test: a value that is no multiple of 90, such as 45, reads as
  // 0 here, while GetRotation hands the normalised 45 on. Multiples are brought to 0, 90, 180 or
  // 270.
  if (value % 90 != 0)
    return 0;
  return static_cast<int32_t>(((value % 360) + 360) % 360);
}

uint32_t Page::GetFormFieldsNum() const {
  Check();
  const auto& catalog = m_core->GetCatalog();
  if (catalog.IsEmpty() || catalog->AcroForm.IsEmpty() || m_page->Annots.IsEmpty())
    return 0;
  uint32_t count = 0;
  // An entry is a pair, the form field or widget first and the annotation second. The entries with
  // a first part are counted straight off the list, without matching them against the form's
  // fields as EnumTerminalFormFields does.
  for (const auto& entry : *m_page->Annots)
    if (!entry.first.IsEmpty())
      ++count;
  return count;
}

std::vector<std::shared_ptr<Annotation>> Page::GetRootAnnotations() const {
  Check();
  std::vector<std::shared_ptr<Annotation>> annotations;
  if (m_page->Annots.IsEmpty())
    return annotations;
  // The page is locked before its list is, and both stay locked for the loop, since annots is a
  // plain reference into the page's data while Create and AnnotIsRoot may load other objects.
  const ADP::Memory::AutoLockPtr pinPage(m_page);
  const ADP::Memory::AutoLockPtr pinAnnots(m_page->Annots);
  const auto& annots = *m_page->Annots;
  for (const auto& entry : annots) {
    if (entry.second.IsEmpty())
      continue; // widgets and entries that are no annotation
    if (!AnnotIsRoot(entry.second))
      continue;
    annotations.push_back(Annotation::Create(m_core, m_page, entry.second));
  }
  return annotations;
}

bool Page::ListsOnlyAnnotationsOf(std::initializer_list<int32_t> types) const {
  Check();
  // A page not in memory is not built for this: its /Annots is read from
  // its file form the way the typed page reads it, and not kept.
  const ADP::Memory::SwapableRef* record = m_page.GetRef();
  if (!m_page.IsLoaded() && record && record->IsIndirect() && !record->Dirty && record->Doc) {
    bool only = true;
    // Kept apart from the answer: false in only is a valid result, while told remaining false
    // means that the file form gave no result and the page itself has to be asked.
    bool told = false;
    try {
      ADP::Document& document = *record->Doc;
      const ADP::KindTestReadsUnkept unkept;
      const COS::ConstObjectPtr form = document.LoadCOSObject(record->ID, false);
      if (form && form->type == COS::Object::Type::Dictionary) {
        const ADP::Memory::SwapablePtr<ADP::Dictionary_Page::AnnotationList> annots(
            document, form->dictionary.Get("Annots"), false);
        only = PageDetail::ListsOnly(document, annots, types);
        told = true;
      }
    } catch (const KOB::Errors&) {
      // Told by the whole page below, where the page's own error shows.
    }
    if (told)
      return only;
  }
  // Reached for a page that is loaded, changed or direct, and after a file form that failed to
  // read or was no dictionary. The lock holds the page while its list is passed by reference.
  const ADP::Memory::AutoLockPtr pinPage(m_page);
  return PageDetail::ListsOnly(m_core->GetDocument(), m_page->Annots, types);
}

size_t Page::GetBuiltAnnotationCount() const {
  Check();
  // A page not built holds none (asking its list would build it).
  if (!m_page.IsLoaded() || !m_page->Annots.IsLoaded())
    return 0;
  size_t built = 0;
  // An entry counts once even when both of its parts are loaded.
  for (const auto& entry : *m_page->Annots)
    built += (entry.first.IsLoaded() || entry.second.IsLoaded()) ? 1 : 0;
  return built;
}

// Fills pairs of (field, widget) in the order of the page's annotation list, not of the form. The
// indexes of GetFormField and RemoveFormField are positions in this result, so they shift when a
// widget is removed.
void Page::EnumTerminalFormFields(std::vector<FieldWidgetPair>& pairs) const {
  pairs.clear();
  const auto& catalog = m_core->GetCatalog();
  if (catalog.IsEmpty() || catalog->AcroForm.IsEmpty())
    return;
  FormFieldList terminals;
  m_core->EnumTerminalFormFields(terminals);
  std::vector<FormFieldPtr> widgets;
  if (!m_page->Annots.IsEmpty())
    for (const auto& entry : *m_page->Annots)
      if (!entry.first.IsEmpty())
        widgets.push_back(entry.first);
  pairs.reserve(widgets.size());
  // The field of a pure widget is the first terminal field with widget kids
  // whose /Kids holds it, a merged one is its own field when the form holds
  // it; both are indexed once so that a large form is not searched again for
  // every widget.
  std::unordered_map<const void*, FormFieldPtr> listedBy;
  // Keys are the shared records behind the handles, so looking up a widget compares identity and
  // not contents. emplace keeps the first entry for a key, which is what lets the first field win.
  for (const auto& terminal : terminals) {
    if (terminal.second == FormFieldAndWidget) {
      listedBy.emplace(terminal.first.GetRef(), terminal.first);
      continue;
    }
    for (const FormFieldPtr& kid : terminal.first->Kids)
      if (!kid.IsEmpty())
        listedBy.emplace(kid.GetRef(), terminal.first);
  }
  for (const FormFieldPtr& widget : widgets) {
    const FormFieldDicType kind = GetFieldDictKind(widget);
    const auto found = kind != FormFieldOnly ? listedBy.find(widget.GetRef()) : listedBy.end();
    if (found == listedBy.end()) {
      // A widget that the form's fields do not reach (so no field of the
      // document), or a field entry without a widget part: left out, and one
      // damaged entry does not take the page's other fields.
      ADP::Warn("page widget " + std::to_string(widget.GetObjID().number) + " belongs to no form field: left out");
      continue;
    }
    // A merged field is its own widget, so both halves of the pair are the same handle; the
    // private RemoveFormField relies on that equality to tell the two cases apart.
    pairs.emplace_back(kind == FormFieldAndWidget ? widget : found->second, widget);
  }
}

std::vector<std::shared_ptr<FormField>> Page::EnumerateFormFields() const {
  Check();
  std::vector<FieldWidgetPair> pairs;
  EnumTerminalFormFields(pairs);
  std::vector<std::shared_ptr<FormField>> fields;
  fields.reserve(pairs.size());
  for (const FieldWidgetPair& pair : pairs)
    fields.push_back(FormField::Create(m_core, m_page, pair.first, pair.second));
  return fields;
}

void Page::GetFormFields(std::vector<std::shared_ptr<FormField>>& fields) const {
  // Cleared before the check, so that the caller's list holds no old fields if the check throws.
  fields.clear();
  Check();
  std::vector<FieldWidgetPair> pairs;
  EnumTerminalFormFields(pairs);
  fields.reserve(pairs.size());
  for (const FieldWidgetPair& pair : pairs)
    fields.push_back(FormField::Create(m_core, m_page, pair.first, pair.second));
}

std::shared_ptr<FormField> Page::GetFormField(uint32_t index) const {
  Check();
  const auto& catalog = m_core->GetCatalog();
  if (catalog.IsEmpty() || catalog->AcroForm.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  std::vector<FieldWidgetPair> pairs;
  EnumTerminalFormFields(pairs);
  if (index >= pairs.size())
    MUZ_THROW(ERR_OUT_OF_RANGE, static_cast<uint64_t>(index));
  return FormField::Create(m_core, m_page, pairs[index].first, pairs[index].second);
}

// Without a form the pairs are empty, so any index is out of range here, whereas GetFormField
// reports a missing form as an object not found.
void Page::RemoveFormField(uint32_t index) {
  Check();
  std::vector<FieldWidgetPair> pairs;
  EnumTerminalFormFields(pairs);
  if (index >= pairs.size())
    MUZ_THROW(ERR_OUT_OF_RANGE, static_cast<uint64_t>(index));
  RemoveFormField(pairs[index].first, pairs[index].second);
}

void Page::RemoveFormField(const std::shared_ptr<FormField>& field) {
  Check();
  if (!field)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (field->GetFieldDictionary().IsEmpty() || field->GetWidgetDictionary().IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  RemoveFormField(field->GetFieldDictionary(), field->GetWidgetDictionary());
}

// Takes the widget off the page, then climbs the field tree removing each node left without kids.
// With two widgets under one field, removing the first stops at the field, which still has a kid;
// removing the second empties the field, which then goes too.
void Page::RemoveFormField(const ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field>& field,
                           const ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field>& widget) {
  typedef ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field> FieldPtr;
  // Asked before anything is removed, because the field itself may be deleted below and the answer
  // is needed at the very end.
  const bool signature = !field.IsEmpty() && IsSignatureField(field);
  PageRemoveAnnot(m_page, widget);
  if (!m_page->Annots.IsEmpty() && m_page->Annots->empty()) {
    m_page.MarkModified();
    m_page->Annots = ADP::Memory::SwapablePtr<ADP::Dictionary_Page::AnnotationList>();
  }
  ADP::Document& document = m_core->GetDocument();
  // For a merged field the climb starts at its parent with the field as the child; for a pure
  // widget it starts at the field. A merged top-level field has no parent, so the loop is skipped
  // and the form's list is handled directly.
  FieldPtr parent = field == widget ? field->Parent : field;
  FieldPtr child = field == widget ? field : widget;
  for (size_t depth = 0; !parent.IsEmpty(); ++depth) {
    // Ends the climb with an error when /Parent links run in a circle or too deep.
    if (depth > MaxFieldDepth)
      MUZ_THROW(ERR_PDF_STRUCTURE);
    auto& kids = parent->Kids;
    bool found = false;
    // Runs from the end so that an erase does not shift the positions still to be visited; a child
    // listed twice is removed twice.
    for (size_t i = kids.size(); i-- > 0;)
      if (kids[i] == child) {
        if (parent.IsIndirect())
          parent.MarkModified();
        parent->Kids.erase(parent->Kids.begin() + static_cast<std::ptrdiff_t>(i));
        found = true;
      }
    // The parent does not list the child that names it. The widget has already left the page when
    // this is thrown.
    if (!found)
      MUZ_THROW(ERR_INCONSISTENCY);
    if (child.IsIndirect())
      document.DeleteObject(child);
    // A parent that still has kids stays, and it leaves the loop non-empty, which keeps the form's
    // /Fields untouched below.
    if (!parent->Kids.empty())
      break;
    child = parent;
    parent = parent->Parent;
  }
  const auto& catalog = m_core->GetCatalog();
  if (catalog.IsEmpty() || catalog->AcroForm.IsEmpty())
    return;
  // A direct form dictionary is stored inside the catalog, so the catalog is the object that has
  // to be written again.
  auto markForm = [&] {
    if (catalog->AcroForm.IsIndirect())
      catalog->AcroForm.MarkModified();
    else
      catalog.MarkModified();
  };
  if (parent.IsEmpty()) {
    // child is a top-level field: out of the form's list.
    auto& roots = catalog->AcroForm->Fields;
    bool listed = false;
    for (size_t i = roots.size(); i-- > 0;)
      if (roots[i] == child) {
        // The form is marked once, before the first erase, and not at all when the list does not
        // hold the field. The field's object is deleted only if it was listed.
        if (!listed)
          markForm();
        listed = true;
        ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm> form = catalog->AcroForm;
        form->Fields.erase(form->Fields.begin() + static_cast<std::ptrdiff_t>(i));
      }
    if (listed && child.IsIndirect())
      document.DeleteObject(child);
  }
  // The lowest bit of /SigFlags says that the form has signature fields. It is cleared only when
  // the fields left, enumerated after the removal, include none; the other bits stay, so 3 becomes
  // 2.
  if (signature && (catalog->AcroForm->SigFlags & 1u)) {
    FormFieldList terminals;
    m_core->EnumTerminalFormFields(terminals);
    for (const auto& terminal : terminals)
      if (IsSignatureField(terminal.first))
        return;
    markForm();
    ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm> form = catalog->AcroForm;
    form->SigFlags &= ~1u;
  }
}

bool Page::IsFormFieldNameUsed(const std::u16string& name) const {
  Check();
  const auto& catalog = m_core->GetCatalog();
  if (catalog.IsEmpty() || catalog->AcroForm.IsEmpty())
    return false;
  // Top-level names are tested apart from the terminal ones because a field with child fields is
  // no terminal: with a root "form" and a child "name", this loop finds "form" and the next one
  // finds "form.name".
  for (const auto& root : catalog->AcroForm->Fields)
    if (!root.IsEmpty() && !root->T.IsEmpty() && root->T->text == name)
      return true;
  FormFieldList terminals;
  m_core->EnumTerminalFormFields(terminals);
  for (const auto& terminal : terminals)
    if (GetFieldFullName(terminal.first) == name)
      return true;
  return false;
}

template <class Kind> std::shared_ptr<Kind> Page::AddField(const std::u16string& name, const RectAltUS& rect) {
  Check();
  // Tested before the constructor runs, so a name in use changes nothing in the document; the
  // error carries the name.
  if (IsFormFieldNameUsed(name))
    MUZ_THROW(ERR_WRONG_PARAM, KOB::U16ToWStr(name));
  return std::make_shared<Kind>(m_core, m_page, name, rect);
}

std::shared_ptr<PushButton> Page::AddPushButton(const std::u16string& name, const RectAltUS& rect) {
  return AddField<PushButton>(name, rect);
}
std::shared_ptr<CheckBox> Page::AddCheckBox(const std::u16string& name, const RectAltUS& rect) {
  return AddField<CheckBox>(name, rect);
}
std::shared_ptr<RadioButton> Page::AddRadioButton(const std::u16string& name, const RectAltUS& rect) {
  return AddField<RadioButton>(name, rect);
}
std::shared_ptr<Text> Page::AddText(const std::u16string& name, const RectAltUS& rect) {
  return AddField<Text>(name, rect);
}
std::shared_ptr<ComboBox> Page::AddComboBox(const std::u16string& name, const RectAltUS& rect) {
  return AddField<ComboBox>(name, rect);
}
std::shared_ptr<ListBox> Page::AddListBox(const std::u16string& name, const RectAltUS& rect) {
  return AddField<ListBox>(name, rect);
}
std::shared_ptr<Signature> Page::AddSignature(const std::u16string& name, const RectAltUS& rect) {
  return AddField<Signature>(name, rect);
}

// Takes an existing field object in place of a name, so there is no name to test; the new box is
// built from that object.
std::shared_ptr<CheckBox> Page::AddCheckBox(const std::shared_ptr<CheckBox>& existing, const RectAltUS& rect) {
  Check();
  return std::make_shared<CheckBox>(m_core, m_page, existing, rect);
}

std::shared_ptr<RadioButton> Page::AddRadioButton(const std::shared_ptr<RadioButton>& existing,
                                                  const RectAltUS& rect) {
  Check();
  return std::make_shared<RadioButton>(m_core, m_page, existing, rect);
}

// Makes a bare annotation that points back to the page through /P, adds it to the document as an
// object and then lists it on the page. Callers must undo both steps if they fail later, as their
// catch blocks do.
ADP::Memory::SwapablePtr<ADP::Dictionary_Annotation> Page::AddRootAnnotDictionary() {
  Check();
  ADP::Memory::SwapablePtr<ADP::Dictionary_Annotation> annotation;
  annotation.New();
  annotation->P = m_page;
  m_core->GetDocument().AddNewObject(annotation);
  PageAddAnnot(m_page, annotation);
  return annotation;
}

template <class Kind>
std::shared_ptr<Kind> Page::AddRootOwnKind(const RectAltUS& rect, const std::wstring& name) {
  Check();
  // Written as a negated "less than" so that NaN is refused along with empty and reversed
  // rectangles: x1 = x2 = 10 fails, and so does a NaN on either side.
  if (!(rect.x1 < rect.x2) || !(rect.y1 < rect.y2))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!AnnotIsNameUnique(m_page, name))
    MUZ_THROW(ERR_WRONG_PARAM, name);
  // The checks come first, so a refused rectangle or name leaves the document as it was.
  ADP::Memory::SwapablePtr<ADP::Dictionary_Annotation> annotation = AddRootAnnotDictionary();
  try {
    annotation.MarkModified();
    return std::make_shared<Kind>(m_core, annotation, m_page, rect, name);
  } catch (...) {
    // Undoes AddRootAnnotDictionary in reverse, page list first and then the object, so that the
    // page is not left listing a deleted object. The original exception goes on to the caller.
    PageRemoveAnnot(m_page, annotation);
    m_core->GetDocument().DeleteObject(annotation);
    throw;
  }
}

// The kinds whose creating constructors write their own entries (a free
// text's /DA, a markup kind's opacity and creation date) make themselves.
#define PAGE_ADD_ROOT_KIND(Kind)                                                           \
  std::shared_ptr<Kind> Page::AddRoot##Kind(const RectAltUS& rect, const std::wstring& name) { \
    return AddRootOwnKind<Kind>(rect, name);                                             \
  }
// Each use defines one method: Line gives Page::AddRootLine, which calls AddRootOwnKind<Line>.
PAGE_ADD_ROOT_KIND(Line)
PAGE_ADD_ROOT_KIND(Square)
PAGE_ADD_ROOT_KIND(Circle)
PAGE_ADD_ROOT_KIND(Polygon)
PAGE_ADD_ROOT_KIND(PolyLine)
PAGE_ADD_ROOT_KIND(Ink)
PAGE_ADD_ROOT_KIND(Sound)
PAGE_ADD_ROOT_KIND(FreeText)
PAGE_ADD_ROOT_KIND(Popup)
PAGE_ADD_ROOT_KIND(Movie)
PAGE_ADD_ROOT_KIND(Screen)
#undef PAGE_ADD_ROOT_KIND

std::shared_ptr<PrinterMark> Page::AddRootPrinterMark(const RectAltUS& rect, const std::wstring& name) {
  return AddRootOwnKind<PrinterMark>(rect, name);
}

std::shared_ptr<TrapNet> Page::AddRootTrapNet(const RectAltUS& rect, const std::wstring& name) {
  return AddRootOwnKind<TrapNet>(rect, name);
}

std::shared_ptr<ThreeD> Page::AddRootThreeD(const RectAltUS& rect, const std::wstring& name) {
  return AddRootOwnKind<ThreeD>(rect, name);
}

std::shared_ptr<Link> Page::AddRootLink(const RectAltUS& rect, bool fit, std::shared_ptr<Action> action,
                                        std::shared_ptr<Destination> destination, const std::wstring& name) {
  Check();
  if (rect.x1 >= rect.x2 || rect.y1 >= rect.y2)
    MUZ_THROW(ERR_WRONG_PARAM);
  // Exactly one of the two must be given: the negations are equal when both pointers are set and
  // when both are empty, and either case is refused.
  if (!action == !destination)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!AnnotIsNameUnique(m_page, name))
    MUZ_THROW(ERR_WRONG_PARAM, name);
  std::vector<KOB::Point<UserSpace>> points;
  // Worked out before the dictionary is made, so an error here leaves nothing to take back.
  GetAnnotQuadPoints(rect, fit, points);
  ADP::Memory::SwapablePtr<ADP::Dictionary_Annotation> annotation = AddRootAnnotDictionary();
  try {
    return std::make_shared<Link>(m_core, annotation, m_page, points, action, destination, name);
  } catch (...) {
    PageRemoveAnnot(m_page, annotation);
    m_core->GetDocument().DeleteObject(annotation);
    throw;
  }
}

std::shared_ptr<Content> Page::GetContent(KOB::ProgressMonitor* abort) const {
  return m_core->GetContent(m_page, abort);
}

std::shared_ptr<ContentEditor> Page::GetContentEditor() const {
  // Each call makes a new editor over the content the core gives for this page.
  return std::make_shared<ContentEditor>(m_core, m_core->GetContent(m_page));
}

void Page::Render(uint8_t* buffer, uint32_t width, uint32_t height, DAL::ColorSpace colorSpace,
                  const std::vector<double>& background, bool alpha, int32_t stride, const RectAltUS& area,
                  RectAltUS rect, const KOB::RightAnglesDegs& rotation, Rendering::Renderer::RectAdjustment adjustment,
                  const Rendering::Renderer::Options& options, Rendering::Renderer::Monitor* monitor,
                  KOB::ProgressMonitor* progress) {
  // The editor is a temporary that lives until the call returns; the arguments are passed on
  // unchanged.
  GetContentEditor()->Render(buffer, width, height, colorSpace, background, alpha, stride, area, rect, rotation,
                             adjustment, options, monitor, progress);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
