#pragma once
// The drawing device of one PDF page. A tokenising drawing walks the page's
// parsed operators through its own dispatcher (form XObjects too) and feeds
// the tokenizer: text becomes character records, images bitmap tokens,
// painted paths the page's vector facts. The background drawing hands the
// page to the renderer with the drawer as its observer, and the same handlers
// decide which operators reach the picture.
#include "engine/input/Draw.h"
#include "engine/pdf/GraphicsState.h"
#include "engine/pdf/MCStack.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/rendering/Renderer.h"

#include <agg_path_storage.h>

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {
class Operator;
class Operator_BI_ID_EI;
class Operator_Do;
class Operator_TJ;
} // namespace Content
class Stream_XObject_Image;
} // namespace ADP
} // namespace MUZ
namespace WRT {

class Image;
class ProgressReporter;

namespace PDF {

class Document;
class Font;
class Image;
class Page;

class Draw : public WRT::Draw, public MUZ::DAL::Rendering::Renderer::Monitor {
public:
  typedef MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Dictionary_Resource> ResourcesADP;

  // Forms nested deeper than this are not entered; nor is any form once a
  // drawing has walked this many forms or operators (forms that draw other
  // forms many times each would multiply without end).
  static constexpr size_t kMaxFormDepth = 32;
  static constexpr uint64_t kMaxFormRuns = 100000;
  static constexpr int kMaxOperators = 20000000;
  // Pixels of a background picture at most (a side beyond 2^16 is refused too).
  static constexpr uint64_t kMaxBackgroundPixels = 1ull << 28;

  Draw(Document* document, std::shared_ptr<Page> page);
  ~Draw() override;

  // The dispatcher of the tokenising drawings.
  void Dispatch(const MUZ::ADP::Content::Operator& op);
  // The renderer's observer: the same dispatch; whether to paint the operator.
  bool OnOperator(const MUZ::ADP::Content::Operator& op);
  bool ProcessingOperator(const MUZ::ADP::Content::Operator& op, bool) override { return OnOperator(op); }
  void EnteringXObjectForm(const std::string& name) override;
  void ExitingXObjectForm(const std::string& name) override;

  // A stroke's points before its shape records: those of an operator whose
  // rule became text decoration at a known x (a) or y (b) are dropped within
  // 2 of it, the next point kept starting a new sub-path; points closer than
  // 0.2 to the last one kept are left out. alongside, when given, holds the
  // same points in another space and is compacted with them.
  static void DropPointsAtUsedLines(std::vector<PointD>& points, std::vector<PathPointType>& types,
                                    const Tokenizer& tokenizer, int operatorNumber,
                                    std::vector<PointD>* alongside = nullptr);

  // The operator number of the running drawing (the z-order of its records).
  int GetOperatorNumber() const { return operatorNumber; }

protected:
  std::shared_ptr<ImageConverter> DrawThePage(PageTokenizationType type, const Options& options,
                                              std::shared_ptr<FontTrackers> fontTrackers, const DrawParams& params,
                                              const Draw2ndPassParams& secondPass, ProgressMonitor* monitor) override;

private:
  // One operator; the answer for the renderer.
  bool Handle(const MUZ::ADP::Content::Operator& op);
  void ResetWalk();
  void CollectLinks();
  std::shared_ptr<ImageConverter> RenderBackground(ProgressMonitor* monitor);
  void AddFormFields(int32_t formFieldMode);
  // The text of a widget's appearance as the page's text: the appearance
  // mapped onto the widget's rectangle r (user space), only its text and
  // state operators walked.
  void AddFieldText(const MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Stream_XObject_Form>& appearance, const double* r);
  bool AutoRotate();

  // State (GraphicsState handlers).
  void DrawOperator_q();
  void DrawOperator_Q();
  void DrawOperator_cm(const double* m);
  void DrawOperator_gs(const std::string& name);
  // The colour space of a name: a device family name or the resources'
  // entry, DeviceGray for names not found; empty for the empty name or
  // without resources (its colours then read as gray).
  MUZ::ADP::ColorSpacePtr GetObjectNamedColorSpace(const std::string& name) const;
  void SetColorSpace(const std::string& name, bool stroke);
  void SetColor(const std::vector<double>& components, bool stroke);
  // G, g, RG, rg, K, k: a new device space of the family and the colour of the components in it.
  void SetDeviceColor(MUZ::ADP::ColorSpace::Type type, const std::vector<double>& components, bool stroke);

