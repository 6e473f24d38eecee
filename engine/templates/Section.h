#pragma once
// One table of a template page range: a horizontal band bound to a table
// structure, with the name of that structure as stored when it was bound.
#include <memory>
#include <string>

namespace Brevanteclor {
namespace WRT {

class ExProperty;
class Property;
class TableStructure;
namespace G8 {
class Section;
}
namespace G9 {
struct Section;
}

class Section {
public:
  // The band spans the page's width (X1 and X2 keep their -1 and 0); Y1 -1
  // is no top yet, Y2 0 no bottom of its own.
  struct Band {
    double X1 = -1;
    double Y1 = -1;
    double X2 = 0;
    double Y2 = 0;
  };
  static constexpr double openBottom = 0;

  // No top, no bottom, a new unnamed structure.
  Section();
  // The band from the smaller to the larger y, with a new unnamed structure of
  // its own; then y1 below 0 ("WRT::wrongParam" with y1) or y1 not below y2
  // ("WRT::wrongParam" with y2).
  Section(double y1, double y2);
  // From older records: the 8.0 top with an open bottom and the columns of
  // the 8.0 table; the 9.0 name and band, with its structure when unnamed.
  explicit Section(const G8::Section& section);
  explicit Section(const G9::Section& section);
  Section& operator=(const G8::Section& section) { return *this = Section(section); }
  Section& operator=(const G9::Section& section) { return *this = Section(section); }
  // A named structure stays shared, an unnamed one is copied.
  Section(const Section& other);
  Section& operator=(const Section& other);

  Band& GetRect() { return Rect; }
  const Band& GetRect() const { return Rect; }
  void SetRect(const Band& rect) { Rect = rect; }
  std::shared_ptr<TableStructure> GetTS() { return TS; }
  std::shared_ptr<TableStructure> GetTS() const { return TS; }
  void SetTS(std::shared_ptr<TableStructure> ts) { TS = std::move(ts); }
  const std::wstring& GetTSName() const { return TSName; }
  void SetTSName(const std::wstring& name) { TSName = name; }
  void Clear();

  // Named structures compare by identity, unnamed ones by value.
  bool operator==(const Section& other) const;
  bool operator!=(const Section& other) const { return !(*this == other); }

  // "TSName" (named) or "TS" (unnamed, the default structure too), then
  // "Rect" with "Y1" and, when set, "Y2" (all: every key).
  void Save(ExProperty& node, bool all) const;
  // Exactly one of "TSName" and "TS", and "Rect" with a "Y1" of 0 or more and
  // no "Y2" or one below it; a named section gets a private default
  // structure until its owner binds it. Failures are "WRT::wrongFormat"
  // (a horizontal limit "WRT::notImplemented"); a refused choice of
  // "TSName" and "TS" leaves the section as it was, any later failure leaves
  // it cleared and partly read.
  void Load(const Property& node);
  // Older texts: cleared, then the structure read from the whole node, no band.
  void Load_7_0_CL(const Property& node);
  void Load_7_0_Server(const Property& node);

private:
  // Finite and within the reach of a template's coordinates.
  static bool OnPageScale(double v);

  std::wstring TSName;
  std::shared_ptr<TableStructure> TS;
  Band Rect;
};

// The order of a group's tables: top to bottom.
bool SectionLess(const std::shared_ptr<Section>& a, const std::shared_ptr<Section>& b);

} // namespace WRT
} // namespace Brevanteclor
