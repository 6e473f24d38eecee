#pragma once
// The engine page: its number in its document, sizes in the three
// coordinate spaces, rotation, selections, the search cache and, in template
// mode, the shared data of its page range. Drawing belongs to the page kind
// (CreateDraw).
#include "common/RightAngles.h"
#include "common/SPP.h"
#include "common/SimpleMatrix.h"
#include "common/Size.h"
#include "engine/Geometry.h"
#include "engine/input/TrivialDrawer.h"
#include "engine/options/Options.h"
#include "engine/page/Position.h"
#include "engine/page/Spaces.h"
#include "engine/page/TokenInfo.h"
#include "engine/pdf/ContentInfo.h"
#include "engine/templates/PageRange.h"
#include "engine/templates/PageRangePropsBase.h"
#include "engine/templates/TableStructure.h"
#include "engine/templates/VertLine.h"

#include <boost/noncopyable.hpp>
#include <boost/shared_array.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class CSData;
class Document;
class Draw;
class HLsCalcParams;
class ProgressMonitor;
class Section;
class Tokenizer;

class Page : private boost::noncopyable {
  // The document works on the selection lists itself in every mode: it
  // rescales them, builds template tables from them and keeps them across a
  // table search, also while the page refuses its selection calls.
  friend class Document;

public:
  // A page of document, numbered from 1: "WRT::wrongParam" for a null
  // document, then for number 0. Its size and rotation come from the page
  // kind.
  Page(Document* document, PageNo no);
  virtual ~Page();

  // A new drawing device for this page.
  virtual std::shared_ptr<Draw> CreateDraw() const = 0;
  // A reduced content walker over this page feeding sink (text runs, stroked
  // outlines or both).
  virtual std::shared_ptr<TrivialDrawer> CreateTrivialDrawer(bool textEnabled, bool vgEnabled,
                                                             TrivialDrawer::Sink* sink) const = 0;
  // (w, h) turned by the current rotation; (w, h) unrotated; turned by the
  // declared rotation. Every page kind answers from its own box.
  virtual KOB::Size<Space> GetSize() const = 0;
  virtual KOB::Size<UnrotatedSpace> GetUnrotatedSize() const = 0;
  virtual KOB::Size<OriginalSpace> GetOriginalSize() const = 0;

  Document* GetDocument() const { return document; }
  PageNo GetNo() const { return no; }

  double GetWidth() const { return GetSize().width; }
  UnrotatedRect GetUnrotatedRect() const;
  // (0, 0, width, height) as displayed.
  RectAlt GetRect() const;
  double GetHeight() const { return GetSize().height; }
  // As displayed. In template mode a range whose rotation is frozen shows
  // the range's rotation; a template-mode page without template data:
  // "WRT::inconsistency".
  KOB::RightAnglesDegs GetRotation() const;
  KOB::RightAnglesDegs GetBaseRotation() const { return baseRotation; }
  // Adds a turn (the page drawer's automatic rotation): "WRT::inconsistency"
  // when automatic rotation is off, the range's rotation is frozen or the
  // rotation was already determined. Token descriptions go, and search hits
  // found in reading order too.
  void Rotate(const KOB::RightAnglesDegs& angle);
  // Undoes an automatic turn: "WRT::operationNotAvailable" in template mode,
  // "WRT::inconsistency" with the rotation frozen.
  void ResetRotation();
  // Template mode: "WRT::operationNotAvailable" outside it. Disabling freezes
  // every page of the range at this page's rotation; enabling lets each page
  // show its own again. Pages whose shown rotation changes lose their token
  // descriptions and reading-order hits.
  void SetRotationEnabled(bool enabled);
  // In template mode the range's flag; outside it true.
  bool IsRotationEnabled() const;
  bool IsRotationDetermined() const { return rotationDetermined; }
  void SetRotationDetermined(bool determined) { rotationDetermined = determined; }
  // Makes sure the automatic rotation detection has run (the page is drawn
  // once); nothing with automatic rotation off; "WRT::inconsistency" while
  // the range's rotation is frozen.
  void DetermineRotation(ProgressMonitor* monitor);
  KOB::SimpleMatrix<UnrotatedSpace, Space> GetMatrix() const;
  KOB::SimpleMatrix<Space, UnrotatedSpace> GetInvertedMatrix() const;
  // Between the page as it declares itself and as it is shown now.
  KOB::SimpleMatrix<OriginalSpace, Space> GetOriginalMatrix() const;
  KOB::SimpleMatrix<Space, OriginalSpace> GetInvertedOriginalMatrix() const;

