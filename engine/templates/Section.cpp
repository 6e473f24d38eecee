#include "engine/templates/Section.h"

#include "engine/Raise.h"
#include "engine/ml/ContentFields.h"
#include "engine/templates/G8Section.h"
#include "engine/templates/G9Records.h"
#include "engine/templates/PropertyNodes.h"
#include "engine/templates/TableStructure.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

bool Section::OnPageScale(double v) { return std::isfinite(v) && std::fabs(v) <= ML::ContentFields::kMaxCoordinate; }

Section::Section() : m_ts(std::make_shared<TableStructure>()) {}

Section::Section(double y1, double y2) : m_ts(std::make_shared<TableStructure>()) {
  if (!(y1 >= 0))
    WRT_THROW(wrongParam, y1);
  m_band.Y1 = std::min(y1, y2);
  m_band.Y2 = std::max(y1, y2);
  if (!(m_band.Y1 < m_band.Y2))
    WRT_THROW(wrongParam, y2);
}

Section::Section(const G8::Section& section) : m_ts(std::make_shared<TableStructure>(section)) {
  // A negative legacy top is brought to the page's top.
  m_band.Y1 = std::max(0.0, static_cast<double>(section.PosTop));
}

Section::Section(const G9::Section& section) : m_ts(std::make_shared<TableStructure>()) {
  if (!OnPageScale(section.Y1))
    WRT_THROW(wrongFormat, section.Y1);
  if (!OnPageScale(section.Y2))
    WRT_THROW(wrongFormat, section.Y2);
  m_tsName = section.TSName;
  if (section.TS && section.TS->GetName().empty())
    m_ts = std::make_shared<TableStructure>(*section.TS);
  m_band.Y1 = std::max(0.0, section.Y1);
  m_band.Y2 = section.Y2;
  if (m_band.Y2 != openBottom && !(m_band.Y1 < m_band.Y2))
    WRT_THROW(wrongFormat, section.Y2);
}

Section::Section(const Section& other) : m_band(other.m_band), m_tsName(other.m_tsName) {
  if (other.m_ts && !other.m_ts->GetName().empty())
    m_ts = other.m_ts;
  else
    m_ts = std::make_shared<TableStructure>(other.m_ts ? *other.m_ts : TableStructure());
}

Section& Section::operator=(const Section& other) {
  if (this != &other) {
    Section copy(other);
    m_band = copy.m_band;
    m_tsName = std::move(copy.m_tsName);
    m_ts = std::move(copy.m_ts);
  }
  return *this;
}

void Section::Clear() {
  m_band = Band();
  m_ts = std::make_shared<TableStructure>();
  m_tsName.clear();
}

bool Section::operator==(const Section& o) const {
  if (m_tsName != o.m_tsName || m_band.Y1 != o.m_band.Y1 || m_band.Y2 != o.m_band.Y2)
    return false;
  if (m_ts && !m_ts->GetName().empty())
    return m_ts == o.m_ts;
  if (!m_ts || !o.m_ts)
    return m_ts == o.m_ts;
  return *m_ts == *o.m_ts;
}

void Section::Save(ExProperty& node, bool all) const {
  namespace P = PropertyNodes;
  if (all || !m_tsName.empty())
    node.AddSub(L"TSName", true, m_tsName.empty(), m_tsName, Attrs());
  // An unnamed section writes its structure even while it is the default
  // one: without "TSName" or "TS" the section could not be read back.
  if (m_tsName.empty() && m_ts)
    P::AddNode(node, L"TS", *m_ts == TableStructure(), [&](ExProperty& child) { m_ts->Save(child, all); });
  const Band open;
  const bool rectDefault = m_band.Y1 == open.Y1 && m_band.Y2 == open.Y2;
  if (all || !rectDefault)
    P::AddNode(node, L"Rect", rectDefault, [&](ExProperty& rect) {
      if (all)
        rect.AddSub(L"X1", true, true, PropToStr(-1.0), Attrs());
      if (all || m_band.Y1 != open.Y1)
        rect.AddSub(L"Y1", true, m_band.Y1 == open.Y1, PropToStr(m_band.Y1), Attrs());
      if (all)
        rect.AddSub(L"X2", true, true, PropToStr(0.0), Attrs());
      if (all || m_band.Y2 != open.Y2)
        rect.AddSub(L"Y2", true, m_band.Y2 == open.Y2, PropToStr(m_band.Y2), Attrs());
    });
}

