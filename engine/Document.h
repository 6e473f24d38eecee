#pragma once
// The engine document: the pages of one document with their selections, the
// options of the next conversion, the find-next state and the conversion entry
// points. The engine never takes the document's lock: callers that share the
// document between threads hold it around every call.
#include "common/Errors.h"
#include "common/StringTypes.h"
#include "engine/DBConversionSink.h"
#include "engine/DocInfo.h"
#include "engine/ErrorCodes.h"
#include "engine/FullForecast.h"
#include "engine/ProgressMonitor.h"
#include "engine/options/Options.h"
#include "engine/page/Spaces.h"
#include "engine/templates/Spreadsheet.h"

#include <boost/noncopyable.hpp>
#include <boost/thread/recursive_mutex.hpp>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class HLsCalcParams;
class Page;
class Tokenizer;
typedef std::vector<std::wstring> Names;

namespace Template {
// How LoadSpreadsheet applies a template: 0 and 1 the first group on the
// selection, 2 every group on its pages, any other value also the named
// structures and matchers.
typedef int Format;
} // namespace Template

// One page of a structure preview: rows of cell texts.
typedef std::vector<std::vector<std::vector<std::wstring>>> Preview;

// props := defaults, the footer (a distance from the bottom there) turned
// into a position from the top, at least 1 point below the header.
void InitPageRangeProps(PageRangePropsBase& props, const PageRangePropsBase& defaults, const RectAlt& pageRect);

class Document : private boost::noncopyable {
public:
  enum RTFFormatting : int { rtfSimple = 0, rtfStandard = 1, rtfExact = 2 };
  enum DOCXFormatting : int { docxStandard = 0, docxExact = 1 };
  enum HTMLFormatting : int { TextAndGraphics = 0, PageImages = 1 };

  Document(const WRT::Options& options, ProgressMonitor* monitor);
  Document();
  virtual ~Document();

  // Document information; the base class knows none.
  virtual std::wstring GetTitle() const { return std::wstring(); }
  virtual std::wstring GetAuthor() const { return std::wstring(); }
  virtual std::wstring GetSubject() const { return std::wstring(); }
  virtual std::wstring GetKeywords() const { return std::wstring(); }
  virtual std::wstring GetCreator() const { return std::wstring(); }
  virtual std::wstring GetProducer() const { return std::wstring(); }
  virtual bool GetCreationDate(uint16_t& year, uint8_t& month, uint8_t& day, uint8_t& hour, uint8_t& minute,
                               uint8_t& second, int8_t& offsetHours, uint8_t& offsetMinutes) const;
  virtual bool GetModDate(uint16_t& year, uint8_t& month, uint8_t& day, uint8_t& hour, uint8_t& minute, uint8_t& second,
                          int8_t& offsetHours, uint8_t& offsetMinutes) const;
  void GetDocInfo(DocInfo& info) const;

  // Pages and selections. The selection operations refuse in template mode
  // with "WRT::operationNotAvailable".
  PagesNum GetPagesNum() const { return static_cast<PagesNum>(Pages.size()); }
  // "WRT::outOfRange" for 0 and beyond the last page.
  std::shared_ptr<Page> GetPage(PageNo n) const;
  void Select();
  void ClearSelections();
  bool IsAnythingSelected() const;
  PagesNum GetSelectedPagesNum() const;
  std::vector<uint32_t> GetSelectedPageNos() const;
  void GetSelections(DocSelections& out) const;

  const WRT::Options& GetOptions() const { return Options; }
  void SetOptions(const WRT::Options& options);
  bool IsCSModeEnabled() const { return CSMode; }

  void Lock() { Mutex.lock(); }
  bool TryLock() { return Mutex.try_lock(); }
  void Unlock() { Mutex.unlock(); }

  bool IsOCRCandidate() const { return OCRCandidate; }
  bool IsR2VCandidate() const { return R2VCandidate; }

  // The result lists of the last forecast, kept for the spreadsheet writer.
  void SetFFResults(const std::vector<TableSegment>& first, const std::vector<ColumnData>& second,
                    const std::vector<TableSegment>& third, const std::vector<ColumnData>& fourth);
  void GetFFResults(std::vector<TableSegment>& first, std::vector<ColumnData>& second, std::vector<TableSegment>& third,
                    std::vector<ColumnData>& fourth) const;

  // Find next: the next hit at or after page, in the display space of the page
  // that holds it (left in page); the all-zero rectangle once the run is back
  // at its start page. Another page than the last call left starts a new run.
  RectAlt Search(PageNo& page, const std::wstring& text, bool matchCase, bool wholeWords, bool contentOrder,
                 const std::wstring& delimiters, ProgressMonitor* monitor);
  void LoadPagePOIs(PageNo page, const std::wstring& text, bool matchCase, bool wholeWords, bool contentOrder,
                    const std::wstring& delimiters, ProgressMonitor* monitor);
  void ResetSearch();
  unsigned GetSearchProgress(PageNo page) const;