  // Paths.
  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  // The current point in user space: the last vertex, or after a closing
  // command the sub-path's start; false for an empty path.
  bool CurrentPoint(double& x, double& y) const;
  // The current path mapped by the current matrix onto the page.
  void DrawingSpacePath(agg::path_storage& out) const;
  void Rectangle(double x, double y, double w, double h);
  bool Paint(bool close, bool fill, bool stroke, bool nonZero);
  // The painting operators, all through Paint; true when the renderer paints.
  bool DrawOperator_S() { return Paint(false, false, true, true); }
  bool DrawOperator_s() { return Paint(true, false, true, true); }
  bool DrawOperator_f() { return Paint(false, true, false, true); }
  bool DrawOperator_f_star() { return Paint(false, true, false, false); }
  bool DrawOperator_B() { return Paint(false, true, true, true); }
  bool DrawOperator_B_star() { return Paint(false, true, true, false); }
  bool DrawOperator_b() { return Paint(true, true, true, true); }
  bool DrawOperator_b_star() { return Paint(true, true, true, false); }
  void DrawOperator_n() { Paint(false, false, false, true); }
  // A pending clip, non-zero or even-odd, made when the path is painted.
  void DrawOperator_W() { PendClip(1); }
  void DrawOperator_W_star() { PendClip(0); }
  void PendClip(int nonZero) {
    clipPending = true;
    clipNonZero = nonZero;
  }
  // The stroke width in page units.
  double PageLineWidth() const;
  // The current path as typed points: as built, or (clipped) the fill's area
  // inside the clip, one closed polygon after the other.
  void CollectPathPoints(bool clipped, std::vector<PointD>& points, std::vector<PathPointType>& types);
  // The current path's points as it holds them, in user space, typed alike.
  void CollectUserPathPoints(std::vector<PointD>& points, std::vector<PathPointType>& types) const;
  // One paint's typed points, each form collected on its first ask: the path
  // and the clip stay as they are while it is painted, and clipping a fill
  // is the dearest step of the text road.
  struct PathPoints {
    std::vector<PointD> points;
    std::vector<PathPointType> types;
    bool made = false;
  };
  struct PaintedPath {
    PathPoints asBuilt, clipped;
  };
  // The painting under way: its point forms, emptied for each painting, and
  // whether the page's facts are taken from it (false: the answer only).
  PaintedPath painted;
  bool paintedFacts = false;
  const PathPoints& PaintedPoints(bool clipped);
  // Whether the renderer paints the fill or the stroke: vector content asked
  // for, not written as shapes, not a line that became text decoration.
  bool FillAnswer();
  bool StrokeAnswer();
  // The painting of a fill, a stroke or both: the page's facts from the path
  // (when paintedFacts) and whether the renderer paints it.
  bool FillPath();
  bool StrokePath();
  bool FillAndStrokePath();
  bool AnalyseFill();
  bool AnalyseStroke();
  // The current path is a side of a line that became an underline.
  bool IsBorderOfUsedLine();
  // The painted path through AddPath in the colour given: its opaque record,
  // its part of the extent, or (neither asked) its shape records.
  void SendPathToAddPath(uint32_t color, bool fill, bool opaqueFillOnly, bool countPoints,
                         bool extentPass);
  // The fill became an underline or strike-out, or is a side of one.
  bool IsFillUsedAsText();
  // The stroke became an underline or strike-out, or is a side of one.
  bool IsStrokeUsedAsText();
  // A vector-picture token of the path's area inside the clip; none when
  // nothing of it shows.
  void AddPathAsVGPicture(int32_t strokeColor, int32_t fillColor);
  // Ruling lines and filled rectangles of the painted path.
  void SendPathToAddVGHL(ColorRef color, bool isFill);
  void SendPathToAddVGVL(ColorRef color, bool isFill);
  const PathPoints* GraphicLinePoints(bool isFill);
  // The clip box's corners (drawing space): (min x, max y), (max x, max y),
  // (max x, min y), (min x, min y).
  void GetClipCorners(PointD corners[4]) const;
  void ApplyPendingClip();
  void EndPath();
  // A stroked path handed to AddPath for its shape records: points at a used
  // rule dropped, each segment's width measured.
  void SendStrokeToShapes(uint32_t color);
  // The width in drawing space of a stroke along the user-space segment
  // (x0, y0)-(x1, y1) that m maps onto a-b; -1 for a segment without length.
  double GetSegmentLineWidth(const agg::trans_affine& m, double x0, double y0, double x1, double y1, const PointD& a,
                             const PointD& b) const;
  // A fill's area inside the clip, as typed points, handed to AddPath for
  // its shape records.
  void SendFillToShapes(uint32_t color);
  // Prepared points to AddPath with their box (pushed out by 3 + line width)
  // and the clip.
  void HandToAddPath(const std::vector<PointD>& points, const std::vector<PathPointType>& types,
                     const boost::scoped_array<double>& segmentWidths, uint32_t color, bool fill,
                     bool opaqueFillOnly, bool countPoints, bool extentPass,
                     const std::vector<PointD>* boxPoints = nullptr);

