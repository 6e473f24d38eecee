#pragma once
// A column layout of template tables: column lines, row-line parameters and
// the header and footer bands. A named structure is shared by every table
// that carries its name.
#include "engine/HLsCalcParams.h"
#include "engine/templates/VertLine.h"

#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

namespace G8 {
class Section;
}
namespace G9 {
struct TableStructure;
}

// Not empty, no character below 32, neither end a blank or a no-break space.
bool IsValidName(const std::wstring& name);


class TableStructure {
public:
  // How the text of a table's header and footer bands is treated.
  enum HeaderFooterMode : int { cutAll = 0, keepMain = 1, cutMain = 2 };

  TableStructure() {}
  // From older records: positions brought into today's limits, types into
  // 0..2; a position that is no number is "WRT::wrongFormat".
  explicit TableStructure(const G8::Section& section);
  explicit TableStructure(const G9::TableStructure& ts);

  const std::wstring& GetName() const { return m_name; }
  // Empty, or a valid name ("WRT::wrongParam" otherwise).
  void SetName(const std::wstring& name);
  std::vector<VertLine>& GetColumns() { return m_columns; }
  const std::vector<VertLine>& GetColumns() const { return m_columns; }
  HLsCalcParams& GetHLsCalcParams() { return m_hls; }
  const HLsCalcParams& GetHLsCalcParams() const { return m_hls; }

  // The header band ends HeaderOffset below the table's top (0 or more); the
  // footer band starts FooterOffset from its bottom (0 or less). Outside
  // those limits, or a mode outside 0..2: "WRT::outOfRange", the value stays.
  double GetHeaderOffset() const { return m_headerOffset; }
  double GetFooterOffset() const { return m_footerOffset; }
  HeaderFooterMode GetHeaderMode() const { return m_headerMode; }
  HeaderFooterMode GetFooterMode() const { return m_footerMode; }
  void SetHeaderOffset(double offset);
  void SetFooterOffset(double offset);
  void SetHeaderMode(HeaderFooterMode mode);
  void SetFooterMode(HeaderFooterMode mode);

  // The first line that is not skipped, and one past the last such line;
  // no such line: "WRT::inconsistency".
  size_t GetTableLeftVLNo() const;
  size_t GetTableRightVLNo() const;
  // Every column skipped (no column at all too).
  bool IsSkipped() const;

  // A mode counts only where its band is not empty.
  bool operator==(const TableStructure& other) const;
  bool operator!=(const TableStructure& other) const { return !(*this == other); }

  // Children "Name", one "VertLine" a line, "HLsCalcParams", "HeaderOffset",
  // "FooterOffset", "HeaderMode", "FooterMode"; values at their defaults
  // only when all is set (the lines always).
  void Save(ExProperty& node, bool all) const;
  // From the defaults; an unknown child or a bad value: its error and
  // "WRT::wrongFormat"; the structure then stays as it was.
  void Load(const Property& node);
  // Older texts: one "VLine" a column line ("X1", "Type" 0..2 and, in the
  // client form, "Name" and "DefVal"), other children skipped; values are
  // brought into today's limits.
  void Load_7_0_CL(const Property& node);
  void Load_7_0_Server(const Property& node);

private:
  void Load_7_0(const Property& node, bool client);

  std::wstring m_name;
  std::vector<VertLine> m_columns;
  HLsCalcParams m_hls;
  double m_headerOffset = 0;
  double m_footerOffset = 0;
  HeaderFooterMode m_headerMode = cutAll;
  HeaderFooterMode m_footerMode = cutAll;
};

// "cutAll", "keepMain", "cutMain"; anything else is "WRT::inconsistency".
void StrToProp(const std::wstring& text, TableStructure::HeaderFooterMode& mode);
std::wstring PropToStr(TableStructure::HeaderFooterMode mode);

} // namespace WRT
} // namespace Brevanteclor