  // Selections are not used in template mode: all but IsSelected refuse
  // with "WRT::operationNotAvailable" while the page's document is in
  // template mode.
  bool IsSelected() const { return !selections.empty(); }
  // The whole page, unrotated, as the one selection.
  void Select();
  void ClearSelections();
  Selections GetSelections() const;
  void SetSelections(const Selections& areas);

  // Empties the search cache: no hits, no text, the default separators.
  void ResetPOIs();
  // Template mode: the data of the page's range (shared by its pages), empty
  // outside template mode, and the page's own row-line state.
  const std::shared_ptr<CSData>& GetCSData() const { return csData; }
  void SetCSData(std::shared_ptr<CSData> data) { csData = std::move(data); }
  // Empties the automatic row lines (not computed) and the custom ones.
  void ResetRowLines();
  std::vector<double>& GetAutoRowLines() { return autoHorLines; }
  bool AreAutoRowLinesComputed() const { return autoHorLinesValid; }
  void SetAutoRowLinesComputed(bool computed) { autoHorLinesValid = computed; }
  std::vector<double>& GetCustHorLines() { return custHorLines; }

  // Content flags. The page's own answer is the cache: "WRT::inconsistency"
  // when nothing was analysed, the valid-bit check of ContentInfo otherwise;
  // page kinds analyse on first use.
  virtual ContentInfo GetContentInfo(ProgressMonitor* monitor) const;
  // Draws region (display space) of the page at spp into a new pixel buffer
  // of the colour model, rows top first; reports its width and height in
  // pixels and its bytes per row.
  virtual boost::shared_array<unsigned char> Render(const RectAlt& region, const KOB::SPP& spp, ColorModelSpace model,
                                                    uint32_t& width, uint32_t& height, uint32_t& rowBytes,
                                                    ProgressMonitor* monitor) const = 0;
  // Whether the page wants raster-to-vector conversion or text recognition.
  // Auto mode decides from the content flags, and answers no without looking
  // at them while the document is no candidate for it.
  bool NeedsR2V(Options::_R2V::Mode mode, ProgressMonitor* monitor) const;
  bool NeedsOCR(Options::_OCR::Mode mode, bool convertImagePages, ProgressMonitor* monitor) const;

  // Template mode (all: "WRT::operationNotAvailable" outside it): the run
  // of pages sharing this page's template data.
  PageRange GetPageRange() const;
  bool ExtendRange(const PageRange& range);
  bool ExcludeFromTheRange(bool keepData);
  bool IsFirstInRange() const;
  bool IsLastInRange() const;
  bool IsElastic() const;
  // At most one range of the document is elastic: setting it clears the
  // flag of every other range.
  void SetElastic(bool elastic);
  // (0, 0, width, height) of the range's first page.
  RectAlt GetFirstPageRect() const;

  // The tables of the page's range, top to bottom. Unless said otherwise
  // each refuses outside template mode ("WRT::operationNotAvailable") and a
  // table number past the last ("WRT::wrongParam"). Every edit checks
  // everything before it changes anything.
  size_t GetTablesNum() const;
  double GetTableY1(size_t t) const;
  double GetTableY2(size_t t) const;
  Position GetTableY1Alt(size_t t) const { return Position(GetTableY1(t), false); }
  Position GetTableY2Alt(size_t t) const { return Position(GetTableY2(t), false); }
  // The top stays at or below the table above and above the own bottom; y
  // below 0 is refused.
  void SetTableY1(size_t t, double y);
  void SetTableY2(size_t t, double y);
  void SetTableY1Alt(size_t t, const Position& p);
  void SetTableY2Alt(size_t t, const Position& p);
  // Bounded by the outermost columns that are not skipped.
  RectAlt GetTableRect(size_t t) const;
  // The table's band across the page.
  RectAlt GetTableRectRaw(size_t t) const;
  // The range's tables as selections (unrotated), a table that continues the
  // one above it joined to it.
  Selections CSToSelections() const;
  // For the structure passes: no mode check; y2 0 is an open bottom. The
  // page needs template data ("WRT::inconsistency").
  size_t AddTableRaw(double y1, double y2);
  // By a rectangle of the displayed page, at least a point clear of its
  // neighbours; the range's rotation is determined and then frozen.
  size_t AddTable(RectAlt r, ProgressMonitor* monitor);
  void DeleteTable(size_t t);
  void DeleteAllTables();
  std::wstring GetTSName(size_t t) const;
  // Names, renames or unnames the table's structure (an existing named
  // structure of that name is taken over).
  void SetTSName(size_t t, const std::wstring& name);
  // For the structure passes: binds the table to the named structure, made
  // when the document has none of that name; no mode check.
  void SetTSNameRaw(size_t t, const std::wstring& name);

