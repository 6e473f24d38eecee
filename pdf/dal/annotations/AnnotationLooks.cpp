/*
 * Chooses what an annotation shows: a stored appearance stream where a usable one exists,
 * otherwise operators made from the annotation's keys. GetDrawnStream finds the stream, Build
 * finds the kind by cast and lets it fill a Look, and GetDrawnRect asks for the stream first and
 * builds only when there is none. Nothing is remembered between calls; the picture travels in the
 * caller's Look. Build and GetDrawnRect share one convention: a clip reaching 1e6 to each side
 * says nothing about the area covered, so the area must come from elsewhere.
 */
#include "pdf/dal/annotations/AnnotationLooks.h"

#include "common/ErrorNames.h"
#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/dal/CreateFitMtx.h"
#include "pdf/dal/annotations/Caret.h"
#include "pdf/dal/annotations/Circle.h"
#include "pdf/dal/annotations/FileAttachment.h"
#include "pdf/dal/annotations/FreeText.h"
#include "pdf/dal/annotations/Highlight.h"
#include "pdf/dal/annotations/Ink.h"
#include "pdf/dal/annotations/Line.h"
#include "pdf/dal/annotations/PolyLine.h"
#include "pdf/dal/annotations/Polygon.h"
#include "pdf/dal/annotations/Square.h"
#include "pdf/dal/annotations/Squiggly.h"
#include "pdf/dal/annotations/Stamp.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "pdf/dal/annotations/StrikeOut.h"
#include "pdf/dal/annotations/TextMarkupAnnotation.h"
#include "pdf/dal/annotations/Underline.h"
#include "pdf/io/ConstStringBuffer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace {

// Null when the annotation is of another kind. The cast also matches classes derived from Kind, so
// where one tested kind derives from another, the derived one has to be tested first.
template <class Kind> const Kind* As(const Annotation& annotation) { return dynamic_cast<const Kind*>(&annotation); }

// The caret's paragraph artwork stretched onto rect, where a stream made
// from it is drawn; nothing without the symbol or without the artwork.
bool CaretLook(const Caret& caret, Annotation::Appearance appearance, const RectAltUS& rect,
               AnnotationLooks::Look& look) {
  if (!caret.GetHasParagraphSymbol())
    return false;
  RectAltUS box;
  try {
    Annotation::GetExtPDFResContent(ADP::Dictionary_Annotation::Subtype::Caret, "P", appearance, look.operators, box);
  } catch (const KOB::Errors& errors) {
    // Absent artwork means the caret draws nothing; every other error passes on unchanged to the
    // caller.
    if (errors.IsLastError(KOB::externalResourceNotFound))
      return false;
    throw;
  }
  const MatrixC2C fit = CreateFitMtx(box, rect);
  // The matrix goes in front because a cm operator affects only what follows it; appended, it
  // would leave the artwork at its own size and place.
  look.operators.push_front(new ADP::Content::Operator_cm(fit.a, fit.b, fit.c, fit.d, fit.e, fit.f));
  look.clip = RectAltUS(-1e6, -1e6, 1e6, 1e6);
  return true;
}

} // namespace

