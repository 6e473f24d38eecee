/*
 * Keeps a sticky note's dictionary fields and its normal appearance stream in step, and draws the
 * note from its keys where a stream is lacking. Artwork text is parsed once into a process-wide
 * cache, cloned for each use, recoloured, and then either written into a new form or handed on as
 * bare operators. The setters return early when nothing changes. The setters for icon, colour and
 * opacity deal with the looks first and store the new value last, so the callbacks that build a
 * look take the new value as an argument instead of reading it back from the note.
 */
#include "pdf/dal/annotations/StickyNote.h"
#include "pdf/dal/annotations/AnnotationLooks.h"
#include "pdf/dal/annotations/ArtworkForms.h"

#include "pdf/dal/annotations/MarkupAppearanceUpdates.h"

#include "pdf/dal/annotations/OpacityGraphicsState.h"

#include "common/ErrorNames.h"
#include "pdf/Raise.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_B_star.h"
#include "pdf/adp/content/Operator_S.h"
#include "pdf/adp/content/Operator_b_star.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_g.h"
#include "pdf/adp/content/Operator_gs.h"
#include "pdf/adp/content/Operator_h.h"
#include "pdf/adp/content/Operator_rg.h"
#include "pdf/adp/content/Operator_s.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/cos/Compression.h"
#include "pdf/dal/CreateFitMtx.h"
#include "pdf/dal/annotations/AnnotationGeometry.h"
#include "pdf/dal/annotations/AnnotationUtilities.h"
#include "pdf/dal/annotations/IconArtwork.h"
#include "pdf/dal/rendering/AppearanceRenderOptions.h"
#include "pdf/dal/rendering/Renderer.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace StickyNoteDetail {

// NoZoom and NoRotate.
const uint32_t FixedFlags = 8u | 16u;

// The artwork's operators, parsed once per icon, look and version: a page of
// notes would otherwise read the same text into operators for every note
// and look. Each caller gets clones, which it may change.
struct ParsedArtwork {
  ADP::Content::Operators ops;
  RectAltUS box;
};
// Guards the map only. The entries are const once inserted and held through shared_ptr, so they
// are read after the lock is released.
std::mutex g_parsedLock;
std::map<std::string, std::shared_ptr<const ParsedArtwork>> g_parsed;

// Appends clones of the artwork's operators to ops without clearing it, and overwrites box. An
// error from finding or parsing the artwork leaves through here before anything is cached, so the
// next call for that icon tries again.
void ReadArtwork(const std::string& icon, Annotation::Appearance appearance, PDFVersion version,
                 ADP::Content::Operators& ops, RectAltUS& box) {
  // All three parts belong in the key: the look selects other artwork, and the version is an input
  // to the parser, so documents of different versions must not share an entry.
  const std::string key =
      icon + "-" + std::to_string(static_cast<int>(appearance)) + "-" + std::to_string(static_cast<int>(version));
  std::shared_ptr<const ParsedArtwork> parsed;
  {
    std::lock_guard<std::mutex> guard(g_parsedLock);
    const auto it = g_parsed.find(key);
    if (it != g_parsed.end())
      parsed = it->second;
  }
  // Parsing runs outside the lock, so a slow read does not hold up threads that want other icons.
  // Two threads may therefore parse the same icon at once.
  if (!parsed) {
    std::string content;
    auto fresh = std::make_shared<ParsedArtwork>();
    GetArtworkContent("Text", icon, appearance, content, fresh->box);
    ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(content), version, false, fresh->ops);
    std::lock_guard<std::mutex> guard(g_parsedLock);
    // emplace keeps an entry that is already there. A thread that finishes second drops its own
    // parse and takes the first one, so both go on with the same object.
    parsed = g_parsed.emplace(key, std::move(fresh)).first->second;
  }
  for (const ADP::Content::Operator* op : parsed->ops)
    if (op)
      ops.Consume(*op);
  box = parsed->box;
}

} // namespace StickyNoteDetail

using namespace StickyNoteDetail;

StickyNote::StickyNote(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(0);
}

StickyNote::StickyNote(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
                       const std::wstring& name)
    : MarkupAnnotation(std::move(core), std::move(annotation), std::move(page),
                       ADP::Dictionary_Annotation::Subtype::Text, rect, 1.0, name) {
  // Written straight to the field as 8 | 16 = 24, so a new note starts with these two flags and no
  // others.
  m_annotation->F = static_cast<enum ADP::Dictionary_Annotation::F>(FixedFlags);
  m_annotation->AP.New();
  // Runs after the base constructor because icon, colour and opacity are read back from the
  // dictionary it has set up. The opacity is 1 here, so the form gets no graphics state.
  m_annotation->AP->N_Form = CreateAppStm(GetIcon(), GetColor(), GetOpacity(), N);
}

