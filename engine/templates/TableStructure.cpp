#include "engine/templates/TableStructure.h"

#include "engine/Raise.h"
#include "engine/templates/G8Section.h"
#include "engine/templates/G9Records.h"
#include "engine/templates/PropertyNodes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace WRT {

namespace TableStructureDetail {

VertLine::Type ClampedType(long long t) {
  return static_cast<VertLine::Type>(std::clamp<long long>(t, VertLine::automatic, VertLine::skipped));
}

TableStructure::HeaderFooterMode ClampedMode(long long m) {
  return static_cast<TableStructure::HeaderFooterMode>(
      std::clamp<long long>(m, TableStructure::cutAll, TableStructure::cutMain));
}

} // namespace TableStructureDetail

bool IsValidName(const std::wstring& name) {
  if (name.empty())
    return false;
  for (wchar_t c : name)
    // Compared signed: a negative value is no character either.
    if (static_cast<long>(c) <= 31)
      return false;
  auto blank = [](wchar_t c) { return c == 0x20 || c == 0xA0; };
  return !blank(name.front()) && !blank(name.back());
}

TableStructure::TableStructure(const G8::Section& section) {
  namespace D = TableStructureDetail;
  const double maxX = std::numeric_limits<double>::max();
  for (const G8::Section::Column& c : section.Columns)
    m_columns.push_back(VertLine(std::clamp<double>(c.X, 0, maxX), D::ClampedType(c.Type), c.Name, c.DefVal));
}

TableStructure::TableStructure(const G9::TableStructure& ts) {
  namespace D = TableStructureDetail;
  const double maxD = std::numeric_limits<double>::max();
  // The name is checked first: an invalid one refuses the whole record.
  SetName(ts.Name);
  for (const G9::VertLine& c : ts.Columns)
    m_columns.push_back(VertLine(PropertyNodes::Clamped(c.X1, 0, maxD), D::ClampedType(c.Type), c.Name, c.DefVal));
  m_hls = ts.HLs;
  m_headerOffset = PropertyNodes::Clamped(ts.HeaderOffset, 0, maxD);
  m_footerOffset = PropertyNodes::Clamped(ts.FooterOffset, std::numeric_limits<double>::lowest(), 0);
  m_headerMode = D::ClampedMode(ts.HeaderMode);
  m_footerMode = D::ClampedMode(ts.FooterMode);
}

void TableStructure::SetName(const std::wstring& name) {
  if (!name.empty() && !IsValidName(name))
    WRT_THROW(wrongParam, name);
  m_name = name;
}

void TableStructure::SetHeaderOffset(double offset) {
  if (!(offset >= 0 && offset <= std::numeric_limits<double>::max()))
    WRT_THROW(outOfRange);
  m_headerOffset = offset;
}

void TableStructure::SetFooterOffset(double offset) {
  if (!(offset >= std::numeric_limits<double>::lowest() && offset <= 0))
    WRT_THROW(outOfRange);
  m_footerOffset = offset;
}

void TableStructure::SetHeaderMode(HeaderFooterMode mode) {
  if (static_cast<int>(mode) < cutAll || static_cast<int>(mode) > cutMain)
    WRT_THROW(outOfRange);
  m_headerMode = mode;
}

void TableStructure::SetFooterMode(HeaderFooterMode mode) {
  if (static_cast<int>(mode) < cutAll || static_cast<int>(mode) > cutMain)
    WRT_THROW(outOfRange);
  m_footerMode = mode;
}

size_t TableStructure::GetTableLeftVLNo() const {
  for (size_t i = 0; i < m_columns.size(); ++i)
    if (m_columns[i].type != VertLine::skipped)
      return i;
  WRT_THROW(inconsistency);
}

size_t TableStructure::GetTableRightVLNo() const {
  for (size_t i = m_columns.size(); i > 0; --i)
    if (m_columns[i - 1].type != VertLine::skipped)
      return i;
  WRT_THROW(inconsistency);
}

bool TableStructure::IsSkipped() const {
  return std::all_of(m_columns.begin(), m_columns.end(),
                     [](const VertLine& l) { return l.type == VertLine::skipped; });
}

bool TableStructure::operator==(const TableStructure& o) const {
  return m_name == o.m_name && m_columns == o.m_columns && m_hls == o.m_hls &&
         m_headerOffset == o.m_headerOffset && m_footerOffset == o.m_footerOffset &&
         (m_headerOffset == 0 || m_headerMode == o.m_headerMode) &&
         (m_footerOffset == 0 || m_footerMode == o.m_footerMode);
}