// The return value and look.built agree. After false, go by that and not by whether operators is
// empty.
bool AnnotationLooks::Build(const Annotation& annotation, Annotation::Appearance appearance, const RectAltUS& rect,
                            Look& look) {
  if (annotation.GetDictionary().IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  // Everything is reset first, so a reused Look carries nothing over from an earlier picture, and
  // built stays false if a kind throws halfway.
  look.built = false;
  look.spent = false;
  look.operators.clear();
  look.clip = RectAltUS();
  look.resources = ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>();
  // Kinds that describe their picture as content text (ink) are read into
  // operators here. They draw where their points are, as the
  // other viewers do, even where a damaged Rect says otherwise: the clip
  // only keeps coordinates within what the renderer takes.
  std::string content;
  // Two flags, because an ink annotation that gives no content must end here with false instead of
  // going on to the casts below.
  bool described = false, got = false;
  if (const auto* kind = As<Ink>(annotation))
    described = true, got = kind->LookContent(content, look.resources);
  if (described) {
    // Ink has a picture for N only. LookContent has already run by now, even for R and D, so the
    // resources it may have set are dropped again.
    if (appearance != Annotation::N || !got || content.empty()) {
      look.resources = ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>();
      return false;
    }
    ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(content),
                                annotation.GetCore()->GetDocument().GetFormat().Version, false, look.operators);
    look.clip = RectAltUS(-1e6, -1e6, 1e6, 1e6);
    return look.built = true;
  }
  ADP::Content::Operators& ops = look.operators;
  RectAltUS& clip = look.clip;
  // The text markups the way their own pictures are, where their points are
  // as the kinds described above.
  if (const auto* kind = As<Underline>(annotation)) {
    if (appearance != Annotation::N || !kind->BuildLook(ops))
      return false;
    clip = RectAltUS(-1e6, -1e6, 1e6, 1e6);
    return look.built = true;
  }
  if (const auto* kind = As<Highlight>(annotation)) {
    if (appearance != Annotation::N || !kind->BuildPageLook(ops, look.resources)) {
      // BuildPageLook may have filled part of both before it gave up, so both are emptied.
      ops.clear();
      look.resources = ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>();
      return false;
    }
    clip = RectAltUS(-1e6, -1e6, 1e6, 1e6);
    return look.built = true;
  }
  // These kinds receive rect and appearance and set the clip themselves. A kind that matches no
  // branch leaves built false and so draws nothing.
  if (const auto* kind = As<Circle>(annotation))
    look.built = kind->BuildLook(ops, clip, appearance, rect);
  else if (const auto* kind = As<Square>(annotation))
    look.built = kind->BuildLook(ops, clip, appearance, rect);
  else if (const auto* kind = As<Squiggly>(annotation))
    look.built = kind->BuildLook(ops, clip, appearance, rect);
  else if (const auto* kind = As<StrikeOut>(annotation))
    look.built = kind->BuildLook(ops, clip, appearance, rect);
  else if (const auto* kind = As<Polygon>(annotation))
    look.built = kind->BuildLook(ops, clip, appearance, rect);
  else if (const auto* kind = As<PolyLine>(annotation))
    look.built = kind->BuildLook(ops, clip, appearance, rect);
  else if (const auto* kind = As<Line>(annotation))
    look.built = kind->BuildLook(ops, clip, appearance, rect);
  else if (const auto* kind = As<Stamp>(annotation))
    look.built = kind->BuildLook(ops, clip, appearance, rect);
  else if (const auto* kind = As<FileAttachment>(annotation))
    look.built = kind->BuildLook(ops, clip, appearance, rect);
  else if (const auto* kind = As<StickyNote>(annotation))
    look.built = kind->BuildLook(ops, clip, appearance, rect);
  else if (const auto* kind = As<Caret>(annotation))
    look.built = CaretLook(*kind, appearance, rect, look);
  else if (const auto* kind = As<FreeText>(annotation)) {
    look.built = kind->BuildLook(ops, clip, appearance, rect);
    // Free text is the one kind in this chain that hands over resources; for the others they stay
    // empty.
    if (look.built)
      look.resources = kind->LookResources();
  }
  return look.built;
}

namespace AnnotationLooksDetail {

// The state form of an appearance entry under the state name, or the single
// form; empty (with found false) when the entry gives none.
FormPtrADP Pick(const ADP::Dictionary_Appearance::FormPtr& form, const ADP::Dictionary_Appearance::StatesPtr& states,
                const std::string& state, bool& present) {
  // Tells whether the entry exists at all, so it can be true while the result is empty, as with
  // states that lack the wanted name.
  present = !form.IsEmpty() || !states.IsEmpty();
  // A single form wins whatever the state is; the state name matters only for a dictionary of
  // states.
  if (!form.IsEmpty())
    return form;
  if (states.IsEmpty() || state.empty())
    return FormPtrADP();
  const auto it = states->items.find(state);
  return it == states->items.end() ? FormPtrADP() : FormPtrADP(it->second);
}

bool UsableForm(const FormPtrADP& form) {
  if (form.IsEmpty())
    return false;
  const double* b = form->BBox;
  // One sum checks all four numbers, since a NaN or an infinity in any of them makes it
  // non-finite. Only equal sides are refused: 0 0 100 0 is flat and fails, while the reversed 100
  // 50 0 0 passes.
  return std::isfinite(b[0] + b[1] + b[2] + b[3]) && b[2] != b[0] && b[3] != b[1];
}

} // namespace AnnotationLooksDetail