// The two bits are added on reading too, because a dictionary that was loaded may lack them: a
// stored 4 is reported as 28.
enum ADP::Dictionary_Annotation::F StickyNote::GetFlags() const {
  return static_cast<enum ADP::Dictionary_Annotation::F>(Annotation::GetFlags() | FixedFlags);
}

void StickyNote::SetFlags(enum ADP::Dictionary_Annotation::F flags) {
  Annotation::SetFlags(static_cast<enum ADP::Dictionary_Annotation::F>(flags | FixedFlags));
}

std::string StickyNote::GetIcon() const {
  AnnotationGeometry::CheckKind(*this, 0);
  return m_annotation->text.Name;
}

// Compares names, not pictures: another name that is drawn with the same icon still gets a new
// stream. Name is written after the looks are replaced, so an error while building the new one
// leaves the old name in place.
void StickyNote::SetIcon(const std::string& icon) {
  AnnotationGeometry::CheckKind(*this, 0);
  if (icon == GetIcon())
    return;
  MarkupAppearanceUpdates::ReplaceLooks(
      m_annotation, [this] { Modify(); }, [&] { return CreateAppStm(icon, GetColor(), GetOpacity(), N); }, true);
  Modify();
  m_annotation->text.Name = icon;
  SetModificationDate();
}

bool StickyNote::GetIsOpen() const {
  AnnotationGeometry::CheckKind(*this, 0);
  return m_annotation->text.Open;
}

// Open has no part in the artwork, so the appearance streams stay as they are.
void StickyNote::SetIsOpen(bool open) {
  AnnotationGeometry::CheckKind(*this, 0);
  if (m_annotation->text.Open == open)
    return;
  Modify();
  m_annotation->text.Open = open;
  SetModificationDate();
}

Annotation::Ptr StickyNote::GetStateRepliedTo() const {
  AnnotationGeometry::CheckKind(*this, 0);
  if (!AnnotIsStateReply(m_annotation))
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  return Annotation::Create(m_core, m_page, m_annotation->markup.IRT);
}

void StickyNote::SetColor(const ColorRGB& color) {
  AnnotationGeometry::CheckKind(*this, 0);
  const ColorRGB current = GetColor();
  // Two unset colours count as equal whatever their components hold. Going from unset to a set
  // colour, or back, is a change even if the components match.
  if ((current.unset && color.unset) || (!current.unset && !color.unset && current == color))
    return;
  // Without a colour nothing is rewritten: the normal look is built as outlines.
  MarkupAppearanceUpdates::Refresh(
      m_annotation, [this] { Modify(); },
      [&](const FormPtrADP& form) { return !color.unset && UpdateAppStm(form, color); },
      [&] { return CreateAppStm(GetIcon(), color, GetOpacity(), N); }, true);
  Annotation::SetColor(color);
}

// The base class stores the opacity at the end. Until then GetOpacity still gives the old value,
// which is why both callbacks use the parameter.
void StickyNote::SetOpacity(double opacity) {
  AnnotationGeometry::CheckKind(*this, 0);
  if (opacity == GetOpacity())
    return;
  MarkupAppearanceUpdates::Refresh(
      m_annotation, [this] { Modify(); }, [&](const FormPtrADP& form) { return UpdateAppStm(form, opacity); },
      [&] { return CreateAppStm(GetIcon(), GetColor(), opacity, N); }, true);
  MarkupAnnotation::SetOpacity(opacity);
}

// The lambda resolves to the overload on operators below, which recolours one content at a time.
// UpdateForms supplies each content and uses the result to tell whether it changed.
bool StickyNote::UpdateAppStm(FormPtrADP form, const ColorRGB& color) {
  return MarkupAppearanceUpdates::UpdateForms(
      *m_core, std::move(form), [&](ADP::Content::Operators& operators) { return UpdateAppStm(operators, color); });
}

bool StickyNote::UpdateAppStm(FormPtrADP form, double opacity) {
  return MarkupAppearanceUpdates::UpdateOpacity(*m_core, std::move(form), opacity, false, "Normal");
}

bool StickyNote::UpdateAppStm(ADP::Content::Operators& ops, const ColorRGB& color) const {
  return MarkupAppearanceUpdates::RecolourArtwork(ops, color);
}