void TableStructure::Save(ExProperty& node, bool all) const {
  namespace P = PropertyNodes;
  if (all || !m_name.empty())
    node.AddSub(L"Name", true, m_name.empty(), m_name, Attrs());
  for (const VertLine& line : m_columns)
    P::AddNode(node, L"VertLine", false, [&](ExProperty& child) { line.Save(child, all); });
  const bool hlsDefault = m_hls == HLsCalcParams();
  if (all || !hlsDefault)
    P::AddNode(node, L"HLsCalcParams", hlsDefault, [&](ExProperty& child) { m_hls.Save(child, all); });
  if (all || m_headerOffset != 0)
    node.AddSub(L"HeaderOffset", true, m_headerOffset == 0, PropToStr(m_headerOffset), Attrs());
  if (all || m_footerOffset != 0)
    node.AddSub(L"FooterOffset", true, m_footerOffset == 0, PropToStr(m_footerOffset), Attrs());
  if (all || m_headerMode != cutAll)
    node.AddSub(L"HeaderMode", true, m_headerMode == cutAll, PropToStr(m_headerMode), Attrs());
  if (all || m_footerMode != cutAll)
    node.AddSub(L"FooterMode", true, m_footerMode == cutAll, PropToStr(m_footerMode), Attrs());
}

void TableStructure::Load(const Property& node) {
  namespace P = PropertyNodes;
  TableStructure read;
  for (const Property& sub : node.subs) {
    try {
      if (sub.name == L"VertLine") {
        read.m_columns.push_back(VertLine::Load(sub));
      } else if (sub.name == L"HLsCalcParams") {
        read.m_hls.Load(sub);
      } else {
        const std::wstring& value = P::LeafValue(sub);
        HeaderFooterMode mode = cutAll;
        if (sub.name == L"Name") {
          read.SetName(value);
        } else if (sub.name == L"HeaderOffset") {
          read.SetHeaderOffset(P::ReadDouble(value));
        } else if (sub.name == L"FooterOffset") {
          read.SetFooterOffset(P::ReadDouble(value));
        } else if (sub.name == L"HeaderMode") {
          StrToProp(value, mode);
          read.SetHeaderMode(mode);
        } else if (sub.name == L"FooterMode") {
          StrToProp(value, mode);
          read.SetFooterMode(mode);
        } else {
          WRT_THROW(wrongFormat, sub.name);
        }
      }
    } catch (KOB::Errors& errors) {
      P::AddWrongFormat(errors, __PRETTY_FUNCTION__, __LINE__);
      throw;
    }
  }
  *this = read;
}

void TableStructure::Load_7_0_CL(const Property& node) { Load_7_0(node, true); }

void TableStructure::Load_7_0_Server(const Property& node) { Load_7_0(node, false); }

void TableStructure::Load_7_0(const Property& node, bool client) {
  namespace P = PropertyNodes;
  namespace D = TableStructureDetail;
  TableStructure read;
  for (const Property& sub : node.subs) {
    if (sub.name != L"VLine")
      continue;
    try {
      VertLine line(0, VertLine::automatic, std::wstring(), std::wstring());
      for (const Property& c : sub.subs) {
        const std::wstring& value = P::LeafValue(c);
        if (c.name == L"X1")
          line.x = PropertyNodes::Clamped(P::ReadDouble(value), 0, std::numeric_limits<double>::max());
        else if (c.name == L"Type")
          line.type = D::ClampedType(static_cast<long long>(
              PropertyNodes::Clamped(P::ReadDouble(value), VertLine::automatic, VertLine::skipped)));
        else if (client && c.name == L"Name")
          line.name = value;
        else if (client && c.name == L"DefVal")
          line.defaultValue = value;
      }
      read.m_columns.push_back(line);
    } catch (KOB::Errors& errors) {
      P::AddWrongFormat(errors, __PRETTY_FUNCTION__, __LINE__);
      throw;
    }
  }
  *this = read;
}

void StrToProp(const std::wstring& text, TableStructure::HeaderFooterMode& mode) {
  if (text == L"cutAll")
    mode = TableStructure::cutAll;
  else if (text == L"keepMain")
    mode = TableStructure::keepMain;
  else if (text == L"cutMain")
    mode = TableStructure::cutMain;
  else
    WRT_THROW(inconsistency, text);
}

std::wstring PropToStr(TableStructure::HeaderFooterMode mode) {
  switch (mode) {
  case TableStructure::cutAll: return L"cutAll";
  case TableStructure::keepMain: return L"keepMain";
  case TableStructure::cutMain: return L"cutMain";
  }
  WRT_THROW(inconsistency, static_cast<int>(mode));
}

} // namespace WRT
} // namespace Brevanteclor