void Section::Load(const Property& node) {
  namespace P = PropertyNodes;
  bool haveName = false, haveTS = false;
  for (const Property& sub : node.subs) {
    haveName = haveName || sub.name == L"TSName";
    haveTS = haveTS || sub.name == L"TS";
  }
  // Written with every key, an unnamed section carries an empty name beside
  // its structure: the structure is what counts then.
  bool emptyNameBesideTS = false;
  if (haveName && haveTS) {
    emptyNameBesideTS = true;
    for (const Property& sub : node.subs)
      if (sub.name == L"TSName" && !sub.value.empty())
        emptyNameBesideTS = false;
  }
  if (haveName == haveTS && !emptyNameBesideTS)
    WRT_THROW(wrongFormat, haveName ? L"true" : L"false");
  Section read;
  double x1 = -1, x2 = 0;
  for (const Property& sub : node.subs) {
    try {
      if (sub.name == L"TSName") {
        read.m_tsName = P::LeafValue(sub);
      } else if (sub.name == L"TS") {
        if (sub.HasSub(L"Col")) {
          read.m_ts->Load(sub);
        } else {
          // A section's own structure before any column was set: its other
          // keys are read as a structure's, and it stays without lines.
          Property withLine = sub;
          withLine.subs.emplace_back();
          withLine.subs.back().name = L"Col";
          read.m_ts->Load(withLine);
          read.m_ts->GetCols().clear();
        }
      } else if (sub.name == L"Rect") {
        for (const Property& r : sub.subs) {
          if (r.name != L"X1" && r.name != L"Y1" && r.name != L"X2" && r.name != L"Y2")
            WRT_THROW(wrongFormat, sub.name);
          const double v = P::ReadDouble(P::LeafValue(r));
          // A band is a place on a page: infinities, NaN and heights no page
          // has are none.
          if (!OnPageScale(v))
            WRT_THROW(wrongFormat, r.value);
          (r.name == L"X1" ? x1 : r.name == L"Y1" ? read.m_band.Y1 : r.name == L"X2" ? x2 : read.m_band.Y2) = v;
        }
      } else {
        WRT_THROW(wrongFormat, sub.name);
      }
    } catch (KOB::Errors& errors) {
      P::AddWrongFormat(errors, __PRETTY_FUNCTION__, __LINE__);
      throw;
    }
  }
  if (x1 != -1)
    WRT_THROW(notImplemented, x1);
  if (x2 != 0)
    WRT_THROW(notImplemented, x2);
  if (read.m_band.Y1 == -1)
    WRT_THROW(wrongFormat);
  if (!(read.m_band.Y1 >= 0))
    WRT_THROW(wrongFormat, read.m_band.Y1);
  if (read.m_band.Y2 != openBottom && !(read.m_band.Y1 < read.m_band.Y2))
    WRT_THROW(wrongFormat, read.m_band.Y2);
  m_band = read.m_band;
  m_tsName = std::move(read.m_tsName);
  m_ts = std::move(read.m_ts);
}

void Section::Load_7_0_CL(const Property& node) {
  auto ts = std::make_shared<TableStructure>();
  ts->Load_7_0_CL(node);
  Clear();
  m_ts = ts;
}

void Section::Load_7_0_Server(const Property& node) {
  auto ts = std::make_shared<TableStructure>();
  ts->Load_7_0_Server(node);
  Clear();
  m_ts = ts;
}

bool SectionLess(const std::shared_ptr<Section>& a, const std::shared_ptr<Section>& b) {
  return a->GetRect().Y1 < b->GetRect().Y1;
}

} // namespace WRT
} // namespace Brevanteclor