  // Plain text of the selection: appended to out, or into a new file.
  void ConvertToTXT(std::wstring& out, ProgressMonitor* monitor, void* reserved);
  void ConvertToTXT(const std::wstring& path, ProgressMonitor* monitor);

  // One entry point per output format. Each checks the document's state,
  // gathers its pages and runs the format's writer; DWG has no writer and
  // raises "WRT::featureNotAvailable" after the checks.
  void ConvertToRTF(const std::wstring& path, ProgressMonitor* monitor, RTFFormatting formatting);
  void ConvertToRTF(KOB::U8String& out, ProgressMonitor* monitor);
  void ConvertToDOCX(const std::wstring& path, ProgressMonitor* monitor, DOCXFormatting formatting);
  void ConvertToODT(const std::wstring& path, ProgressMonitor* monitor);
  void ConvertToPPTX(const std::wstring& path, ProgressMonitor* monitor);
  void ConvertToDXF(const std::wstring& folder, const std::wstring& name, std::vector<std::wstring>& files,
                    ProgressMonitor* monitor);
  void ConvertToDWG(const std::wstring& folder, const std::wstring& name, std::vector<std::wstring>& files,
                    ProgressMonitor* monitor);
  void ConvertToHTML(const std::wstring& path, std::vector<std::wstring>& files, ProgressMonitor* monitor,
                     HTMLFormatting formatting);
  void ConvertToXMLDocument(const std::wstring& path, std::vector<std::wstring>& files, ProgressMonitor* monitor);
  void ConvertToODP(const std::wstring& path, ProgressMonitor* monitor);
  void ConvertToXMLSpreadsheet(const std::wstring& path, ProgressMonitor* monitor);
  void ConvertToBMP(const std::wstring& folder, const std::wstring& name, std::vector<std::wstring>& files,
                    ProgressMonitor* monitor);
  void ConvertToJPEG(const std::wstring& folder, const std::wstring& name, std::vector<std::wstring>& files,
                     ProgressMonitor* monitor);
  void ConvertToGIF(const std::wstring& folder, const std::wstring& name, std::vector<std::wstring>& files,
                    ProgressMonitor* monitor);
  void ConvertToGIFMultiframe(const std::wstring& folder, const std::wstring& name, std::vector<std::wstring>& files,
                              ProgressMonitor* monitor);
  void ConvertToTIFF(const std::wstring& folder, const std::wstring& name, std::vector<std::wstring>& files,
                     ProgressMonitor* monitor);
  void ConvertToTIFFMultipage(const std::wstring& folder, const std::wstring& name, std::vector<std::wstring>& files,
                              ProgressMonitor* monitor);
  void ConvertToPNG(const std::wstring& folder, const std::wstring& name, std::vector<std::wstring>& files,
                    ProgressMonitor* monitor);
  void ConvertToDSV(const std::wstring& path, ProgressMonitor* monitor);
  void ConvertToDSV(KOB::U8String& out, ProgressMonitor* monitor);
  void ConvertToMSExcel21(const std::wstring& path, ProgressMonitor* monitor);
  void ConvertToXLSX(const std::wstring& path, ProgressMonitor* monitor);
  void ConvertToODS(const std::wstring& path, ProgressMonitor* monitor);
  void ConvertToSearchablePDF(const std::wstring& path, ProgressMonitor* monitor);
  void ConvertToSearchablePDF(ProgressMonitor* monitor);

  // Template previews and database output: template mode only.
  void ConvertToDSVPreview(KOB::U8String& out, ProgressMonitor* monitor, const PageRange& range);
  void ConvertToStructPreview(Preview& preview, ProgressMonitor* monitor, const PageRange& range);
  void ConvertToStructPreview(Preview& preview, ProgressMonitor* monitor, const std::vector<unsigned int>& pages);
  void ConvertToDB(DBConversionSink* sink, ProgressMonitor* monitor);

  enum CSForecastType : int {
    forecastNone = 0,
    forecastSimilarPages = 1,
    forecastConsecutivePages = 2,
    forecastSinglePages = 3
  };
  // Groups the selected pages into ranges and switches template mode on.
  void CreateCSStructs(CSForecastType type, bool addWholePageTables);
  // Switches template mode on with a table per range from the selection, or
  // the forecast's structure; does nothing in template mode. A failure drops
  // every page's template data and leaves template mode off.
  void EnableCSMode(CSForecastType type, bool useFullForecast, bool forecastFlagA, bool forecastFlagB,
                    ProgressMonitor* monitor);
  // Template mode: the forecast's structure around one table of a page. A
  // failure gives back the template state as it was.
  void SearchTable(PageNo page, size_t table, ProgressMonitor* monitor);
  // Column lines of one table of the page's range, or of all of them
  // (table = the largest size_t): sel empty, the range's tables.
  void CalcVLs(DocSelections sel, PageNo page, size_t table, bool resetColumns, bool forecastColumns,
               ProgressMonitor* monitor);
  void CalcVLsShift(const PageRange& range, ProgressMonitor* monitor);
  // Row lines of tables (empty: all) of the listed pages of one range;
  // tokenizers empty or one per page (the others are drawn here).
  void CalcHLs(const std::vector<PageNo>& pages, const std::vector<std::shared_ptr<const Tokenizer>>& tokenizers,
               std::vector<size_t> tables, std::vector<HLsCalcParams> params, bool onlyOwnParams,
               ProgressMonitor* monitor);

