#pragma once
// Appearance forms made from icon artwork, and their opacity: the helpers
// that stamps, file attachments and watermarks share.
#include "pdf/dal/annotations/Annotation.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

// A new form, not registered yet, whose BBox is the box.
FormPtrADP NewFormInBox(const RectAltUS& box);
// A new registered form: BBox box, Matrix matrix, the content, preceded by
// "/GS0 gs" with a graphics state of that opacity when it is not 1.
// "MUZ::ERR_WRONG_PARAM" (the opacity) outside 0..1; non-finite matrix or
// box numbers are "MUZ::ERR_WRONG_PARAM" too (nothing is registered).
FormPtrADP NewArtworkForm(Core& core, const std::string& content, const RectAltUS& box, const double matrix[6],
                          double opacity);
// Brings a form to an opacity: every graphics state of its resources that
// has CA and ca gets the value; a form without one gets "GS0" and a "gs" in
// front of its content (not at opacity 1: then it stays as it is).
void SetFormOpacity(Core& core, FormPtrADP form, double opacity);
// Every form of an appearance dictionary (N, R, D, streams and states), each once.
std::vector<FormPtrADP> AppearanceForms(const AnnotationPtrADP& annotation);
// a x b: a applied first.
void MultiplyMatrix(const double a[6], const double b[6], double out[6]);
// The counter-clockwise turn by degrees.
void RotationMatrix(double degrees, double out[6]);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
