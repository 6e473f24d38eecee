#pragma once
// One table of a template page range: a horizontal band bound to a table
// structure, with the name of that structure as stored when it was bound.
#include <memory>
#include <string>

namespace Brevanteclor {
namespace WRT {

class TableStructure;

class Section {
public:
  struct Band {
    double Y1 = 0;
    double Y2 = 0;
  };

  // The band from the smaller to the larger y, with a new unnamed structure of
  // its own; y1 below 0: "WRT::wrongParam".
  Section(double y1, double y2);

  Band& GetRect() { return m_band; }
  const Band& GetRect() const { return m_band; }
  const std::shared_ptr<TableStructure>& GetTS() const { return m_ts; }
  void SetTS(std::shared_ptr<TableStructure> ts) { m_ts = std::move(ts); }
  const std::wstring& GetTSName() const { return m_tsName; }
  void SetTSName(const std::wstring& name) { m_tsName = name; }

private:
  Band m_band;
  std::shared_ptr<TableStructure> m_ts;
  std::wstring m_tsName;
};

} // namespace WRT
} // namespace Brevanteclor