  // Template mode: page ranges sharing one CSData, named table structures.
  PageRange GetPageRange(PageNo page) const;
  bool ExtendRange(PageNo page, const PageRange& range);
  bool ExcludePageFromTheRange(PageNo page, bool keepData);
  void InitCSDatas();
  void ClearCSStructs();
  void ClearCSStructsIfEnabled();
  bool HasNamedTS(const std::wstring& name) const;
  bool HasNamedTSRaw(const std::wstring& name) const;
  std::shared_ptr<TableStructure> GetNamedTS(const std::wstring& name) const;
  std::shared_ptr<TableStructure> GetNamedTSRaw(const std::wstring& name) const;
  void AddNamedTS(const std::wstring& name, std::shared_ptr<TableStructure> ts);
  void AddNamedTSRaw(const std::wstring& name, std::shared_ptr<TableStructure> ts);
  Names GetNamedTSs() const;
  void GetNamedTSRefs(const std::wstring& name, std::vector<std::pair<uint32_t, std::vector<size_t>>>& refs) const;
  void GetNamedTSRefs(const std::wstring& name,
                      std::vector<std::pair<std::pair<uint32_t, uint32_t>, std::vector<size_t>>>& refs) const;
  void RemoveNamedTS(const std::wstring& name);
  void RenameNamedTS(const std::wstring& oldName, const std::wstring& newName);
  // Throws "WRT::inconsistency" at the first broken rule of the template state.
  void VerifyCSDatas() const;
  bool IsXTFinalized() const;
  void CSToDocSelections(DocSelections& out) const;
  void CSToDocSelections(const PageRange& range, DocSelections& out) const;
  // Applies a template and switches template mode on.
  // The caller's template is not changed; page groups that are reversed or
  // overlap are refused ("WRT::wrongFormat") with template mode left off.
  std::set<ErrorCode> LoadSpreadsheet(const Spreadsheet& ss, Template::Format format, ProgressMonitor* monitor);
  const Spreadsheet& GetXT() const { return XT; }
  // A new template from the document's ranges, its matchers trained on their tables.
  std::shared_ptr<Spreadsheet> SaveSpreadsheet(ProgressMonitor* monitor) const;
  bool CheckXTAccuracy(ProgressMonitor* monitor);
  // The template's matchers by name (template mode only).
  bool HasMatcher(const std::wstring& name) const;
  Names GetMatchers() const;
  void AddMatcher(const std::wstring& name, ML::TableMatcher::SensorType sensorTypes);
  void RenameMatcher(const std::wstring& oldName, const std::wstring& newName);
  void RemoveMatcher(const std::wstring& name);

protected:
  // Filled by the derived document; never changed afterwards.
  std::vector<std::shared_ptr<Page>> Pages;
  bool OCRCandidate = false;
  bool R2VCandidate = false;

private:
  // The selection road of the document formats: refused in template mode
  // and without a selection.
  void CheckSelectionRoad() const;
  // The spreadsheet family: template mode or a selection.
  void CheckSpreadsheetRoad() const;
  // A spreadsheet of the selection (a PDF2Spreadsheet conversion type) into a
  // new file (path) or, for delimiter-separated text, out.
  void RunSpreadsheetConversion(int type, const std::wstring& path, KOB::U8String& out, ProgressMonitor* monitor);
  // Every page's template data and row lines, and the template, go.
  void DropTemplateData();
  // Every page matched against the template's matchers: the tables found
  // that clear the range's own tables are added under the matcher's name.
  void MatchPages(std::set<ErrorCode>& result, ProgressMonitor* monitor);
  // The table of the range that holds page i, from its pages' selections.
  void BuildTableFromSelections(PageNo i, bool useFullForecast, ProgressMonitor* monitor);

  PageNo SearchStartPage = 1;
  uint64_t SearchHitIndex = 0;
  // The page the last Search left to its caller; 0 before any.
  PageNo m_searchLastPage = 0;
  WRT::Options Options;
  bool CSMode = false;
  Spreadsheet XT;
  std::vector<TableSegment> FFResults1;
  std::vector<ColumnData> FFResults2;
  std::vector<TableSegment> FFResults3;
  std::vector<ColumnData> FFResults4;
  boost::recursive_mutex Mutex;
};

} // namespace WRT
} // namespace Brevanteclor
