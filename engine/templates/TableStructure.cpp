#include "engine/templates/TableStructure.h"

#include "common/NumberParsing.h"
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

// Pieces of a text cut at runs of spaces (only U+0020 separates).
std::vector<std::wstring> SpaceSeparated(const std::wstring& text) {
  std::vector<std::wstring> pieces;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == L' ')
      ++i;
    if (i >= text.size())
      break;
    const size_t end = text.find(L' ', i);
    const size_t stop = end == std::wstring::npos ? text.size() : end;
    pieces.push_back(text.substr(i, stop - i));
    i = stop;
  }
  return pieces;
}

void CheckSorted(std::vector<VertLine>& lines, const char* where, int line) {
  std::stable_sort(lines.begin(), lines.end());
  for (size_t i = 1; i < lines.size(); ++i)
    if (lines[i - 1].x == lines[i].x)
      throw KOB::Errors(KOB::ErrorCode(GetErrorCodeName(wrongFormat)), where, line, KOB::ErrorData(lines[i].x));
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
  SetDefaults();
  *this = section;
}

TableStructure::TableStructure(const G9::TableStructure& ts) {
  SetDefaults();
  *this = ts;
}

namespace TableStructureDetail {

HLsCalcParams::Mode OlderMode(int32_t mode, const char* where, int line) {
  if (mode < HLsCalcParams::modeStd || mode > HLsCalcParams::modeKeyCol)
    throw KOB::Errors(KOB::ErrorCode(GetErrorCodeName(inconsistency)), where, line, mode);
  return static_cast<HLsCalcParams::Mode>(mode);
}

} // namespace TableStructureDetail

TableStructure& TableStructure::operator=(const G8::Section& section) {
  SetDefaults();
  m_columns.resize(section.VertLines.size());
  for (size_t i = 0; i < section.VertLines.size(); ++i)
    m_columns[i] = section.VertLines[i];
  m_hls.SetMode(TableStructureDetail::OlderMode(section.HorLinesCalcMode, __PRETTY_FUNCTION__, __LINE__));
  m_hls.SetKeyColNo(section.HorLinesCalcKeyColumn);
  m_hls.SetShift(section.HorLinesShift);
  return *this;
}

TableStructure& TableStructure::operator=(const G9::TableStructure& ts) {
  SetDefaults();
  m_name = ts.GetName();
  for (const G9::VertLine& line : ts.GetVertLines())
    m_columns.push_back(VertLine(line));
  m_hls.SetMode(TableStructureDetail::OlderMode(ts.GetHorLinesCalcMode(), __PRETTY_FUNCTION__, __LINE__));
  m_hls.SetKeyColNo(ts.GetHorLinesCalcKeyColumn());
  m_hls.SetShift(ts.GetHorLinesShift());
  return *this;
}

TableStructure::HeaderOffset TableStructure::GetHeaderOffsetMax() { return std::numeric_limits<double>::max(); }

TableStructure::FooterOffset TableStructure::GetFooterOffsetMin() { return std::numeric_limits<double>::lowest(); }

void TableStructure::SetDefaults() {
  m_name = GetNameDefault();
  m_columns.clear();
  m_hls = GetHLsCalcParamsDefault();
  m_headerOffset = GetHeaderOffsetDefault();
  m_headerMode = GetHeaderModeDefault();
  m_footerOffset = GetFooterOffsetDefault();
  m_footerMode = GetFooterModeDefault();
}

void TableStructure::SetName(const std::wstring& name) {
  if (!name.empty() && !IsValidName(name))
    WRT_THROW(wrongParam, name);
  m_name = name;
}

void TableStructure::SetHeaderOffset(HeaderOffset offset) {
  if (offset < 0 || offset > std::numeric_limits<double>::max())
    WRT_THROW(outOfRange);
  m_headerOffset = offset;
}

void TableStructure::SetFooterOffset(FooterOffset offset) {
  if (offset < std::numeric_limits<double>::lowest() || offset > 0)
    WRT_THROW(outOfRange);
  m_footerOffset = offset;
}

void TableStructure::SetHeaderMode(HeaderMode mode) {
  if (static_cast<int>(mode) < cutAll || static_cast<int>(mode) > cutMain)
    WRT_THROW(outOfRange);
  m_headerMode = mode;
}

