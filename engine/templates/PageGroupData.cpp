/*
 * Copies, compares, saves and loads the data of a page group: header and footer properties, a list
 * of shared sections and the elastic flag. The public loads reset the object through the virtual
 * Reset, then pass the node to the reader for its format, which fills the fields in place. The
 * current and 8.0 readers sort sections by top and end each one before the next, while the 7.0
 * reader takes at most one table from the node itself.
 */
#include "engine/templates/PageGroupData.h"

#include "engine/Raise.h"
#include "engine/templates/G8PageRangePropsBase.h"
#include "engine/templates/G8Section.h"
#include "engine/templates/G9Records.h"
#include "engine/templates/PropertyNodes.h"
#include "engine/templates/TableStructure.h"

#include <algorithm>

namespace Brevanteclor {
namespace WRT {

// Copying the vector alone would share the sections, and moving a band in one group would then
// move it in the other. Entries must not be null, as each is dereferenced.
PageGroupData::PageGroupData(const PageGroupData& other) : m_props(other.m_props), m_elastic(other.m_elastic) {
  m_tables.reserve(other.m_tables.size());
  for (const auto& table : other.m_tables)
    m_tables.push_back(std::make_shared<Section>(*table));
}

PageGroupData& PageGroupData::operator=(const PageGroupData& other) {
  if (this != &other) {
    // The sections are copied before any field changes, so an exception while copying leaves this
    // group as it was.
    PageGroupData copy(other);
    m_props = copy.m_props;
    m_tables.swap(copy.m_tables);
    m_elastic = copy.m_elastic;
  }
  return *this;
}

// While this constructor runs, the virtual Reset called by the assignment is the base one, even
// when a derived object is being built.
PageGroupData::PageGroupData(const G9::PageGroup& group) { *this = group; }

PageGroupData& PageGroupData::operator=(const G9::PageGroup& group) {
  // Filled in place from the defaults: what is taken before a failure stays.
  Reset();
  m_props = group.Props;
  // Null entries are dropped, so the list can be shorter than the 9.0 one. The flag is taken last
  // and stays false if a section is refused.
  for (const auto& s : group.Sections)
    if (s)
      m_tables.push_back(std::make_shared<Section>(*s));
  m_elastic = group.IsElastic;
  return *this;
}

void PageGroupData::SetTables(const std::vector<std::shared_ptr<Section>>& tables) {
  for (size_t i = 0; i < tables.size(); ++i)
    if (!tables[i])
      WRT_THROW(wrongParam, static_cast<unsigned long long>(i));
  m_tables = tables;
}

bool PageGroupData::operator==(const PageGroupData& o) const {
  if (m_props != o.m_props || m_elastic != o.m_elastic || m_tables.size() != o.m_tables.size())
    return false;
  // A named structure compares by identity within Section. Copies share it, so a copied group
  // still equals its source.
  for (size_t i = 0; i < m_tables.size(); ++i)
    if (*m_tables[i] != *o.m_tables[i])
      return false;
  return true;
}

void PageGroupData::Reset() {
  m_props.Reset();
  m_tables.clear();
  m_elastic = false;
}

void PageGroupData::Save(ExProperty& node, bool all) const {
  namespace P = PropertyNodes;
  // The comparison decides both whether the node is written at all and whether it is marked as
  // default when everything is saved.
  const bool propsDefault = m_props == PageRangePropsBase();
  if (all || !propsDefault)
    P::AddNode(node, L"PageRangeProps", propsDefault, [&](ExProperty& child) { m_props.Save(child, all); });
  for (const auto& table : m_tables)
    P::AddNode(node, L"Table", false, [&](ExProperty& child) { table->Save(child, all); });
  if (all || m_elastic)
    node.AddSub(L"IsElastic", true, !m_elastic, m_elastic ? L"true" : L"false", Attrs());
}

// Every load starts from the defaults (a derived kind's too) and fills the
// object in place: after a failure it holds what was read before it.
void PageGroupData::Load(const Property& node) {
  Reset();
  ReadCurrent(node, __PRETTY_FUNCTION__);
}

void PageGroupData::Load_8_0(const Property& node) {
  Reset();
  Read_8_0(node, __PRETTY_FUNCTION__);
}

void PageGroupData::Load_7_0_CL(const Property& node) {
  Reset();
  Read_7_0(node, true);
}

void PageGroupData::Load_7_0_Server(const Property& node) {
  Reset();
  Read_7_0(node, false);
}

void PageGroupData::ReadCurrent(const Property& node, const char* where) {
  namespace P = PropertyNodes;
  // The qualified call resets the base fields only and leaves what a derived class keeps, such as
  // its page range.
  PageGroupData::Reset();
  // Children with other names are passed over without an error. PageGroup writes its "PageRange"
  // into this same node.
  for (const Property& sub : node.subs) {
    try {
      if (sub.name == L"PageRangeProps") {
        m_props.Load(sub);
      } else if (sub.name == L"Table") {
        // The section joins the list only after its load succeeds, so a table that fails is not
        // left there half read.
        auto section = std::make_shared<Section>();
        section->Load(sub);
        m_tables.push_back(section);
      } else if (sub.name == L"IsElastic") {
        m_elastic = P::ReadBool(P::LeafValue(sub));
      }
    } catch (KOB::Errors& errors) {
      P::AddWrongFormat(errors, where, __LINE__);
      throw;
    }
  }
  std::stable_sort(m_tables.begin(), m_tables.end(), SectionLess);
  for (size_t i = 0; i + 1 < m_tables.size(); ++i) {
    const Section::Band &a = m_tables[i]->GetRect(), &b = m_tables[i + 1]->GetRect();
    // Both ends count: after a table from 0 to 100, a next top of 100 is refused and 100.5 is
    // accepted. Taking min and max keeps the test valid for an open bottom, whichever side of the
    // top its marker lies.
    if (b.Y1 >= std::min(a.Y1, a.Y2) && b.Y1 <= std::max(a.Y1, a.Y2))
      WRT_THROW(wrongFormat, b.Y1);
  }
  // Tops of 50 and 200 give the first table a bottom of 199. The last table has no successor and
  // may stay open. This needs the sorted order from above.
  for (size_t i = 0; i + 1 < m_tables.size(); ++i) {
    Section::Band& a = m_tables[i]->GetRect();
    if (a.Y2 == Section::openBottom) {
      a.Y2 = m_tables[i + 1]->GetRect().Y1 - 1;
      // The next table starts within a point: no height would be left.
      if (!(a.Y1 < a.Y2))
        WRT_THROW(wrongFormat, static_cast<unsigned long long>(i));
    }
  }
  for (size_t i = 0; i + 1 < m_tables.size(); ++i) {
    const Section::Band &a = m_tables[i]->GetRect(), &b = m_tables[i + 1]->GetRect();
    if (a.Y1 == b.Y1 || a.Y2 > b.Y1)
      WRT_THROW(wrongFormat, static_cast<unsigned long long>(i));
  }
}

void PageGroupData::Read_8_0(const Property& node, const char* where) {
  namespace P = PropertyNodes;
  PageGroupData::Reset();
  G8::PageRangePropsBase props8(false);
  // The 8.0 properties get the whole node, not one child. Converting them brings positions into
  // today's limits and can itself throw, before any section is read.
  props8.Load(node);
  m_props = props8;
  std::vector<G8::Section> sections;
  for (const Property& sub : node.subs) {
    if (sub.name != L"Section")
      continue;
    try {
      G8::Section s;
      s.Load(sub);
      sections.push_back(s);
    } catch (KOB::Errors& errors) {
      P::AddWrongFormat(errors, where, __LINE__);
      throw;
    }
  }
  // Skipped sections count here, so a page on which every section is skipped loads with no tables.
  if (sections.empty())
    WRT_THROW(wrongFormat);
  std::stable_sort(sections.begin(), sections.end(),
                   [](const G8::Section& a, const G8::Section& b) { return a.PosTop < b.PosTop; });
  // After the sort equal tops are neighbours, so comparing adjacent pairs finds every duplicate.
  for (size_t i = 0; i + 1 < sections.size(); ++i)
    if (sections[i].PosTop == sections[i + 1].PosTop)
      WRT_THROW(wrongFormat, sections[i].PosTop);
  if (sections.front().PosTop != 0)
    WRT_THROW(wrongFormat, sections.front().PosTop);
  // A skipped section gives no table but still bounds the one above it. With tops 0, 300 (skipped)
  // and 500, the first table ends at 299, not 499.
  for (size_t i = 0; i < sections.size(); ++i) {
    if (sections[i].IsSkipped())
      continue;
    auto section = std::make_shared<Section>(sections[i]);
    // Tops are distinct whole points in ascending order: the bottom a point
    // above the next top stays at or below this top, and is refused when
    // it would leave no height.
    if (i + 1 < sections.size()) {
      section->GetRect().Y2 = static_cast<double>(sections[i + 1].PosTop) - 1;
      // Tops 0 and 1 would leave a band from 0 to 0 and are refused; tops 0 and 2 give 0 to 1.
      if (!(section->GetRect().Y1 < section->GetRect().Y2))
        WRT_THROW(wrongFormat, sections[i].PosTop);
    }
    m_tables.push_back(section);
  }
  for (size_t i = 0; i + 1 < m_tables.size(); ++i)
    if (m_tables[i]->GetRect().Y1 == m_tables[i + 1]->GetRect().Y1)
      WRT_THROW(wrongFormat, static_cast<unsigned long long>(i));
}

void PageGroupData::Read_7_0(const Property& node, bool client) {
  PageGroupData::Reset();
  auto section = std::make_shared<Section>();
  if (client)
    section->Load_7_0_CL(node);
  else
    section->Load_7_0_Server(node);
  // A 7.0 page without column lines has no table (rather than no page).
  if (!section->GetTS()->GetCols().empty() && !section->GetTS()->IsSkipped())
    m_tables.push_back(section);
  // The properties come after the table, so a failure here leaves the table in place, and a
  // failure in the table leaves the properties at their defaults.
  if (client)
    m_props.Load_7_0_CL(node);
  else
    m_props.Load_7_0_Server(node);
}

} // namespace WRT
} // namespace Brevanteclor
