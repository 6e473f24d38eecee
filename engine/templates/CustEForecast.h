#pragma once
// The template-driven table forecast of one band of one page: the columns of
// the table (left and right x of each), its header (own column set, last row,
// one or two rows) and the rows that belong to it. It reads the selected text
// tokens of the page after the tokenizer has given them rows, and marks the
// tokens that stretch over several columns as spanning so that the column
// passes leave them out. One object serves one call of Forecast.
//
// Coordinates are points, y growing downward; rows are whole points; grid
// units are points x 10 cut to int. Column sets are float vectors of at least
// kMaxColumns entries with a count; nothing is ever written past the last.
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Options;
class Page;
class Token;
class Tokenizer;
class ForecastStructCalc;

class CustEForecast {
public:
  static constexpr int kMaxColumns = 250;
  typedef std::vector<float> Edges;

  // A null page or tokenizer: "WRT::wrongParam". structCalc may be null.
  CustEForecast(std::shared_ptr<Page> page, Tokenizer* tokenizer, ForecastStructCalc* structCalc,
                const Options& options);
  // Lets go of the page; the tokenizer and the calculator stay the caller's.
  ~CustEForecast();

  // The whole forecast of the band [bandTop, bandBottom] (rows; a negative
  // bandBottom: every row). mode > 0 drops a page-number footer, mode > 1
  // starts the table at the header's first row. False when a list would
  // pass kMaxColumns or the refinement fails; the outputs are then what the
  // steps left. The vectors are grown to kMaxColumns entries when shorter.
  bool Forecast(Token* firstToken, Edges& colX1s, Edges& colX2s, int& colCount, Edges& headerColX1s,
                Edges& headerColX2s, int& headerColCount, int& headerLastRowNo, int& headerRowCount,
                int& maxRowIntervals, int bandTop, int bandBottom, int mode);

  // --- Row queries (selected text tokens). ---
  int GetLastRowNo(Token* firstToken) const;
  int GetFirstRowNoInBand(Token* firstToken, int bandTop, int bandBottom) const;
  int GetLastRowNoInBand(int& rawLast, Token* firstToken, int bandTop, int bandBottom, int lastRowNo,
                         bool dropPageNumber) const;
  int GetRowTop(Token* firstToken, int rowNo) const;
  int GetRowBottom(Token* firstToken, int rowNo) const;
  // Bitmaps, or vector graphics without patterns, and neither text nor form
  // fields; content flags that cannot be read count as false.
  bool IsBitmapOnlyPage() const;

  // --- Column building and corrections. ---
  bool IsTokenInRowBetween(float x1, float x2, const Token* token, int rowNo) const;
  bool FitsColumn(const Token* token, int i, const Edges& X1s, const Edges& X2s, int count) const;
  void RemoveColumnEdge(int i, Edges& X1s, Edges& X2s, int& count) const;
  void GetTokenXRange(const Token* token, int& setIndex, float& x1, float& x2) const;
  void BuildColumns(float xFrom, float xTo, Edges& X1s, Edges& X2s, int& count, Edges& hX1s, Edges& hX2s, int hCount,
                    int headerLastRowNo, int headerRowCount, int firstTableRow, int lastRow, Token* firstToken,
                    bool flag) const;
  int ColumnsFromTableGrid(Token* firstToken, Edges& hX1s, Edges& hX2s, int hCount, int headerLastRowNo,
                           int& headerRowCount) const;
  void MatchTableGridColumns(Edges& X1s, Edges& X2s, int& count, const Edges& hX1s, const Edges& hX2s, int hCount,
                             int headerLastRowNo, int lastRow, Token* firstToken) const;
  int ColumnsFromHeaderRule(Edges& segX1s, Edges& segX2s, int& segCount, float& ruleY, Edges& hX1s, Edges& hX2s,
                            int hCount, int& headerLastRowNo, int& headerRowCount, Token* firstToken) const;
  int CheckColumnsAgainstRule(const Edges& segX1s, const Edges& segX2s, int segCount, float ruleY, Edges& hX1s,
                              Edges& hX2s, int& hCount, int& headerLastRowNo, int& headerRowCount, int lastRow,
                              Token* firstToken) const;
  void MergeColumnsByRule(float ruleY, Edges& X1s, Edges& X2s, int& count, const Edges& segX1s, const Edges& segX2s,
                          int segCount, int lastRow, Token* firstToken) const;
  void SnapColumnsToRows(Token* firstToken, Edges& X1s, Edges& X2s, int count, int rowHi, int rowLo) const;
  void SplitColumnsByVertLines(Edges& X1s, Edges& X2s, int& count, const Edges& hX1s, const Edges& hX2s, int hCount,
                               int yFrom, int yTo) const;
  void MarkSpanningTokens(Token* firstToken, const Edges& hX1s, const Edges& hX2s, int hCount, int headerLastRowNo,
                          int maxRowIntervals, int bandTop, int bandBottom, int gridOk, int n, bool above) const;