void TableStructure::SetFooterMode(FooterMode mode) {
  if (static_cast<int>(mode) < cutAll || static_cast<int>(mode) > cutMain)
    WRT_THROW(outOfRange);
  m_footerMode = mode;
}

size_t TableStructure::GetTableLeftVLNo() const {
  if (m_columns.empty())
    WRT_THROW(inconsistency);
  for (size_t i = 0; i < m_columns.size(); ++i)
    if (m_columns[i].type != VertLine::skipped)
      return i;
  WRT_THROW(inconsistency);
}

size_t TableStructure::GetTableRightVLNo() const {
  if (m_columns.empty())
    WRT_THROW(inconsistency);
  for (size_t i = m_columns.size(); i > 0; --i)
    if (m_columns[i - 1].type != VertLine::skipped)
      return i;
  WRT_THROW(inconsistency);
}

bool TableStructure::IsSkipped() const {
  if (m_columns.empty())
    WRT_THROW(inconsistency);
  return std::all_of(m_columns.begin(), m_columns.end(), [](const VertLine& l) { return l.type == VertLine::skipped; });
}

void TableStructure::RemoveCloseVLs(double distance) {
  if (m_columns.empty())
    return;
  // One pass: each line is measured from the line kept before it, which is
  // where the line on its left stands once the closer ones have gone.
  std::vector<VertLine> kept;
  kept.reserve(m_columns.size());
  kept.push_back(m_columns.front());
  for (size_t i = 1; i < m_columns.size(); ++i) {
    if (kept.back().x >= m_columns[i].x - distance) {
      if (m_hls.GetMode() == HLsCalcParams::modeKeyCol && kept.size() <= m_hls.GetKeyColNo())
        m_hls.SetMode(HLsCalcParams::modeStd);
      continue;
    }
    kept.push_back(m_columns[i]);
  }
  m_columns.swap(kept);
}

bool TableStructure::operator==(const TableStructure& o) const {
  return m_name == o.m_name && m_columns == o.m_columns && m_hls == o.m_hls && m_headerOffset == o.m_headerOffset &&
         (m_headerOffset == 0 || m_headerMode == o.m_headerMode) && m_footerOffset == o.m_footerOffset &&
         (m_footerOffset == 0 || m_footerMode == o.m_footerMode);
}

void TableStructure::Save(ExProperty& node, bool all) const {
  if (all || !m_name.empty())
    node.AddSub(GetNameName(), IsNameApplicable(), m_name.empty(), m_name, Attrs());
  for (const VertLine& line : m_columns)
    line.Save(node.AddSub(L"Col", IsColsApplicable(), false, Attrs()), all);
  const bool hlsDefault = m_hls == GetHLsCalcParamsDefault();
  if (all || !hlsDefault)
    m_hls.Save(node.AddSub(GetHLsCalcParamsName(), IsHLsCalcParamsApplicable(), hlsDefault, Attrs()), all);
  if (all || m_headerOffset != GetHeaderOffsetDefault())
    node.AddSub(GetHeaderOffsetName(), IsHeaderOffsetApplicable(), m_headerOffset == GetHeaderOffsetDefault(),
                PropToStr(m_headerOffset), Attrs());
  if (all || m_headerMode != GetHeaderModeDefault())
    node.AddSub(GetHeaderModeName(), IsHeaderModeApplicable(), m_headerMode == GetHeaderModeDefault(),
                PropToStr(m_headerMode), Attrs());
  if (all || m_footerOffset != GetFooterOffsetDefault())
    node.AddSub(GetFooterOffsetName(), IsFooterOffsetApplicable(), m_footerOffset == GetFooterOffsetDefault(),
                PropToStr(m_footerOffset), Attrs());
  if (all || m_footerMode != GetFooterModeDefault())
    node.AddSub(GetFooterModeName(), IsFooterModeApplicable(), m_footerMode == GetFooterModeDefault(),
                PropToStr(m_footerMode), Attrs());
}

