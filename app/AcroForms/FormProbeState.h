#pragma once
// What the test probe reports of a view's form field items: the current one
// ("field": page, name and kind, or null) and every item made so far with
// what it shows ("widgets": page, name, kind, value, in page and field
// order; a list adds its rows' rectangles in page points). Read from the items alone, so a snapshot takes no document lock.
class QJsonObject;

namespace Brevanteclor {
namespace Vyk {

class MainViewFormFieldsController;

class FormProbeState {
public:
  // Adds "field" and "widgets" to state (null and an empty array without a
  // controller).
  static void Describe(const MainViewFormFieldsController* controller, QJsonObject& state);
};

} // namespace Vyk
} // namespace Brevanteclor
