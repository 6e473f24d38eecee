/*
 * Holds a rendition, a screen, an operation and a script, taken either from the caller or from an
 * action dictionary. The reading constructor also keeps that dictionary in m_action, and this
 * decides the way out: MakeADPObject returns it when it is set and otherwise builds a dictionary
 * from the other members. No method here changes the members after construction.
 */
#include "pdf/dal/RenditionAction.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_MediaClip.h"
#include "pdf/adp/Dictionary_Media_ScreenParameters.h"
#include "pdf/adp/Dictionary_Media_ScreenParameters_MH_BE.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Rendition.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/TextStream.h"
#include "pdf/adp/TextString.h"
#include "pdf/dal/annotations/MediaRendition.h"
#include "pdf/dal/annotations/Screen.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace RenditionActionDetail {

// The page whose /Annots holds annotation; empty when none does.
ADP::Memory::SwapablePtr<ADP::Dictionary_Page> PageHolding(const Core::Ptr& core,
                                                           const ADP::Memory::SwapablePtr<ADP::Dictionary_Annotation>& annotation) {
  for (const auto& page : core->GetPages()) {
    if (page.IsEmpty() || page->Annots.IsEmpty())
      continue;
    // An entry is a pair, and either half may hold the annotation. GetRef compares identity, so a
    // separate annotation with equal content does not match.
    for (const auto& entry : *page->Annots)
      if ((!entry.second.IsEmpty() && entry.second.GetRef() == annotation.GetRef()) ||
          (!entry.first.IsEmpty() && entry.first.GetRef() == annotation.GetRef()))
        return page;
  }
  return ADP::Memory::SwapablePtr<ADP::Dictionary_Page>();
}

} // namespace RenditionActionDetail

RenditionAction::RenditionAction(std::shared_ptr<DAL::Rendition> rendition, std::shared_ptr<Screen> screen,
                                 Operation operation, const std::wstring& script)
    : Action(Rendition), m_rendition(std::move(rendition)), m_screen(std::move(screen)), m_operation(operation),
      m_script(script) {
  // MakeADPObject later puts this dictionary under AN without a further test, so it has to exist
  // from the start.
  if (!m_screen || m_screen->GetDictionary().IsEmpty() || !m_screen->GetDictionary().IsIndirect())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (m_script.size() > MaxScriptLength)
    MUZ_THROW(ERR_NOT_IMPLEMENTED, static_cast<uint64_t>(m_script.size()));
}

RenditionAction::RenditionAction(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core)
    : Action(Rendition, action, core), m_action(action) {
  if (m_action->S != ADP::Dictionary_Action::S::Rendition)
    MUZ_THROW(ERR_INCONSISTENCY);
  const auto& record = m_action->rendition;
  if (!record.R.IsEmpty())
    m_rendition = DAL::Rendition::Create(record.R, core);
  if (!record.AN.IsEmpty()) {
    ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page = record.AN->P;
    // /P is tried first, as the fallback goes through the annotations of one page after another.
    // An annotation that neither way ties to a page fails the whole action.
    if (page.IsEmpty())
      page = RenditionActionDetail::PageHolding(core, record.AN);
    if (page.IsEmpty())
      MUZ_THROW(ERR_WRONG_PARAM);
    m_screen = std::make_shared<Screen>(record.AN, page, core);
  }
  if (!record.OP.IsEmpty()) {
    const int64_t op = record.OP->value;
    // Tested before the cast, so that m_operation holds only values of the enum: 4 becomes
    // PlayOrResume, 5 raises with 5 as its argument. Without OP it stays Play.
    if (op < 0 || op > 4)
      MUZ_THROW(ERR_PDF_STRUCTURE, op);
    m_operation = static_cast<Operation>(op);
  }
  // The string form wins over the stream form. MaxScriptLength is not applied here; it bounds only
  // a script handed to the other constructor.
  if (!record.JS_TextString.IsEmpty())
    m_script = KOB::U16ToWStr(record.JS_TextString->text);
  else if (!record.JS_TextStream.IsEmpty())
    m_script = KOB::U16ToWStr(record.JS_TextStream->text);
}

RenditionAction::~RenditionAction() = default;

ADP::Memory::SwapablePtr<ADP::Dictionary_Action> RenditionAction::MakeADPObject() const {
  // As read: its rendition keeps every entry (no rebuilt R, no added SP).
  if (!m_action.IsEmpty())
    return m_action;
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> dictionary = Action::MakeADPObject();
  dictionary->S = ADP::Dictionary_Action::S::Rendition;
  auto& record = dictionary->rendition;
  // An empty rendition fails this cast and the test of the other branch as well, which leaves R
  // out.
  if (const auto media = std::dynamic_pointer_cast<MediaRendition>(m_rendition)) {
    ADP::Dictionary_RenditionPtr r;
    r.New();
    r->S = ADP::Dictionary_Rendition::Subtype::Media;
    // For NoWindow no SP is created at all, rather than one holding that value.
    if (media->GetBestEffortWindowType() != MediaRendition::NoWindow) {
      r->SP.New();
      r->SP->BE.New();
      ADP::Memory::SwapablePtr<ADP::Integer> w;
      w.New();
      w->value = media->GetBestEffortWindowType();
      r->SP->BE->W = w;
    }
    r->C = media->GetClipDictionary();
    record.R = r;
  } else if (m_rendition && !m_rendition->GetDictionary().IsEmpty()) {
    // A selector rendition comes from a document: it is referred to as it is.
    record.R = m_rendition->GetDictionary();
  }
  record.AN = m_screen->GetDictionary();
  // Play is what the reading constructor assumes without OP, so it is left out; Stop is written as
  // 1.
  if (m_operation != Play) {
    ADP::Memory::SwapablePtr<ADP::Integer> op;
    op.New();
    op->value = m_operation;
    record.OP = op;
  }
  if (!m_script.empty()) {
    ADP::Memory::SwapablePtr<ADP::TextString> js;
    js.New();
    js->text = KOB::WStrToU16(m_script);
    record.JS_TextString = js;
  }
  return dictionary;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