  // Column lines of a table (same checks, and a line number past the last:
  // "WRT::wrongParam"). Line 0 stays where it is.
  size_t GetVLsNumRaw(size_t t) const;
  size_t GetVertLinesMaxNum() const;
  double GetVLPosRaw(size_t t, size_t c) const;
  Position GetVLPosRaw2(size_t t, size_t c) const { return Position(GetVLPosRaw(t, c), true); }
  void SetVLPosRaw(size_t t, size_t c, double x);
  void SetVLPosRaw2(size_t t, size_t c, const Position& p);
  // An existing line at x is returned unchanged.
  size_t AddVLRaw(size_t t, double x, VertLine::Type type);
  size_t AddVLRaw2(size_t t, const Position& p, VertLine::Type type);
  void DeleteVLRaw(size_t t, size_t c);
  std::wstring GetColNameRaw(size_t t, size_t c) const;
  void SetColNameRaw(size_t t, size_t c, const std::wstring& name);
  std::wstring GetColDefValRaw(size_t t, size_t c) const;
  void SetColDefValRaw(size_t t, size_t c, const std::wstring& value);
  VertLine::Type GetColTypeRaw(size_t t, size_t c) const;
  void SetColTypeRaw(size_t t, size_t c, VertLine::Type type);
  // t: one table, or every table with the largest size_t.
  void CalcVLs(size_t t, ProgressMonitor* monitor);

  // Row lines (template mode; "WRT::operationNotAvailable" outside it). The
  // range shows either every page's custom lines or the automatic ones,
  // worked out when first asked for. A line at y belongs to a table when
  // top <= y < bottom.
  bool IsCustHorLinesEnabled() const;
  // Switches the custom lines on, working them out the first time (params:
  // empty or one a table). When the working out fails they stay off.
  void EnableCustHorLines(std::vector<HLsCalcParams> params, ProgressMonitor* monitor);
  void DisableCustHorLines();
  // The custom lines anew, of the page or the whole range; custom lines on.
  void RecalculateCustHorLines(bool wholeRange, const std::vector<size_t>& tables,
                               const std::vector<HLsCalcParams>& params, ProgressMonitor* monitor);
  // The automatic lines where not worked out yet; custom lines off.
  void CalcHLsAuto(bool wholeRange, const std::vector<std::shared_ptr<const Tokenizer>>& tokenizers,
                   bool onlyNonDefault, ProgressMonitor* monitor) const;
  size_t GetHLsNum(ProgressMonitor* monitor) const;
  size_t GetHLsNum(size_t table, ProgressMonitor* monitor) const;
  // One count a page of the range.
  std::vector<size_t> GetHLsNums(ProgressMonitor* monitor) const;
  double GetHorLinePos(size_t index) const;
  double GetHorLinePos(size_t table, size_t index) const;
  Position GetHorLinePos2(size_t index) const { return Position(GetHorLinePos(index), false); }
  Position GetHorLinePos2(size_t table, size_t index) const { return Position(GetHorLinePos(table, index), false); }
  // Editing needs the custom lines on.
  void SetHorLinePos(size_t index, double y);
  void SetHorLinePos(size_t table, size_t index, double y);
  void SetHorLinePos2(size_t index, const Position& p);
  void SetHorLinePos2(size_t table, size_t index, const Position& p);
  size_t AddHorLine(double y);
  // y within [top, bottom) of the table ("WRT::outOfRange" else); the index
  // is the one in the page's whole list.
  size_t AddHorLine(size_t table, double y);
  size_t AddHorLine2(const Position& p);
  size_t AddHorLine2(size_t table, const Position& p);
  void DeleteHorLine(size_t index);
  void DeleteHorLine(size_t table, size_t index);
  // A table's row-line parameters; custom lines off.
  HLsCalcParams GetHorLinesCalcParams(size_t table) const;
  void SetHorLinesCalcParams(size_t table, const HLsCalcParams& params);

  // Header, footer and split settings of the range (template mode). The
  // header stays above the footer.
  bool GetUseHeader() const;
  bool GetUseFooter() const;
  bool GetKeepFirstHeader() const;
  bool GetKeepLastFooter() const;
  void SetUseHeader(bool use);
  void SetUseFooter(bool use);
  void SetKeepFirstHeader(bool keep);
  void SetKeepLastFooter(bool keep);
  double GetHeaderPos() const;
  double GetFooterPos() const;
  Position GetHeaderPos2() const { return Position(GetHeaderPos(), false); }
  Position GetFooterPos2() const { return Position(GetFooterPos(), false); }
  void SetHeaderPos(double y);
  void SetFooterPos(double y);
  void SetHeaderPos2(const Position& p);
  void SetFooterPos2(const Position& p);
  double GetEvenPagesShift() const;
  void SetEvenPagesShift(double shift);
  enum PageRangePropsBase::SplitMode GetSplitMode() const;
  // Also when the mode stays, the range's automatic row lines go.
  void SetSplitMode(enum PageRangePropsBase::SplitMode mode);

