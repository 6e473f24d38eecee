#include "app/AcroForms/AcroFormField.h"

#include "app/AcroForms/AcroFormFlagMaps.h"
#include "app/AcroForms/CheckBoxAcroForm.h"
#include "app/AcroForms/ComboBoxAcroForm.h"
#include "app/AcroForms/ListBoxAcroForm.h"
#include "app/AcroForms/PushButtonAcroForm.h"
#include "app/AcroForms/RadioButtonAcroForm.h"
#include "app/AcroForms/SignatureAcroForm.h"
#include "app/AcroForms/TextAcroForm.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"

#include <cmath>

namespace Brevanteclor {
namespace Vyk {

AcroFormField::AcroFormField(MUZ::DAL::FormField::Ptr field, int pageNo, const QTransform& userToPage, QObject* parent)
    : QObject(parent), m_field(std::move(field)), m_pageNo(pageNo), m_userToPage(userToPage) {
  if (!m_field)
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
}

AcroFormField::~AcroFormField() = default;

AcroFormPtr AcroFormField::Create(MUZ::DAL::FormField::Ptr field, int pageNo, const QTransform& userToPage) {
  if (!field)
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
  if (auto text = std::dynamic_pointer_cast<MUZ::DAL::TextField>(field))
    return std::make_shared<TextAcroForm>(text, pageNo, userToPage);
  if (auto box = std::dynamic_pointer_cast<MUZ::DAL::CheckBox>(field))
    return std::make_shared<CheckBoxAcroForm>(box, pageNo, userToPage);
  if (auto radio = std::dynamic_pointer_cast<MUZ::DAL::RadioButton>(field))
    return std::make_shared<RadioButtonAcroForm>(radio, pageNo, userToPage);
  if (auto combo = std::dynamic_pointer_cast<MUZ::DAL::ComboBox>(field))
    return std::make_shared<ComboBoxAcroForm>(combo, pageNo, userToPage);
  if (auto list = std::dynamic_pointer_cast<MUZ::DAL::ListBox>(field))
    return std::make_shared<ListBoxAcroForm>(list, pageNo, userToPage);
  if (auto button = std::dynamic_pointer_cast<MUZ::DAL::PushButton>(field))
    return std::make_shared<PushButtonAcroForm>(button, pageNo, userToPage);
  if (auto signature = std::dynamic_pointer_cast<MUZ::DAL::Signature>(field))
    return std::make_shared<SignatureAcroForm>(signature, pageNo, userToPage);
  return std::make_shared<AcroFormField>(field, pageNo, userToPage);
}

MUZ::DAL::Core::Ptr AcroFormField::GetCore() const { return m_field->GetCore(); }

AcroFormField::NativeAccess::NativeAccess(const AcroFormField& field) : m_core(field.GetCore()) {
  if (m_core)
    m_core->Lock();
}

AcroFormField::NativeAccess::~NativeAccess() {
  if (m_core)
    m_core->Unlock();
}

void AcroFormField::LogFailure(const char* function, const KOB::Errors& errors) {
  VYK_LOG << function << ":" << ErrorsToQString(errors);
}

bool AcroFormField::IsReadOnly() const {
  NativeAccess access(*this);
  try {
    return m_field->GetFlag(AcroFormFlagMaps::BaseFlag(ReadOnly));
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, errors);
    return true;
  }
}

QRectF AcroFormField::GetBoundingRect() const {
  try {
    MUZ::RectAltUS r;
    {
      NativeAccess access(*this);
      r = m_field->GetRect();
    }
    const QRectF user(QPointF(r.x1, r.y1), QPointF(r.x2, r.y2));
    return m_userToPage.mapRect(user.normalized());
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, errors);
    return QRectF();
  }
}

void AcroFormField::SetBoundingRect(const QRectF& rect) {
  try {
    bool invertible = false;
    const QTransform pageToUser = m_userToPage.inverted(&invertible);
    if (!invertible || rect.width() <= 0 || rect.height() <= 0 || !std::isfinite(rect.x()) ||
        !std::isfinite(rect.y()) || !std::isfinite(rect.width()) || !std::isfinite(rect.height()))
      throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
    const QRectF user = pageToUser.mapRect(rect).normalized();
    MUZ::RectAltUS r;
    r.x1 = user.left();
    r.y1 = user.top();
    r.x2 = user.right();
    r.y2 = user.bottom();
    NativeAccess access(*this);
    m_field->SetRect(r);
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, errors);
  }
}

QString AcroFormField::GetFullName() const {
  NativeAccess access(*this);
  return KOBStringToQString(m_field->GetFullName());
}

QString AcroFormField::GetPartialName() const {
  NativeAccess access(*this);
  return WStringToQString(m_field->GetPartialName());
}

QString AcroFormField::GetAltName() const {
  try {
    NativeAccess access(*this);
    return WStringToQString(m_field->GetAlternateName());
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, errors);
    return QString();
  }
}

QString AcroFormField::GetMappingName() const {
  try {
    NativeAccess access(*this);
    return WStringToQString(m_field->GetMappingName());
  } catch (const KOB::Errors& errors) {
    LogFailure(__PRETTY_FUNCTION__, errors);
    return QString();
  }
}

bool AcroFormField::IsFlagSet(int flag) const {
  NativeAccess access(*this);
  return m_field->GetFlag(AcroFormFlagMaps::BaseFlag(flag));
}

void AcroFormField::SetFlag(int flag, bool on) {
  NativeAccess access(*this);
  m_field->SetFlag(AcroFormFlagMaps::BaseFlag(flag), on);
}

bool AcroFormField::operator==(const AcroFormField& other) const {
  if (m_field == other.m_field)
    return true;
  if (!m_field || !other.m_field)
    return false;
  try {
    NativeAccess access(*this);
    // One widget object is one widget, however each wrapper came to name its
    // field (a widget split from its field later is still the same).
    return m_field->GetCore() == other.m_field->GetCore() &&
           m_field->GetWidgetDictionary().GetRef() == other.m_field->GetWidgetDictionary().GetRef();
  } catch (const KOB::Errors&) {
    return false;
  }
}

void AcroFormField::RenderImages(QSize size, QVector<QImage>& images) const {
  if (images.size() < 3)
    images.resize(3);
  for (int kind = 0; kind < images.size(); ++kind)
    images[kind] = RenderImage(size, kind);
}

QImage AcroFormField::RenderImage(QSize size, int kind) const {
  if (kind < 0 || kind > 2 || size.width() <= 0 || size.height() <= 0 || size.width() > MaxImageSide ||
      size.height() > MaxImageSide)
    return QImage();
  MUZ::RectAltUS rect;
  int rotation = 0;
  {
    NativeAccess access(*this);
    rect = m_field->GetRect();
    rotation = m_pageRotation;
  }
  const KOB::RightAnglesDegs turn(static_cast<uint16_t>(rotation), true);
  QImage image(size, QImage::Format_RGBA8888);
  image.fill(Qt::transparent);
  NativeAccess access(*this);
  // A negative stride: the first row in memory is the top of the field, as
  // the image shows it (a positive one draws it upside down).
  m_field->Render(static_cast<MUZ::DAL::FormField::Appearance>(kind), image.bits(),
                  static_cast<uint32_t>(size.width()), static_cast<uint32_t>(size.height()), MUZ::DAL::ColorSpaceSRGB,
                  std::vector<double>(), true, -static_cast<int32_t>(image.bytesPerLine()), rect, turn);
  return image;
}

} // namespace Vyk
} // namespace Brevanteclor
