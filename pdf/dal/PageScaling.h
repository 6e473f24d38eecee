#pragma once
// Scaling an annotation (with its replies and pop-up) or a form field's
// widget about the origin of user space, as Page::Scale does for a page.
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Annotation;
class FormField;

// Scales the rectangle, then the replies (on the same page) and the pop-up
// of a markup annotation, each once. "MUZ::ERR_WRONG_PARAM" for an empty
// pointer or a factor not above 0 (datum: the factor).
void ScaleAnnot(const std::shared_ptr<Annotation>& annotation, double factor);
// Scales the widget's rectangle. Errors as ScaleAnnot.
void ScaleFormFields(const std::shared_ptr<FormField>& field, double factor);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