  // Text.
  std::shared_ptr<Font> GetFont(const std::string& name);
  void DrawOperator_Tf(const std::string& name, double size);
  void DrawOperator_Td(double tx, double ty);
  bool DrawOperator_TJ(const MUZ::ADP::Content::Operator_TJ& op);
  // Whether a glyph box (centre, sizes in drawing space) shows through the clip.
  bool IsVisibleInClip(double cx, double cy, double w, double h) const;

  // Images and forms.
  bool DrawOperator_Do(const MUZ::ADP::Content::Operator_Do& op);
  bool DrawOperator_BI_ID_EI(const MUZ::ADP::Content::Operator_BI_ID_EI& op);
  bool DrawImage(std::shared_ptr<WRT::Image> image);
  // The clip's outline over an image box (page units) as line records, when
  // the clip is not the plain rectangle the crop applied; the outline's id or -1.
  int RecordClipOutline(double x, double y, double width, double height);
  std::shared_ptr<Image> GetImageXObject(const std::string& name);

  MUZ::DAL::Core::Ptr core;
  Document* pdfDocument;
  std::shared_ptr<Page> pdfPage;
  std::unique_ptr<ProgressReporter> progress;
  int64_t progressPosition = 0;
  agg::path_storage path;
  int clipNonZero = 1;
  bool clipPending = false;
  int operatorNumber = 0;
  int lastImageOperator = -1;
  bool countPathPoints = false;
  bool countImages = false;
  ResourcesADP resources;
  std::vector<std::shared_ptr<MUZ::DAL::Content>> m_droppedContents;
  std::vector<ResourcesADP> resourceStack;
  std::vector<std::shared_ptr<GraphicsState>> stateStack;
  size_t stateStackFloor = 0;
  std::shared_ptr<GraphicsState> state;
  MCStack markedContent;
  agg::trans_affine textMatrix;
  agg::trans_affine textLineMatrix;
  // The clip the glyph test last looked at, whether it is one axis-parallel
  // rectangle, and that rectangle (Clipper units): the same clip serves every
  // glyph of a page.
  mutable std::shared_ptr<const ClipperLib::Paths> m_testedClip;
  mutable bool m_testedClipIsRect = false;
  mutable ClipperLib::cInt m_clipRect[4] = {0, 0, 0, 0};
  // Image XObjects met by this drawer, one per object whatever its names.
  std::vector<std::shared_ptr<Image>> images;
  // Fonts loaded by this drawer's Tf and gs, one per font dictionary.
  std::vector<std::shared_ptr<Font>> fonts;
  // Where each of fonts sits, by the identity of its dictionary.
  std::unordered_map<const void*, size_t> m_fontIndex;
  // Forms being walked (a form that invokes itself is not entered again).
  std::set<const void*> m_formsInProgress;
  // Paint-facing answers while the renderer draws the background.
  bool m_rendering = false;
  // The page has turned automatically in this drawing.
  bool m_turned = false;
  uint64_t m_formRuns = 0;
};

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