FormPtrADP AnnotationLooks::GetDrawnStream(const Annotation& annotation, Annotation::Appearance appearance) {
  using namespace AnnotationLooksDetail;
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Annotation>& dictionary = annotation.GetDictionary();
  if (dictionary.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  const ADP::Dictionary_Annotation& a = *dictionary;
  if (a.AP.IsEmpty())
    return FormPtrADP();
  const std::string state = a.AS.IsEmpty() ? std::string() : a.AS->text;
  const ADP::Dictionary_Appearance& ap = *a.AP;
  bool present = false;
  // Without a usable normal appearance there is none of any kind.
  FormPtrADP result = Pick(ap.N_Form, ap.N_Dictionary, state, present);
  if (!UsableForm(result))
    return FormPtrADP();
  // Stays empty for N, so the normal form is kept. The same happens when R or D has no usable
  // form: with state On and an R that holds only Off, the result is the N form.
  FormPtrADP other;
  if (appearance == Annotation::R)
    other = Pick(ap.R_Form, ap.R_Dictionary, state, present);
  else if (appearance == Annotation::D)
    other = Pick(ap.D_Form, ap.D_Dictionary, state, present);
  if (UsableForm(other))
    result = other;
  return result;
}

bool AnnotationLooks::HasOwnLook(const Annotation& annotation, Annotation::Appearance appearance) {
  if (annotation.GetDictionary().IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  if (appearance != Annotation::R && appearance != Annotation::D)
    return true;
  // The normal stream decides which way to look: without it GetDrawnStream gives none for R and D
  // either, and only artwork can differ.
  const FormPtrADP normal = GetDrawnStream(annotation, Annotation::N);
  if (!normal.IsEmpty()) {
    const FormPtrADP own = GetDrawnStream(annotation, appearance);
    // GetDrawnStream falls back to the normal form, so an equal result means this appearance has
    // no look of its own.
    return !own.IsEmpty() && !(own == normal);
  }
  if (const auto* note = As<StickyNote>(annotation))
    return note->HasOwnArtworkLook(appearance);
  return false;
}

// Throws the built picture away; a caller that also draws should use the other overload and avoid
// building twice.
RectAltUS AnnotationLooks::GetDrawnRect(const Annotation& annotation, Annotation::Appearance appearance) {
  std::shared_ptr<Look> look;
  return GetDrawnRect(annotation, appearance, look);
}

RectAltUS AnnotationLooks::GetDrawnRect(const Annotation& annotation, Annotation::Appearance appearance,
                                        std::shared_ptr<Look>& look) {
  look.reset();
  // The qualified call takes the base's rectangle even if a kind has its own GetRect.
  const RectAltUS rect = annotation.Annotation::GetRect();
  if (!GetDrawnStream(annotation, appearance).IsEmpty())
    return rect;
  // From here look is non-null even when the kind draws nothing, so callers must test look->built
  // and not just the pointer.
  look = std::make_shared<Look>();
  Build(annotation, appearance, rect, *look);
  if (!look->built)
    return rect;
  const RectAltUS clip = look->clip;
  // Written as negated comparisons so that a NaN side also falls back to rect, like an empty or
  // infinite clip.
  if (!(clip.x2 > clip.x1) || !(clip.y2 > clip.y1) || !std::isfinite(clip.x2 - clip.x1) ||
      !std::isfinite(clip.y2 - clip.y1))
    return rect;
  // A real clip is the area itself. The wide one from Build measures 2e6 across and goes on to the
  // points below.
  if (clip.x2 - clip.x1 < 1e6)
    return clip;
  // Pictures drawn where their points are: the points' box, grown by what
  // the drawing adds around them (a highlight's rounded ends, a stroke's
  // half width).
  typedef KOB::Point<UserSpace> Pt;
  std::vector<Pt> points;
  double grow = 0;
  if (const auto* markup = As<TextMarkupAnnotation>(annotation)) {
    points = markup->GetQuadPoints();
    // Testing i + 3 skips an incomplete last group and cannot wrap below zero for short lists. The
    // growth is a quarter of the longest distance from first to fourth point: (10,20) to (10,32)
    // is 12, giving 3.
    for (size_t i = 0; i + 3 < points.size(); i += 4)
      grow = std::max(grow, std::hypot(points[i + 3].x - points[i].x, points[i + 3].y - points[i].y) / 4);
  } else if (const auto* ink = As<Ink>(annotation)) {
    for (const auto& stroke : ink->GetLines())
      points.insert(points.end(), stroke.begin(), stroke.end());
    // Half the width, counted as at least 1, plus one unit: width 3 gives 2.5, width 0 gives 1.5.
    grow = std::max(1.0, annotation.GetBorderLineWidth()) / 2 + 1;
  }
  // Starts inverted so that the first finite point sets all four sides. If none comes, the box
  // stays inverted and the test below returns rect, which is also how a caret, having no points
  // here, gets the rectangle its artwork was fitted to.
  double x1 = INFINITY, y1 = INFINITY, x2 = -INFINITY, y2 = -INFINITY;
  for (const Pt& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
      continue;
    x1 = std::min(x1, p.x), y1 = std::min(y1, p.y);
    x2 = std::max(x2, p.x), y2 = std::max(y2, p.y);
  }
  if (!(x2 >= x1) || !(y2 >= y1) || !std::isfinite(grow))
    return rect;
  // Points spanning (10,20) to (110,32) with a growth of 3 give (7,17,113,35). A single point
  // still gives an area, since equal sides pass the test above.
  return RectAltUS(x1 - grow, y1 - grow, x2 + grow, y2 + grow);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
