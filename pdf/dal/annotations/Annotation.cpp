#include "pdf/dal/annotations/Annotation.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/TextString.h"
#include "pdf/cos/Object.h"
#include "pdf/dal/Date.h"
#include "pdf/dal/annotations/PageAnnots.h"

#include <cmath>
#include <ctime>
#include <random>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Annotation::Annotation(Core::Ptr core, ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page,
                       AnnotationPtrADP annotation)
    : m_core(std::move(core)), m_page(std::move(page)), m_annotation(std::move(annotation)) {
  if (!m_core || m_page.IsEmpty() || m_annotation.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
}

Annotation::~Annotation() {}

Annotation::Ptr Annotation::Create(Core::Ptr core, ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page,
                                   AnnotationPtrADP annotation) {
  return Ptr(new Annotation(std::move(core), std::move(page), std::move(annotation)));
}

std::wstring Annotation::NewUniqueName() {
  // Seeded afresh from the system's random device for every name.
  std::random_device device;
  std::mt19937_64 generator((static_cast<uint64_t>(device()) << 32) ^ device());
  uint8_t bytes[16];
  for (int i = 0; i < 16; i += 8) {
    const uint64_t value = generator();
    for (int j = 0; j < 8; ++j)
      bytes[i + j] = static_cast<uint8_t>(value >> (8 * j));
  }
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // the RFC 4122 variant
  static const wchar_t digits[] = L"0123456789abcdef";
  std::wstring text;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10)
      text += L'-';
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 0xF];
  }
  return text;
}

namespace AnnotationDetail {

ADP::Memory::SwapablePtr<ADP::Date> NowUTC() {
  const time_t now = time(nullptr);
  struct tm utc = {};
  if (now == time_t(-1) || !gmtime_r(&now, &utc))
    MUZ_THROW(ERR_UNKNOWN);
  const Date date(static_cast<uint16_t>(utc.tm_year + 1900), static_cast<uint8_t>(utc.tm_mon + 1),
                  static_cast<uint8_t>(utc.tm_mday), static_cast<uint8_t>(utc.tm_hour),
                  static_cast<uint8_t>(utc.tm_min), static_cast<uint8_t>(utc.tm_sec), 0, 0);
  return ADP::Memory::SwapablePtr<ADP::Date>(new ADP::Date(static_cast<ADP::Date>(date)));
}

} // namespace AnnotationDetail

Annotation::Ptr Annotation::CreateNew(Core::Ptr core, AnnotationPtrADP annotation,
                                      ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page, int32_t subtype,
                                      const RectAltUS& rect, const std::wstring& name, double opacity) {
  typedef ADP::Dictionary_Annotation A;
  if (annotation.IsEmpty() || page.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!core)
    MUZ_THROW(ERR_INCONSISTENCY);
  if (!annotation.IsIndirect() || !(rect.x1 < rect.x2) || !(rect.y1 < rect.y2))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!AnnotIsNameUnique(page, name))
    MUZ_THROW(ERR_WRONG_PARAM, name);
  const bool markup = !std::isnan(opacity);
  if (markup && !(opacity >= 0 && opacity <= 1))
    MUZ_THROW(ERR_WRONG_PARAM, opacity);
  const std::wstring uniqueName = name.empty() ? NewUniqueName() : name;
  annotation.MarkModified();
  A& dictionary = *annotation;
  dictionary.Subtype = static_cast<enum A::Subtype>(subtype);
  dictionary.Rect[0] = rect.x1;
  dictionary.Rect[1] = rect.y1;
  dictionary.Rect[2] = rect.x2;
  dictionary.Rect[3] = rect.y2;
  dictionary.NM = ADP::Memory::SwapablePtr<ADP::TextString>(new ADP::TextString(KOB::WStrToU16(uniqueName)));
  dictionary.SetM(AnnotationDetail::NowUTC());
  dictionary.F = static_cast<enum A::F>(0);
  dictionary.C = {1.0, 1.0, 1.0};
  if (markup) {
    dictionary.markup.CA = opacity;
    dictionary.markup.CreationDate = AnnotationDetail::NowUTC();
  }
  return Ptr(new Annotation(std::move(core), std::move(page), std::move(annotation)));
}

bool Annotation::IsMarkupAnnotation() const { return ADP::Dictionary_Annotation::IsMarkup(m_annotation->Subtype); }

int32_t Annotation::GetType() const { return static_cast<int32_t>(m_annotation->Subtype); }

std::string Annotation::GetSubtypeName() const {
  const ADP::Dictionary_Annotation& annotation = *m_annotation;
  if (const char* name = ADP::Dictionary_Annotation::GetSubtypeName(annotation.Subtype))
    return name;
  // A subtype the typed dictionary does not model stays among its kept entries.
  const COS::ConstObjectPtr subtype = annotation.Unmodelled.GetEntries().Get("Subtype");
  if (subtype && subtype->type == COS::Object::Type::Name)
    return subtype->text;
  return std::string();
}

RectAltUS Annotation::GetRect() const {
  const double* rect = m_annotation->Rect;
  return RectAltUS(rect[0], rect[1], rect[2], rect[3]);
}

void Annotation::SetRect(const RectAltUS& rect) {
  m_annotation.MarkModified();
  double* stored = m_annotation->Rect;
  stored[0] = rect.x1;
  stored[1] = rect.y1;
  stored[2] = rect.x2;
  stored[3] = rect.y2;
}

bool Annotation::IsRoot() const { return AnnotIsRoot(m_annotation); }

bool AnnotIsRoot(const AnnotationPtrADP& annotation) {
  if (annotation.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  typedef ADP::Dictionary_Annotation A;
  const A& dictionary = *annotation;
  if (A::IsMarkup(dictionary.Subtype) && !dictionary.markup.IRT.IsEmpty() &&
      dictionary.markup.RT == A::Markup::RT::R)
    return false;
  if (dictionary.Subtype == A::Subtype::Popup && !dictionary.popup.Parent.IsEmpty())
    return false;
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