void TableStructure::Load(const Property& node) {
  // In place from the defaults: a failure keeps what was applied before it,
  // a line whose own load failed included.
  SetDefaults();
  for (const Property& sub : node.subs) {
    try {
      if (sub.name == L"Col") {
        m_columns.push_back(VertLine());
        m_columns.back().Load(sub);
        continue;
      }
      if (sub.name == GetHLsCalcParamsName()) {
        m_hls.Load(sub);
        continue;
      }
      const bool known = sub.name == GetNameName() || sub.name == GetHeaderOffsetName() ||
                         sub.name == GetFooterOffsetName() || sub.name == GetHeaderModeName() ||
                         sub.name == GetFooterModeName();
      if (!known || !sub.subs.empty())
        WRT_THROW(wrongFormat, sub.name);
      double offset = 0;
      HeaderFooterMode mode = cutAll;
      if (sub.name == GetNameName()) {
        SetName(sub.value);
      } else if (sub.name == GetHeaderOffsetName()) {
        StrToProp(sub.value, offset);
        SetHeaderOffset(offset);
      } else if (sub.name == GetFooterOffsetName()) {
        StrToProp(sub.value, offset);
        SetFooterOffset(offset);
      } else if (sub.name == GetHeaderModeName()) {
        StrToProp(sub.value, mode);
        SetHeaderMode(mode);
      } else {
        StrToProp(sub.value, mode);
        SetFooterMode(mode);
      }
    } catch (KOB::Errors& errors) {
      PropertyNodes::AddWrongFormat(errors, __PRETTY_FUNCTION__, __LINE__);
      throw;
    }
  }
  if (m_columns.empty())
    WRT_THROW(wrongFormat);
  TableStructureDetail::CheckSorted(m_columns, __PRETTY_FUNCTION__, __LINE__);
  if (m_columns.front().x != 0)
    WRT_THROW(wrongFormat);
  if (m_hls.GetKeyColNo() >= m_columns.size()) {
    if (m_hls.GetMode() == HLsCalcParams::modeKeyCol)
      WRT_THROW(wrongFormat, KOB::ErrorData(m_hls.GetKeyColNo()), KOB::ErrorData(m_columns.size()));
    m_hls.SetKeyColNo(0);
  }
}

void TableStructure::Load_7_0_CL(const Property& node) { Load_7_0(node, __PRETTY_FUNCTION__); }

void TableStructure::Load_7_0_Server(const Property& node) { Load_7_0(node, __PRETTY_FUNCTION__); }

// The steps both 7.0 loaders share; their refusals carry the loader's own
// signature.
void TableStructure::Load_7_0(const Property& node, const char* where) {
  namespace D = TableStructureDetail;
  auto refuse = [where](int line, const KOB::ErrorData& data) {
    throw KOB::Errors(KOB::ErrorCode(GetErrorCodeName(wrongFormat)), where, line, data);
  };
  SetDefaults();
  if (node.HasSub(L"aVLines")) {
    std::vector<int> positions;
    StrToArr(node.GetSub(L"aVLines").value, positions);
    if (positions.empty())
      refuse(__LINE__, KOB::ErrorData());
    m_columns.resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
      m_columns[i].SetX1(positions[i]);
    D::CheckSorted(m_columns, where, __LINE__);
    if (node.HasSub(L"aVLineTypes")) {
      const std::vector<std::wstring> pieces = D::SpaceSeparated(node.GetSub(L"aVLineTypes").value);
      if (pieces.size() < m_columns.size())
        refuse(__LINE__, KOB::ErrorData(pieces.size()));
      for (size_t i = 0; i < m_columns.size(); ++i) {
        if (pieces[i] == L"D")
          m_columns[i].SetType(VertLine::automatic);
        else if (pieces[i] == L"@")
          m_columns[i].SetType(VertLine::text);
        else if (pieces[i] == L"-")
          m_columns[i].SetType(VertLine::skipped);
      }
    }
    if (m_columns.front().x != 0)
      refuse(__LINE__, KOB::ErrorData());
  }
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

void StrToArr(const std::wstring& text, std::vector<int>& array) {
  array.clear();
  const std::vector<std::wstring> pieces = TableStructureDetail::SpaceSeparated(text);
  array.reserve(pieces.size());
  for (const std::wstring& piece : pieces) {
    int32_t value = 0;
    try {
      StrToProp(piece, value);
    } catch (KOB::Errors&) {
      WRT_THROW(wrongFormat);
    }
    array.push_back(value);
  }
}

} // namespace WRT
} // namespace Brevanteclor