  // A table's header and footer bands (template mode; a table number past
  // the last: "WRT::wrongParam" with it and the count). The structure keeps
  // them relative to the table's top and bottom, so they move with the
  // table and reach every table sharing the structure. The header band ends
  // at or below the top, the footer band starts at or above the bottom.
  Position GetHeaderPos(size_t t) const;
  Position GetFooterPos(size_t t) const;
  void SetHeaderPos(size_t t, const Position& p);
  void SetFooterPos(size_t t, const Position& p);
  TableStructure::HeaderFooterMode GetHeaderMode(size_t t) const;
  TableStructure::HeaderFooterMode GetFooterMode(size_t t) const;
  void SetHeaderMode(size_t t, TableStructure::HeaderFooterMode mode);
  void SetFooterMode(size_t t, TableStructure::HeaderFooterMode mode);

  // Throwing away row lines that no longer fit (template mode).
  void ClearHorLinesAutoPage();
  void ClearHorLinesAutoRange();
  // Empties every page's custom row lines of the range and switches them off.
  void ClearDisableHLsCustRange();
  // Every range that shows table t's named structure.
  void ClearHLsAutoNamedTSRefs(size_t t);
  // After an edit of the line between columns c and c + 1, where it matters
  // to the table's row-line mode.
  void ClearHLsAutoRangeAfterVLEdit(size_t t, size_t c);

  // Drops cached token descriptions.
  void ResetTokenInfos() {
    tokenInfos.clear();
    tokenInfosValid = false;
  }
  // The non-empty tokens of the page in drawing order; the page is drawn
  // once and the answer kept until something moves the tokens.
  void GetTokenInfos(TokenInfos& out, ProgressMonitor* monitor);
  // Those whose rect overlaps a selection (touching edges do not); a page
  // without selections is not drawn.
  void GetSelectedTokenInfos(TokenInfos& out, ProgressMonitor* monitor);

private:
  void CheckNotTemplateMode() const;
  bool InTemplateMode() const;
  // Page n of the owning document ("WRT::outOfRange" passed on).
  Page& PageAt(PageNo n) const;
  void CheckTemplateMode() const;
  void CheckTable(size_t t) const;
  void CheckColumn(size_t t, size_t c) const;
  CSData& GetData() const;
  // The pages whose shown rotation changed drop what depends on it.
  void DropRotationCaches();
  // The page's list in force, and the entry of a table's index-th line
  // ("WRT::wrongParam" with index when there is none).
  const std::vector<double>& ActiveHorLines() const;
  size_t TableLineEntry(const std::vector<double>& lines, size_t table, size_t index) const;
  void CheckCustomOn() const;
  // Template mode and a table of the range ("WRT::wrongParam": t, the count).
  Section& BandTable(size_t t) const;
  // The range's header and footer back to the defaults of the options.
  void ResetRangeProps();

protected:
  // The page kind renumbers the page and sets both rotations from what the
  // page declares, at construction and when its box changes.
  PageNo no = 1;
  KOB::RightAnglesDegs baseRotation;
  KOB::RightAnglesDegs rotation;
  bool rotationDetermined = false;

private:
  Document* document = nullptr;

protected:
  // The cached content flags (0: not analysed); a page kind that analyses
  // its content stores the answer here, also from its const query.
  mutable ContentInfo contentInfo;

private:
  Selections selections;
  TokenInfos tokenInfos;
  bool tokenInfosValid = false;

public:
  // The search cache, filled by the document's page search: the hits of one
  // query in the order found, and the query they answer (an empty text: no
  // hits cached). Find-next reuses them only for an equal query.
  std::vector<UnrotatedRect> pois;
  std::wstring poiText;
  bool poiMatchCase = false;
  bool poiWholeWords = false;
  bool poiDrawingOrder = false;
  std::wstring poiSeparators = L" ,.:;<>{}[]()-";

private:
  std::shared_ptr<CSData> csData;
  std::vector<double> autoHorLines;
  bool autoHorLinesValid = false;
  std::vector<double> custHorLines;
};

} // namespace WRT
} // namespace Brevanteclor
