#pragma once
// The renderer's observer that paints everything but shown text: a form
// field's look drawn without the value that is written as text beside it.
#include "pdf/adp/content/Operator.h"
#include "pdf/dal/rendering/Renderer.h"

namespace Brevanteclor {
namespace WRT {
namespace PDF {

class TextLeftOut : public MUZ::DAL::Rendering::Renderer::Monitor {
public:
  bool ProcessingOperator(const MUZ::ADP::Content::Operator& op, bool) override {
    return op.GetType() != MUZ::ADP::Content::OP_TJ;
  }
  void EnteringXObjectForm(const std::string&) override {}
  void ExitingXObjectForm(const std::string&) override {}
};

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
