#pragma once
// The drawing device of one page: drawing the page's content yields its
// tokens. The base owns the page, its tokenizer and the characters collected
// while a drawing runs; a concrete drawer walks the content (DrawThePage).
#include "common/Points.h"
#include "engine/Geometry.h"
#include "engine/ProgressMonitor.h"
#include "engine/input/DrawParams.h"
#include "engine/input/GlyphList.h"

#include <agg_conv_curve.h>
#include <agg_path_storage.h>
#include <boost/scoped_array.hpp>

#include <memory>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Document;
class FontTrackers;
class ImageConverter;
class Options;
class Page;
class Tokenizer;

// The engine's curve code: path storage and the converter that flattens its
// curves into line-to vertices.
namespace AGG = ::agg;

// A paint colour, 0xAARRGGBB.
typedef uint32_t Color;
// A colour as the line and shape records keep it: 0x00BBGGRR (the red and
// blue bytes of a WRT::Color exchanged, no alpha).
typedef int32_t ColorRef;

// Parameters of a drawing after the tokenising one.
struct Draw2ndPassParams {
  bool paintLargeImages = false;
  bool splitBackground = false;
  bool renderBackground = true;
};

// "The segments cross": within tolerance of both, not parallel; the crossing
// goes to result when one is given.
bool IntersectSegments(double* result, const double (&a)[4], const double (&b)[4], double tolerance);

class Draw {
public:
  enum PageTokenizationType : int { PlainTokens = 0, FullTokens = 1, BackgroundImage = 2 };

  // "WRT::wrongParam" for a null document.
  Draw(Document* document, std::shared_ptr<Page> page);
  virtual ~Draw();
  Draw(const Draw&) = delete;
  Draw& operator=(const Draw&) = delete;

  // Draws the page with the options; failures of the drawing pass through.
  static std::shared_ptr<Tokenizer> DrawAndTokenize(const std::shared_ptr<Draw>& draw, const Options& options,
                                                    std::shared_ptr<FontTrackers> fontTrackers,
                                                    const DrawParams& params, ProgressMonitor* monitor);
  // The same with a fresh font-tracker list of the page's own: for the
  // drawings whose fonts no conversion collects.
  static std::shared_ptr<Tokenizer> DrawAndTokenize(const std::shared_ptr<Draw>& draw, const Options& options,
                                                    const DrawParams& params, ProgressMonitor* monitor);
  std::shared_ptr<Tokenizer> DrawAndTokenize(const Options& options, std::shared_ptr<FontTrackers> fontTrackers,
                                             const DrawParams& params, ProgressMonitor* monitor);
  // Plain tokens with font trackers of its own.
  std::shared_ptr<Tokenizer> DrawAndTokenizePlain(const Options& options, const DrawParams& params,
                                                  ProgressMonitor* monitor);

  // Split drawing for a pipeline: with the finish put off, DrawAndTokenize
  // stops once the page is walked (the document lock given back) and the
  // tokenizer it answers is not complete; FinishTokenization then does the
  // work that needs no document, on any one thread at a time. Without a put
  // off finish FinishTokenization does nothing.
  // ReadyPendingGlyphs, the first part of the finish (the characters sorted
  // and the page's white gaps found), may be called before it, on another
  // thread than the finish but never at the same time.
  void SetFinishPutOff(bool putOff) { m_finishPutOff = putOff; }
  bool IsFinishPending() const { return m_finishPending; }
  void ReadyPendingGlyphs();
  void FinishTokenization();
  // The page's background picture (or, without renderBackground, one more
  // full drawing and no picture), cut by the margins in points.
  // "WRT::inconsistency" before the first drawing.
  std::shared_ptr<ImageConverter> Draw2ndPass(bool excludeImages, const Draw2ndPassParams& params, double left,
                                              double right, double top, double bottom, ProgressMonitor* monitor);

  // Hands the collected characters to the tokenizer and closes its token
  // list; "WRT::notInitialized" for an incomplete tokenizer without characters.
  void CompletePageTokenizationProcess(PageTokenizationType type);
  // Records a background area at the front of the tokenizer's list; merged
  // with the areas it touches when asked.
  void AddBackgroundArea(int x1, int y1, int x2, int y2, int zOrder, bool merge);

