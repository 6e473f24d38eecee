#pragma once
// What the text-markup kinds share when their colour or opacity changes: the
// rewrite of one appearance stream in place, and the walk over the appearance
// dictionary that rewrites what it can, rebuilds the normal look and drops the
// rest.
#include "pdf/dal/annotations/Annotation.h"

#include <functional>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {
class Operators;
}
} // namespace ADP
namespace DAL {
namespace MarkupAppearanceUpdates {

// Replaces every stroking (stroke) or fill colour operator of the form, and of
// the forms it draws, by the colour; true when anything was replaced. Each
// form is walked as UpdateForms walks it.
bool UpdateColour(Core& core, FormPtrADP form, const Annotation::ColorRGB& color, bool stroke);
// Reads the form, runs the same on the forms its "Do" operators draw, then
// rewrite on its own operators; writes them back when rewrite or a nested form
// answered true, which is the answer. Each form is entered once per walk: a
// form drawn again (by the same or another form) gives the answer of its first
// walk, and one still on the path (a cycle) is not entered and answers
// nothing. "MUZ::ERR_WRONG_PARAM" for an empty form.
bool UpdateForms(Core& core, FormPtrADP form, const std::function<bool(ADP::Content::Operators&)>& rewrite);
// Makes the form carry the opacity through its graphics states, adding "GS0"
// where none carries one. Opacity 1 on a form without graphics states:
// "MUZ::ERR_INCONSISTENCY" when refuseFull, else true (it shows full opacity).
bool UpdateOpacity(Core& core, FormPtrADP form, double opacity, bool refuseFull, const std::string& blend);
// Walks N, then D and R (R and D when rolloverFirst): update answers whether a
// form was rewritten, build makes a fresh normal form. modifyAnnotation marks
// the annotation dictionary.
void Refresh(AnnotationPtrADP annotation, const std::function<void()>& modifyAnnotation,
             const std::function<bool(const FormPtrADP&)>& update, const std::function<FormPtrADP()>& build,
             bool rolloverFirst);
// The same walk for a new look: N gets a fresh normal form ("On" of a state
// dictionary, which loses "Off"), D and R lose their "On" and "Off" states or
// their stream (R first when rolloverFirst).
void ReplaceLooks(AnnotationPtrADP annotation, const std::function<void()>& modifyAnnotation,
                  const std::function<FormPtrADP()>& build, bool rolloverFirst);
// Icon artwork recoloured: every fill colour operator becomes the colour and
// each closed outline ("h" then "S" or "s") a filled one ("B*", "b*"); without
// a colour every fill becomes its outline. True when a painting operator
// changed; "MUZ::ERR_INCONSISTENCY" for an empty entry or other than 0, 1 or
// 3 components.
bool RecolourArtwork(ADP::Content::Operators& operators, const Annotation::ColorRGB& color);
// A new registered form over the annotation's Rect with BBox [0 0 w h];
// "KOB::wrongParam" for a Rect of negative width or height.
FormPtrADP NewForm(Core& core, const double rect[4]);
// Writes the operators as the form's content at the document's version.
void WriteContent(Core& core, const FormPtrADP& form, ADP::Content::Operators& operators);
// The fill ("g"/"rg") or stroking ("G"/"RG") colour operator appended;
// "MUZ::ERR_INCONSISTENCY" with the count for other than 1 or 3 components.
void AppendColour(ADP::Content::Operators& operators, const Annotation::ColorRGB& color, bool stroke);
// A new registered stroked form over rect: "w" lineWidth (when not 1), "d"
// (when dashed), the stroking colour, "w" borderWidth, the marks, "S".
FormPtrADP NewStrokedForm(Core& core, const double rect[4], double lineWidth, const LineDashPattern& dash,
                          const Annotation::ColorRGB& color, double borderWidth, ADP::Content::Operators& marks);
// The checks a stroked mark's builder makes of its arguments, in order.
void CheckStrokeArguments(const std::vector<KOB::Point<UserSpace>>& quadPoints, double lineWidth,
                          const LineDashPattern& dash, const Annotation::ColorRGB& color, double opacity);

} // namespace MarkupAppearanceUpdates
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
