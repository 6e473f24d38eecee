#pragma once
// What a form command asks of the views after it changed the document: redraw
// one field (its widgets on every view that shows them), or redraw every field
// after a form reset. Empty functions do nothing.
#include "app/AcroForms/AcroFormField.h"

#include <functional>

namespace Brevanteclor {
namespace Vyk {

struct FormViewUpdater {
  std::function<void(const AcroFormPtr& field)> updateField;
  std::function<void()> refreshAll;

  void Update(const AcroFormPtr& field) const {
    if (updateField && field)
      updateField(field);
  }
  void RefreshAll() const {
    if (refreshAll)
      refreshAll();
  }
};

} // namespace Vyk
} // namespace Brevanteclor
