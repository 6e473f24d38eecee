#include "engine/templates/Section.h"

#include "engine/Raise.h"
#include "engine/templates/G8Section.h"
#include "engine/templates/G9Records.h"
#include "engine/templates/PropertyNodes.h"
#include "engine/templates/TableStructure.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace WRT {

namespace {
// Band positions read from a template stay within this many points of the
// page's origin.
constexpr double kMaxBandPosition = 1e6;
} // namespace

bool Section::OnPageScale(double v) { return std::isfinite(v) && std::fabs(v) <= kMaxBandPosition; }

Section::Section() : TS(std::make_shared<TableStructure>()) {}

Section::Section(double y1, double y2) : TS(std::make_shared<TableStructure>()) {
  Rect.Y1 = std::min(y1, y2);
  Rect.Y2 = std::max(y1, y2);
  if (!(y1 >= 0))
    WRT_THROW(wrongParam, y1);
  if (!(y1 < y2))
    WRT_THROW(wrongParam, y2);
}

Section::Section(const G8::Section& section) : TS(std::make_shared<TableStructure>(section)) {
  Rect.Y1 = static_cast<double>(section.PosTop);
}

Section::Section(const G9::Section& section) : TS(std::make_shared<TableStructure>()) {
  // A band is a place on a page: infinities, NaN and heights no page has
  // are none.
  if (!OnPageScale(section.Y1))
    WRT_THROW(wrongFormat, section.Y1);
  if (!OnPageScale(section.Y2))
    WRT_THROW(wrongFormat, section.Y2);
  TSName = section.TSName;
  if (section.TS && section.TS->GetName().empty())
    TS = std::make_shared<TableStructure>(*section.TS);
  Rect.Y1 = section.Y1;
  Rect.Y2 = section.Y2;
  // A bottom of its own lies below the top.
  if (Rect.Y2 != openBottom && !(Rect.Y1 < Rect.Y2))
    WRT_THROW(wrongFormat, section.Y2);
}

Section::Section(const Section& other) : TSName(other.TSName), Rect(other.Rect) {
  if (other.TS && !other.TS->GetName().empty())
    TS = other.TS;
  else
    TS = std::make_shared<TableStructure>(other.TS ? *other.TS : TableStructure());
}

Section& Section::operator=(const Section& other) {
  if (this != &other) {
    Section copy(other);
    Rect = copy.Rect;
    TSName = std::move(copy.TSName);
    TS = std::move(copy.TS);
  }
  return *this;
}

void Section::Clear() {
  Rect = Band();
  TS = std::make_shared<TableStructure>();
  TSName.clear();
}

bool Section::operator==(const Section& o) const {
  if (TSName != o.TSName || Rect.X1 != o.Rect.X1 || Rect.Y1 != o.Rect.Y1 || Rect.X2 != o.Rect.X2 ||
      Rect.Y2 != o.Rect.Y2)
    return false;
  if (TS && !TS->GetName().empty())
    return TS == o.TS;
  if (!TS || !o.TS)
    return TS == o.TS;
  return *TS == *o.TS;
}

void Section::Save(ExProperty& node, bool all) const {
  namespace P = PropertyNodes;
  if (all || !TSName.empty())
    node.AddSub(L"TSName", true, TSName.empty(), TSName, Attrs());
  // An unnamed section writes its structure even while it is the default
  // one: without "TSName" or "TS" the section could not be read back.
  if (TSName.empty() && TS)
    P::AddNode(node, L"TS", *TS == TableStructure(), [&](ExProperty& child) { TS->Save(child, all); });
  const Band open;
  const bool rectDefault = Rect.X1 == open.X1 && Rect.Y1 == open.Y1 && Rect.X2 == open.X2 && Rect.Y2 == open.Y2;
  if (all || !rectDefault)
    P::AddNode(node, L"Rect", rectDefault, [&](ExProperty& rect) {
      const std::pair<const wchar_t*, std::pair<double, double>> values[] = {{L"X1", {Rect.X1, open.X1}},
                                                                             {L"Y1", {Rect.Y1, open.Y1}},
                                                                             {L"X2", {Rect.X2, open.X2}},
                                                                             {L"Y2", {Rect.Y2, open.Y2}}};
      for (const auto& v : values)
        if (all || v.second.first != v.second.second)
          rect.AddSub(v.first, true, v.second.first == v.second.second, PropToStr(v.second.first), Attrs());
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
  Clear();
  for (const Property& sub : node.subs) {
    try {
      if (sub.name == L"TSName") {
        TSName = P::LeafValue(sub);
      } else if (sub.name == L"TS") {
        if (sub.HasSub(L"Col")) {
          TS->Load(sub);
        } else {
          // A section's own structure before any column was set: its other
          // keys are read as a structure's, and it stays without lines.
          Property withLine = sub;
          withLine.subs.emplace_back();
          withLine.subs.back().name = L"Col";
          TS->Load(withLine);
          TS->GetCols().clear();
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
          (r.name == L"X1" ? Rect.X1 : r.name == L"Y1" ? Rect.Y1 : r.name == L"X2" ? Rect.X2 : Rect.Y2) = v;
        }
      } else {
        WRT_THROW(wrongFormat, sub.name);
      }
    } catch (KOB::Errors& errors) {
      P::AddWrongFormat(errors, __PRETTY_FUNCTION__, __LINE__);
      throw;
    }
  }
  if (Rect.X1 != -1)
    WRT_THROW(notImplemented, Rect.X1);
  if (Rect.X2 != 0)
    WRT_THROW(notImplemented, Rect.X2);
  if (Rect.Y1 == -1)
    WRT_THROW(wrongFormat);
  if (!(Rect.Y1 >= 0))
    WRT_THROW(wrongFormat, Rect.Y1);
  if (Rect.Y2 != openBottom && !(Rect.Y1 < Rect.Y2))
    WRT_THROW(wrongFormat, Rect.Y2);
}

void Section::Load_7_0_CL(const Property& node) {
  Clear();
  TS->Load_7_0_CL(node);
}

void Section::Load_7_0_Server(const Property& node) {
  Clear();
  TS->Load_7_0_Server(node);
}

bool SectionLess(const std::shared_ptr<Section>& a, const std::shared_ptr<Section>& b) {
  return a->GetRect().Y1 < b->GetRect().Y1;
}

} // namespace WRT
} // namespace Brevanteclor
