#include "pdf/dal/Page.h"

#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/FormFields.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/AnnotationUtilities.h"
#include "pdf/dal/forms/FormField.h"

#include <algorithm>
#include <unordered_map>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace PageDetail {

typedef ADP::Memory::SwapablePtr<ADP::Rectangle> RectPtr;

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

bool SameCoordinates(const RectAltUS& a, const RectAltUS& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// The four numbers exactly as given, as reals.
RectPtr MakeBox(const RectAltUS& box) { return RectPtr(new ADP::Rectangle(box.x1, box.y1, box.x2, box.y2)); }

} // namespace PageDetail

Page::Page(Core::Ptr core, ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page)
    : m_core(std::move(core)), m_page(std::move(page)) {
  if (!m_core || !m_page)
    MUZ_THROW(ERR_WRONG_PARAM);
}

Page::~Page() {}

void Page::Check() const {
  if (m_page.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

bool Page::operator==(const Page& other) const {
  Check();
  return m_page == other.m_page;
}

uint32_t Page::GetPageNo() const {
  Check();
  const Core::PagesADP& pages = m_core->GetPages();
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i] == m_page)
      return static_cast<uint32_t>(i + 1);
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

RectAltUS Page::GetMediaBox() const {
  Check();
  return PageDetail::Normalised(GetInheritedMediaBox(m_page));
}

RectAltUS Page::GetCropBox() const {
  Check();
  const PageDetail::RectPtr crop = GetInheritedCropBox(m_page);
  return crop ? PageDetail::Normalised(crop) : GetMediaBox();
}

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
  for (PageDetail::RectPtr* derived : {&page.BleedBox, &page.TrimBox, &page.ArtBox})
    if (derived->IsEmpty())
      *derived = PageDetail::MakeBox(old);
  page.CropBox = PageDetail::MakeBox(box);
}

void Page::SetBleedBox(const RectAltUS& box) {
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
  const int64_t normalised = ((value % 360) + 360) % 360;
  return KOB::RightAnglesDegs(static_cast<uint16_t>(normalised), true);
}

void Page::SetRotation(const KOB::RightAnglesDegs& rotation) {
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
  for (const auto& entry : *m_page->Annots)
    if (!entry.First.IsEmpty())
      ++count;
  return count;
}

std::vector<std::shared_ptr<Annotation>> Page::GetRootAnnotations() const {
  Check();
  std::vector<std::shared_ptr<Annotation>> annotations;
  if (m_page->Annots.IsEmpty())
    return annotations;
  const ADP::Memory::AutoLockPtr pinPage(m_page);
  const ADP::Memory::AutoLockPtr pinAnnots(m_page->Annots);
  const auto& annots = *m_page->Annots;
  for (const auto& entry : annots) {
    if (entry.Second.IsEmpty())
      continue; // widgets and entries that are no annotation
    if (!AnnotIsRoot(entry.Second))
      continue;
    annotations.push_back(Annotation::Create(m_core, m_page, entry.Second));
  }
  return annotations;
}

void Page::EnumTerminalFormFields(std::vector<FieldWidgetPair>& pairs) const {
  Check();
  pairs.clear();
  if (m_page->Annots.IsEmpty())
    return;
  const auto& catalog = m_core->GetCatalog();
  if (catalog.IsEmpty() || catalog->AcroForm.IsEmpty())
    return;
  // Each widget of the page belongs to the terminal field that lists it (or
  // is that field). The form's widgets are walked once and indexed.
  FormFieldList widgets;
  EnumTerminalFormWidgets(*m_core, widgets);
  std::unordered_map<const void*, FormFieldPtr> fieldOf;
  for (const auto& widget : widgets) {
    if (widget.second == FormFieldAndWidget)
      fieldOf.emplace(widget.first.GetRef(), widget.first);
    else if (!widget.first->Parent.IsEmpty())
      fieldOf.emplace(widget.first.GetRef(), widget.first->Parent);
  }
  for (const auto& entry : *m_page->Annots) {
    if (entry.First.IsEmpty())
      continue;
    const auto found = fieldOf.find(entry.First.GetRef());
    if (found != fieldOf.end())
      pairs.emplace_back(found->second, entry.First);
  }
}

std::vector<std::shared_ptr<FormField>> Page::EnumerateFormFields() const {
  std::vector<FieldWidgetPair> pairs;
  EnumTerminalFormFields(pairs);
  std::vector<std::shared_ptr<FormField>> fields;
  fields.reserve(pairs.size());
  for (const FieldWidgetPair& pair : pairs)
    fields.push_back(FormField::Create(m_core, m_page, pair.first, pair.second));
  return fields;
}

std::shared_ptr<Content> Page::GetContent() const { return m_core->GetContent(m_page); }

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