  // How a point of a painted path (page space, curves flattened) begins,
  // continues or closes its sub-path; a sub-path also ends at the last point.
  enum PathPointType : int { MoveTo = 0, LineTo = 1, ClosePoint = 2 };
  // Horizontal and vertical graphic lines (and filled rectangles) of a painted
  // path into the tokenizer's line lists; colour as 0x00BBGGRR, corners of the
  // clip box walking its outline. "WRT::wrongParam" for inconsistent lists.
  void AddVGHL(const std::vector<PointD>& points, const std::vector<PathPointType>& types, int count,
               const PointD* clipCorners, KOB::Points lineWidth, ColorRef color, int zOrder, bool isFill);
  void AddVGVL(const std::vector<PointD>& points, const std::vector<PathPointType>& types, int count,
               KOB::Points lineWidth, ColorRef color, int zOrder, bool isFill);
  // The curve-flattening vertex source of a clip path.
  typedef AGG::conv_curve<AGG::path_base<AGG::vertex_block_storage<double> > > ClipCurve;
  // What a painted path (page space) adds to the page: with opaqueFillOnly an
  // opaque fill record, with extentPass the vector extent, background areas,
  // point count and the complex-fill test, else its shape records. The box is
  // the path's, pushed out by 3 + line width; clip the clip path, rewound and
  // read here. "WRT::wrongParam" for inconsistent lists.
  void AddPath(const std::vector<KOB::Point<UnknownSpaceD> >& points, const std::vector<PathPointType>& types,
               const boost::scoped_array<double>& segmentWidths, int count, PointD& lastPoint, ClipCurve& clip,
               int maxX, int minY, int minX, int maxY, KOB::Points lineWidth, const Color& color, int zOrder,
               bool opaqueFillOnly, bool countPoints, bool countExtentPoints, bool isFill, bool extentPass);

  const std::shared_ptr<Tokenizer>& GetTokenizer() const { return tokenizer; }
  const std::shared_ptr<Page>& GetPage() const { return page; }
  Document* GetDocument() const { return document; }
  GlyphList* GetChars() const { return chars.get(); }

  // For probes and tests: keep a copy of the characters as drawn and as
  // listed (in the order handed to the tokenizer) by the next drawing.
  void SetKeepChars(bool keep) { keepChars = keep; }
  const std::vector<GlyphList::Glyph>& GetDrawnChars() const { return drawnChars; }
  const std::vector<GlyphList::Glyph>& GetListedChars() const { return listedChars; }

protected:
  // For pages that belong to no document (given tokens).
  explicit Draw(std::shared_ptr<Page> page);

  // The end of a page's drawing that reads no document: the tokens completed,
  // an automatically turned page settled.
  void FinishPage(PageTokenizationType type);
  // The two halves of CompletePageTokenizationProcess: the characters made
  // ready (covered ones hidden, sorted, gaps marked), then handed on.
  void ReadyGlyphs(PageTokenizationType type);
  void HandGlyphsOn();
  void SettleOrientation();

  virtual std::shared_ptr<ImageConverter> DrawThePage(PageTokenizationType type, const Options& options,
                                                      std::shared_ptr<FontTrackers> fontTrackers,
                                                      const DrawParams& params, const Draw2ndPassParams& secondPass,
                                                      ProgressMonitor* monitor) = 0;

  std::unique_ptr<GlyphList> chars;
  Document* document = nullptr;
  std::shared_ptr<Page> page;
  std::shared_ptr<Tokenizer> tokenizer;
  Draw2ndPassParams secondPass;
  // The form-field mode the page was first drawn with (-1 until a
  // background is drawn), and whether the background being drawn shows the
  // fields' looks: fields taken as pictures whose pictures go into it.
  int32_t firstFormFieldMode = -1;
  bool backgroundFormFields = false;
  PageTokenizationType tokenizationType = PlainTokens;
  bool keepChars = false;
  std::vector<GlyphList::Glyph> drawnChars;
  std::vector<GlyphList::Glyph> listedChars;
  bool m_finishPutOff = false;
  bool m_finishPending = false;
  bool m_pendingGlyphsReady = false;
  PageTokenizationType m_pendingType = PlainTokens;

private:
  // The clip as AddPath read it: its move-to and line-to vertices, how many
  // sub-paths they make, its box's corners (min x, max y), (max x, max y),
  // (max x, min y), (min x, min y), and whether its integer right and bottom
  // edges both pass 20.
  struct ClipOutline {
    std::vector<PointD> vertices;
    int subpaths = 0;
    PointD corners[4];
    bool large = false;
  };
  // Shape records of a stroked path: each segment with its own width where
  // one was given, cut at a large clip when the clipping path is used.
  void OutputStrokeShapes(const std::vector<PointD>& points, const std::vector<PathPointType>& types,
                          const boost::scoped_array<double>& segmentWidths, PointD& lastPoint,
                          const ClipOutline& clip, double lineWidth, const Color& color, int zOrder);
  // Shape records of a fill: each outline with its holes bridged into one
  // closed figure.
  void OutputFillShapes(const std::vector<PointD>& points, const std::vector<PathPointType>& types,
                        double lineWidth, const Color& color, int zOrder);
  // One polygon or polyline of count points (page units, converted to twips
  // in place). With types the figure's sub-paths close where they say;
  // without, closed says whether the figure is closed.
  void AddShape(PointD* points, int count, int zOrder, const Color& color, bool closed, double width,
                const PathPointType* types = nullptr);
};

} // namespace WRT
} // namespace Brevanteclor
