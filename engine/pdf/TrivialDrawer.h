#pragma once
// The trivial drawer of a PDF page: the parsed content walked with a small
// graphics state (matrix, clip, colours, text state, line width), text runs
// and stroked outlines handed to the sink.
#include "engine/input/TrivialDrawer.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/helpers/BasicFont.h"

#include <agg_path_storage.h>
#include <agg_trans_affine.h>
#include <clipper.hpp>

#include <memory>
#include <set>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {
class Operator;
class Operator_TJ;
} // namespace Content
} // namespace ADP
} // namespace MUZ
namespace WRT {

class ProgressReporter;

namespace PDF {

class Document;
class Page;

// One level of the trivial drawer's graphics state (q copies it whole).
struct TrivialGraphicsState {
  MUZ::DAL::Core::Ptr core;
  agg::trans_affine ctm;
  // Closed polygons in original space.
  agg::path_storage clipPath;
  int clipRule = 0;
  MUZ::ADP::ColorSpacePtr strokeColorSpace;
  MUZ::ADP::ColorSpacePtr fillColorSpace;
  ARGB strokeColor = 0xFF000000u;
  ARGB fillColor = 0xFF000000u;
  double charSpacing = 0;
  double wordSpacing = 0;
  double horizontalScaling = 1;
  double leading = 0;
  MUZ::DAL::Helpers::BasicFont::ConstPtr font;
  double fontSize = 0;
  double rise = 0;
  double lineWidth = 1;
  double strokeAlpha = 1;
  double fillAlpha = 1;
};

class TrivialDrawer : public WRT::TrivialDrawer {
public:
  typedef MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Dictionary_Resource> ResourcesADP;
  static constexpr double kClipScale = 100.0;
  // Forms nested deeper than this are not entered; nor any form once this
  // many were walked or this many operators dispatched.
  static constexpr size_t kMaxFormDepth = 32;
  static constexpr uint64_t kMaxFormRuns = 100000;
  static constexpr uint64_t kMaxOperators = 20000000;

  TrivialDrawer(Document* document, std::shared_ptr<Page> page, bool textEnabled, bool vgEnabled, Sink* sink);
  ~TrivialDrawer() override;

  void Draw(ProgressMonitor* monitor) override;

  // The ExtGState of that name: null for an empty name or no resources;
  // "WRT::unknown" for a name not there.
  MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Dictionary_GraphicsStateParameter>
  GetObjectNamedExtGState(const std::string& name) const;

private:
  void Walk(ProgressMonitor* monitor);
  void DrawOperator(const MUZ::ADP::Content::Operator& op);
  // The colours the operator paints with; 0x00FFFFFF for one it does not.
  void PaintPath(ARGB strokeColor, ARGB fillColor);
  void ShowText(const MUZ::ADP::Content::Operator_TJ& op);
  void DrawForm(const std::string& name);
  void SetColorSpace(const std::string& name, bool stroke);
  void SetColor(const std::vector<double>& components, bool stroke);
  void ClosePath();
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  void Gs(const std::string& name);
  // The font program a Tf operand names; none for a name not in the
  // resources or a font that cannot be loaded.
  MUZ::DAL::Helpers::BasicFont::ConstPtr GetFontByName(const std::string& name);
  MUZ::DAL::Helpers::BasicFont::ConstPtr LoadFont(const MUZ::ADP::Dictionary_FontPtr& font);
  // The colour space a CS or cs operand names: the device spaces by their
  // names and short names, others from the resources, DeviceGray for a name
  // not there; none for the empty name or without resources.
  MUZ::ADP::ColorSpacePtr ColorSpaceByName(const std::string& name) const;
  // The form XObject a Do operand names in the resources; none for an
  // image, a PostScript XObject or a missing name.
  MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Stream_XObject_Form> GetFormByName(const std::string& name) const;
  // The path in original space as Clipper polygons (sub-paths of three points or more).
  ClipperLib::Paths PathPolygons() const;
  // The state's clip as Clipper polygons, times kClipScale.
  static ClipperLib::Paths ClipPolygons(TrivialGraphicsState& gs);

  MUZ::DAL::Core::Ptr core;
  std::unique_ptr<ProgressReporter> progress;
  uint64_t operatorCounter = 0;
  uint64_t allOperators = 0;
  uint64_t formRuns = 0;
  ResourcesADP resources;
  std::vector<ResourcesADP> resourceStack;
  std::vector<std::shared_ptr<TrivialGraphicsState>> stateStack;
  size_t stateStackFloor = 0;
  std::shared_ptr<TrivialGraphicsState> state;
  agg::path_storage path;
  int32_t clipNonZero = 1;
  bool clipPending = false;
  agg::trans_affine textMatrix;
  agg::trans_affine textLineMatrix;
  Document* pdfDocument;
  std::shared_ptr<Page> pdfPage;
  std::set<const void*> formsInProgress;
};

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
