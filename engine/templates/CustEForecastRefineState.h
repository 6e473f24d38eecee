#pragma once
// The working state of the column refinement pass: the caller's column sets
// and rows, the values kept from the column before, and the analysis of the
// column at hand. Only the refinement's own files include this.
#include "engine/templates/CustEForecast.h"

namespace Brevanteclor {
namespace WRT {

struct CustEForecast::RefineState {
  Edges& X1s;
  Edges& X2s;
  int& count;
  Edges& hX1s;
  Edges& hX2s;
  int& hCount;
  int headerLastRowNo;
  int headerRowCount;
  int firstTableRow;
  int lastRow;
  Token* first;
  int bandTop;
  int bandBottom;
  int ruleScore;
  bool mergeWeak;
  // The column before: token count, header-token count, upper-header-token
  // count and last header token.
  int prevTokens = -1;
  int prevHeaderTokens = -1;
  int prevUpperTokens = 0;
  const Token* prevLastHeader = nullptr;

  float& X1(int c) { return X1s[static_cast<size_t>(c)]; }
  float& X2(int c) { return X2s[static_cast<size_t>(c)]; }
  bool TakesPart(const Token* t) const;
  bool IsDataRow(int row) const {
    return (row > headerLastRowNo && row <= lastRow) ||
           (row >= firstTableRow && row <= headerLastRowNo - headerRowCount);
  }
  bool IsHeaderRow(int row) const {
    return headerRowCount > 0 && row >= headerLastRowNo - headerRowCount + 1 && row <= headerLastRowNo;
  }
};

struct CustEForecast::ColumnAnalysis {
  float colLeft = 0, colRight = 0;
  float tol = 2;
  int t = 0, firstHeader = -1;
  int h = 0, firstHint = -1, secondHint = -1;
  int m = 0, k = 0, j = 0;
  int numbers = 0, hintHits = 0, failedTwoWay = 0, bestHits = 0;
  int alignA = 0, alignB = 0;
  int bestCount = 0, bestRow = -1;
  Edges bestLefts, bestRights;
  float minX1 = -1, maxX1 = -1, minX2 = -1, maxX2 = -1;
  bool anyExtent = false;
  float F = 0;
  double spacing = -1;
  const Token* U = nullptr;
  const Token* W = nullptr;
  const Token* lastHeader = nullptr;
  bool adjacentNumbers = false;
  Edges subLefts, subRights;
  int s = 0;
};

} // namespace WRT
} // namespace Brevanteclor