FormPtrADP StickyNote::CreateAppStm(const std::string& icon, const ColorRGB& color, double opacity,
                                    Appearance appearance) const {
  // Written as a negated range so that NaN, for which both comparisons are false, is refused as
  // well.
  if (!(opacity >= 0 && opacity <= 1))
    MUZ_THROW(ERR_WRONG_PARAM, opacity);
  ADP::Content::Operators ops;
  RectAltUS box;
  ReadArtwork(DrawnNoteIcon(icon), appearance, m_core->GetDocument().GetFormat().Version, ops, box);
  FormPtrADP form = NewFormInBox(box);
  // Full opacity is the default of a PDF graphics state, so only other values need an entry. The
  // name in ExtGState and the operand of gs must match, and gs goes to the front so that it takes
  // effect before the first painting operator.
  if (opacity != 1) {
    const ADP::Memory::SwapablePtr<ADP::Dictionary_GraphicsStateParameter> gs = OpacityGraphicsState(opacity);
    form->Resources.New();
    form->Resources->ExtGState.items["GS0"] = gs;
    ops.push_front(new ADP::Content::Operator_gs("GS0"));
  }
  UpdateAppStm(ops, color);
  MarkupAppearanceUpdates::WriteContent(*m_core, form, ops);
  // Each call adds another object to the document, so this is for looks that will be attached to
  // an annotation, not for drawing on the fly.
  m_core->GetDocument().AddNewObject(form);
  return form;
}

bool StickyNote::HasOwnArtworkLook(Appearance appearance) const {
  AnnotationGeometry::CheckKind(*this, 0);
  return AnnotationLooks::GetDrawnStream(*this, N).IsEmpty() &&
         HasOwnExtPDFRes("Text", DrawnNoteIcon(GetIcon()), appearance);
}

// Unlike CreateAppStm this registers nothing in the document: the caller gets operators that
// already place the icon in the coordinates of rect, and in clip the area they cover. Any failure
// to read the artwork gives false instead of an error.
bool StickyNote::BuildLook(ADP::Content::Operators& ops, RectAltUS& clip, Appearance appearance,
                           const RectAltUS& rect) const {
  AnnotationGeometry::CheckKind(*this, 0);
  RectAltUS box;
  ADP::Content::Operators artwork;
  try {
    ReadArtwork(DrawnNoteIcon(GetIcon()), appearance, m_core->GetDocument().GetFormat().Version, artwork, box);
  } catch (const KOB::Errors&) {
    // No artwork: nothing to draw.
    return false;
  }
  UpdateAppStm(artwork, GetColor());
  ops.splice(ops.end(), artwork);
  const double bw = box.x2 - box.x1, bh = box.y2 - box.y1;
  // Both sizes are divisors below. The negated test stops zero, negative and NaN sizes alike.
  if (!(bw > 0) || !(bh > 0))
    return false;
  // Writers often store a note as a point or a few points across; the
  // artwork stretched onto such a rectangle would shrink to a dot. Where
  // the rectangle is smaller than the icon on either side, the icon is
  // shown at its own size centred on it; larger rectangles are filled.
  RectAltUS area = rect;
  // With a 20 by 20 icon, a rectangle from 100 to 104 on both axes has its centre at 102, so the
  // area becomes 92 to 112 and the scale 1. One short side is enough: a rectangle of 100 by 10
  // also shows the icon at 20 by 20.
  if (rect.x2 - rect.x1 < bw || rect.y2 - rect.y1 < bh) {
    const double cx = (rect.x1 + rect.x2) / 2, cy = (rect.y1 + rect.y2) / 2;
    area = RectAltUS(cx - bw / 2, cy - bh / 2, cx + bw / 2, cy + bh / 2);
  }
  const double a = (area.x2 - area.x1) / bw, d = (area.y2 - area.y1) / bh;
  // Scales and then moves the box's lower left corner onto the area's. For a box from 5 to 25 and
  // an area from 100 to 140, a is 2 and the offset 100 - 5 * 2 = 90, so 5 maps to 100 and 25 to
  // 140. Standing first, the matrix applies to everything in ops.
  ops.push_front(new ADP::Content::Operator_cm(a, 0, 0, d, area.x1 - box.x1 * a, area.y1 - box.y1 * d));
  clip = area;
  return true;
}

// Differs from BuildLook in three ways: it takes the icon name as stored, without DrawnNoteIcon;
// it fits the artwork to the area even when that is small; and it lets errors through.
bool StickyNote::RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                               const KOB::RightAnglesDegs& rotation) const {
  AnnotationGeometry::CheckKind(*this, 0);
  // The artwork of the icon itself, stretched onto the area asked for; an
  // icon without artwork draws nothing.
  ADP::Content::Operators operators;
  RectAltUS box;
  try {
    ReadArtwork(GetIcon(), appearance, m_core->GetDocument().GetFormat().Version, operators, box);
  } catch (const KOB::Errors& errors) {
    // Only a missing artwork resource means that there is nothing to draw. Other errors, such as
    // those from parsing, go on to the caller.
    if (errors.IsLastError(KOB::externalResourceNotFound))
      return false;
    throw;
  }
  UpdateAppStm(operators, GetColor());
  const MatrixC2C fit = CreateFitMtx(box, area);
  operators.push_front(new ADP::Content::Operator_cm(fit.a, fit.b, fit.c, fit.d, fit.e, fit.f));
  renderer.Render(m_core, area, rotation, Rendering::Renderer::NoAdjustment, operators,
                  ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>(), Rendering::AppearanceRenderOptions(), nullptr,
                  nullptr);
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