  // --- The header pass. ---
  bool FindHeaderColumns(Token* firstToken, Edges& headerColX1s, Edges& headerColX2s, int& headerColCount,
                         int& headerLastRowNo, int& headerRowCount, int& maxRowIntervals, int bandTop, int bandBottom,
                         int headerRowIntervalCounts[2]) const;

  // --- The refinement pass. ---
  bool RefineColumns(bool assignColumnNumbers, Edges& X1s, Edges& X2s, int& count, Edges& hX1s, Edges& hX2s,
                     int& hCount, int headerLastRowNo, int headerRowCount, int firstTableRow, int lastRow,
                     Token* firstToken, int bandTop, int bandBottom, const int headerRowIntervalCounts[2],
                     int ruleScore, bool mergeWeak) const;

  // --- Column operations of the passes. ---
  int CountTokensAcrossGap(float xLo, float xHi, Token* firstToken, float gapLeft, float gapRight, int rowFrom,
                           int rowTo) const;
  int CountNumbersAcross(float x1, float x2, Token* firstToken, int rowFrom, int rowTo) const;
  void MergeWeakColumns(Edges& X1s, Edges& X2s, int& count, int rowFrom, int rowTo, Token* firstToken) const;
  bool IsHeaderLikeRow(Token* firstToken, const Edges& lefts, const Edges& lefts2, const Edges& rights, int i, int j,
                       bool useRowPos, int rowNo, int rowPosMax) const;
  bool CheckRowFillsColumns(double ratio, Token* firstToken, const Edges& X1s, const Edges& X2s, int count, int rowNo,
                            int rowsBefore, int rowsAfter, bool useBand, int bandTop, int bandBottom,
                            int setIndex) const;
  // Grid units: the edge after column i goes to the emptiest place of the gap.
  void PlaceColumnEdge(Token* firstToken, int rowPosFrom, int rowPosTo, int i, std::vector<int>& lefts,
                       std::vector<int>& rights) const;
  // Column i becomes one column per token of its widest row of side-by-side
  // tokens; false when no row holds two or the set would pass kMaxColumns.
  bool SplitColumnByStackedTokens(float xFrom, float xTo, Edges& X1s, Edges& X2s, int& count, Token* firstToken, int i,
                                  int rowFrom, int rowTo) const;
  void FindBestSplitX(Edges& X1s, Edges& X2s, int count, int i, int j, int rowFrom, int rowTo, Token* firstToken) const;
  void SplitColumnsAtTokenPairs(Token* firstToken, Edges& X1s, Edges& X2s, int& count, int& last, int start,
                                int rowFrom, int rowTo) const;
  // n columns in [xFrom, xTo] laid out from the numbers of row rowNo (or of a
  // later row with more numbers), widened by the numbers below rowPosMin,
  // with tokens between two columns becoming columns of their own; index is
  // the running last index of the columns being built from start on.
  void AlignNumberColumns(Token* firstToken, Edges& X1s, Edges& X2s, int& count, const Edges& givenLefts, float xFrom,
                          float xTo, float tol, const Edges& givenRights, int rowNo, int n, int start, int& index,
                          int rowFrom, int rowPosMin, int rowTo) const;

private:
  // A token's hit point: its left x plus the vertical-line hit tolerance,
  // from the left edge cut to int or (the column operations) as it stands.
  int HitPoint(const Token* token) const;
  float HitPointX(const Token* token) const;
  bool IsNumberText(const Token* token) const;
  struct RefineState;
  struct ColumnAnalysis;
  // False when a restarting walk passes its budget.
  bool AnalyseColumn(RefineState& st, int p, ColumnAnalysis& a) const;
  // The split and join rules of column p: the next column index, or -1 when
  // the pass fails.
  int ApplyColumnRules(RefineState& st, int p, ColumnAnalysis& a) const;

public:
  // Column edges of another column set, in grid units, that may split the
  // refined columns: the table structure calculator hands its own in after
  // construction.
  std::vector<int> hintColX1s;
  std::vector<int> hintColX2s;

private:
  std::shared_ptr<Page> page;
  Tokenizer* tokenizer;
  ForecastStructCalc* structCalc;
  const Options* options;
  int ocrMode;
  int gridScale = 10;
  bool europNumbers;
  bool trailMinusesExcel;
  bool convertImagePages;
};

} // namespace WRT
} // namespace Brevanteclor
