#pragma once
// Lays plain text out inside a box, in one or more columns, and writes it as
// content operators for appearance streams (form fields). The text is
// encoded with the font's own encoding (never the locale's, whose bytes the
// font would draw as other characters): a character the font cannot show
// stands as "?". Lines are 1.2 times the font size apart.
#include "common/RectAlt.h"
#include "pdf/Spaces.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/helpers/BasicFont.h"
#include "pdf/dal/helpers/DrawableCoordinates.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

class TypeSetter {
public:
  struct Options {
    double left = 0, bottom = 0, right = 100, top = 100;
    double leftOffset = 0, bottomOffset = 0, rightOffset = 0, topOffset = 0;
    uint64_t columnCount = 1;
    double columnGap = 0;
    BasicFont::Ptr font;
    std::string fontResName;
    double fontSize = 8;
    std::vector<double> color{0, 0, 0};
    std::wstring text;
    uint32_t flags = 0;

    Options();
    // 0 left, 1 centre, 2 right; other values change nothing. Unset reads 3.
    Options& SetHorizontalAlignment(int alignment);
    int GetHorizontalAlignment() const;
    // 0 top, 1 middle, 2 bottom; other values change nothing. Unset reads 3.
    Options& SetVerticalAlignment(int alignment);
    int GetVerticalAlignment() const;
    // Only while there is one column.
    Options& SetWordWrap(bool wrap);
    // 0 is taken as 1; more than one column wraps words.
    Options& SetColumnCount(uint64_t count);
    double GetColumnWidth() const;
    // "MUZ::ERR_WRONG_PARAM" for an unusable record; numbers that are not
    // finite or lie beyond MaxDrawableCoordinate, and more than 10000
    // columns, are refused first.
    void CheckArguments() const;
  };

  struct Line {
    std::string text; // the font's codes
    double width = 0;
  };
  struct Column {
    std::vector<Line> lines;
    double start = 0, end = 0;
  };

  TypeSetter(const Options& options);
  void SetOptions(const Options& options);
  // Appends BMC /Tx, BT, Tf, the colour, TL, a Tm and a TJ per line, ET, EMC.
  void GenerateOps(ADP::Content::Operators& operators) const;
  // One box per line, in drawing order, relative to the box's lower-left corner.
  std::vector<KOB::RectAlt<UndefinedSpace>> GetLineBoxes() const;

private:
  void Layout();
  // The vertical alignment's failure carries its value for the drawn lines
  // and no datum for the line boxes.
  double FirstBaseline(size_t lines, double blockExtra, bool withDatum) const;

  Options m_options;
  std::vector<Column> m_columns;
};

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
