#pragma once
// The observer that lets the renderer paint one text operator of a list and
// nothing before it: earlier text operators still move the pen (the renderer
// applies their effect) but paint nothing; from the watched operator on,
// text paints; other operators never paint (the list that draws a token
// alone holds only the state it needs).
#include "pdf/dal/rendering/Renderer.h"

#include <boost/noncopyable.hpp>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class RenderingMonitor : private boost::noncopyable, public Rendering::Renderer::Monitor {
public:
  // "MUZ::ERR_WRONG_PARAM" for no operator, and (data: the type code) for
  // one that does not show text.
  RenderingMonitor(const ADP::Content::Operator* watched);

  bool ProcessingOperator(const ADP::Content::Operator& op, bool) override;
  void EnteringXObjectForm(const std::string&) override {}
  void ExitingXObjectForm(const std::string&) override {}

private:
  const ADP::Content::Operator* op;
  bool reached = false;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
