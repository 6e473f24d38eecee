#include "pdf/dal/annotations/Screen.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_AppearanceCharacteristics.h"
#include "pdf/adp/TextString.h"
#include "pdf/dal/Action.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Screen::Screen(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : Annotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(19);
}

std::wstring Screen::GetTitle() const {
  Check();
  const auto& title = m_annotation->screen.T;
  return title.IsEmpty() ? std::wstring() : KOB::U16ToWStr(title->text);
}

Annotation::ColorRGB Screen::GetLineColor() const {
  Check();
  const auto& mk = m_annotation->screen.MK;
  if (!mk.IsEmpty() && !mk->BC.components.empty()) {
    std::vector<double> c = mk->BC.components;
    for (double& v : c)
      v = v >= 0 ? (v <= 1 ? v : 1) : 0;
    if (c.size() == 1 || c.size() == 3 || c.size() == 4)
      return ColorRGB(c);
  }
  const ColorRGB color = GetColor();
  return color.unset ? ColorRGB(0, 0, 0) : color;
}

std::shared_ptr<Action> Screen::GetAction() const {
  Check();
  const auto& action = m_annotation->screen.A;
  if (action.IsEmpty())
    return nullptr;
  return Action::Create(action, m_core);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
