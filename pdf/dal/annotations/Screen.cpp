/*
 * Manages the action, title and border colour of a screen annotation (subtype 19). Methods go
 * through CheckScreen, directly or by way of GetTitle, before they use the screen part of the
 * dictionary. GetLineColor is the odd one: it finds the colour by parsing the normal appearance
 * stream, and uses the annotation's colour entry only when there is no such stream.
 */
#include "pdf/dal/annotations/Screen.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_AppearanceCharacteristics.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_G.h"
#include "pdf/adp/content/Operator_RG.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/Action.h"
#include "pdf/dal/Colors.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Screen::Screen(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : Annotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(19);
}

Screen::Screen(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
               const std::wstring& name)
    : Annotation(std::move(core), std::move(annotation), std::move(page), ADP::Dictionary_Annotation::Subtype::Screen,
                 rect, name) {}

void Screen::CheckScreen() const {
  // Check has to come first, because the next line already dereferences the dictionary.
  Check();
  if (m_annotation->Subtype != ADP::Dictionary_Annotation::Subtype::Screen)
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(m_annotation->Subtype));
}

void Screen::SetAction(const std::shared_ptr<const Action>& action) {
  CheckScreen();
  auto& stored = m_annotation->screen.A;
  if (!action) {
    // Clearing an action that is not there changes nothing, the modification date included.
    if (stored.IsEmpty())
      return;
    Modify();
    SetModificationDate();
    stored = ADP::Memory::SwapablePtr<ADP::Dictionary_Action>();
    return;
  }
  // Every set writes A anew, the same action too; a failure to build it
  // leaves A as it was.
  Modify();
  SetModificationDate();
  stored = action->MakeADPObject();
}

void Screen::SetTitle(const std::wstring& title) {
  // GetTitle also performs the kind check for this setter. A missing T reads as empty, so setting
  // an empty title then creates no entry; over an existing title it stores an empty string and
  // keeps T.
  if (title == GetTitle())
    return;
  Modify();
  ADP::Memory::SwapablePtr<ADP::TextString> text;
  // The text object must be created before its text is assigned. T gets this new object; the old
  // string is not edited in place.
  text.New();
  text->text = KOB::WStrToU16(title);
  m_annotation->screen.T = text;
  SetModificationDate();
}

std::wstring Screen::GetTitle() const {
  CheckScreen();
  const auto& title = m_annotation->screen.T;
  return title.IsEmpty() ? std::wstring() : KOB::U16ToWStr(title->text);
}

std::vector<double> Screen::GetLineColor(ColorSpace colorSpace) const {
  CheckScreen();
  const auto& ap = m_annotation->AP;
  // Without a normal form the annotation's own colour components are returned directly, and
  // colorSpace is not used on this path.
  if (ap.IsEmpty() || ap->N_Form.IsEmpty())
    return GetColor().GetComponents();
  const FormPtrADP form = ap->N_Form;
  const ADP::Memory::AutoLockPtr pin(form);
  ADP::Content::Operators operators;
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(form->GetData()),
                              m_core->GetDocument().GetFormat().Version, false, operators);
  // The first stroking colour decides: the border is drawn in it.
  std::vector<double> rgb;
  for (const ADP::Content::Operator* op : operators) {
    if (!op)
      continue;
    // Only RG and G are recognised, and the first of them ends the search: "0.5 G 1 0 0 RG" gives
    // {0.5, 0.5, 0.5}. Grey is spread over three equal components so that the conversion below can
    // start from DeviceRGB in both cases.
    if (op->GetType() == ADP::Content::OP_RG) {
      const auto* rg = static_cast<const ADP::Content::Operator_RG*>(op);
      rgb = {rg->red, rg->green, rg->blue};
      break;
    }
    if (op->GetType() == ADP::Content::OP_G) {
      const double gray = static_cast<const ADP::Content::Operator_G*>(op)->gray;
      rgb = {gray, gray, gray};
      break;
    }
  }
  // Reached with an empty list when the stream sets no stroking colour through RG or G; this is an
  // error, with no fallback to the annotation's colour.
  if (rgb.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  std::vector<double> result;
  const ADP::ColorSpacePtr deviceRGB(new ADP::ColorSpace(ADP::ColorSpace::DeviceRGB));
  m_core->GetColors().ConvertColor(deviceRGB, rgb, colorSpace, result, ADP::FunctionPtr(), ADP::FunctionPtr());
  return result;
}

std::shared_ptr<Action> Screen::GetAction() const {
  CheckScreen();
  const auto& action = m_annotation->screen.A;
  // No stored action is a normal state and gives a null pointer, so callers must test the result.
  if (action.IsEmpty())
    return nullptr;
  return Action::Create(action, m_core);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
