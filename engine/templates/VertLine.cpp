#include "engine/templates/VertLine.h"

#include "engine/Raise.h"
#include "engine/templates/G8VertLine.h"
#include "engine/templates/G9VertLine.h"
#include "engine/templates/PropertyNodes.h"

#include <limits>

namespace Brevanteclor {
namespace WRT {

namespace {
// The records name their raising functions by these fixed texts, the same on
// every compiler, rather than by the compiler's own spelling of the types.
const char kConstructor[] = "Brevanteclor::WRT::VertLine::VertLine(Brevanteclor::KOB::Points, "
                            "Brevanteclor::WRT::VertLine::Type, const wstring&, const wstring&)";
const char kSetX1[] = "void Brevanteclor::WRT::VertLine::SetX1(Brevanteclor::WRT::VertLine::X1)";
const char kSetType[] = "void Brevanteclor::WRT::VertLine::SetType(Brevanteclor::WRT::VertLine::Type)";
const char kStrToProp[] = "void Brevanteclor::WRT::StrToProp(const wstring&, Brevanteclor::WRT::VertLine::Type&)";
const char kPropToStr[] = "std::wstring Brevanteclor::WRT::PropToStr(Brevanteclor::WRT::VertLine::Type)";
const char kLoad[] = "void Brevanteclor::WRT::VertLine::Load(const Brevanteclor::WRT::Property&)";
} // namespace

#define WRT_VERTLINE_THROW(where, code, ...)                                                                           \
  throw KOB::Errors(KOB::ErrorCode(GetErrorCodeName(code)), where, __LINE__, ##__VA_ARGS__)

VertLine::X1 VertLine::GetX1Max() { return std::numeric_limits<double>::max(); }

VertLine::VertLine(KOB::Points x1, Type type_, const std::wstring& name_, const std::wstring& defaultValue_)
    : x(x1), type(type_), Name(name_), DefVal(defaultValue_) {
  if (x1 < 0)
    WRT_VERTLINE_THROW(kConstructor, wrongParam, x1);
}

VertLine::VertLine(const G8::VertLine& line) {
  SetDefaults();
  *this = line;
}

VertLine::VertLine(const G9::VertLine& line) {
  SetDefaults();
  *this = line;
}

VertLine& VertLine::operator=(const G8::VertLine& line) {
  SetDefaults();
  x = line.Pos;
  if (line.ColumnType < automatic || line.ColumnType > skipped)
    WRT_THROW(inconsistency, line.ColumnType);
  type = static_cast<Type>(line.ColumnType);
  return *this;
}

VertLine& VertLine::operator=(const G9::VertLine& line) {
  SetDefaults();
  x = line.GetPos();
  switch (line.GetColumnType()) {
  case G9::VertLine::automatic: type = automatic; break;
  case G9::VertLine::text: type = text; break;
  case G9::VertLine::skipped: type = skipped; break;
  default: WRT_THROW(inconsistency, static_cast<int>(line.GetColumnType()));
  }
  Name = line.GetColumnName();
  return *this;
}

void VertLine::SetDefaults() {
  x = GetX1Default();
  type = GetTypeDefault();
  Name = GetNameDefault();
  DefVal = GetDefValDefault();
}

void VertLine::SetX1(X1 value) {
  if (GetX1Min() > value || GetX1Max() < value)
    WRT_VERTLINE_THROW(kSetX1, outOfRange);
  x = value;
}

void VertLine::SetType(Type value) {
  if (static_cast<int>(value) < GetTypeMin() || static_cast<int>(value) > GetTypeMax())
    WRT_VERTLINE_THROW(kSetType, outOfRange);
  type = value;
}

void VertLine::Save(ExProperty& node, bool saveAll) const {
  if (saveAll || x != GetX1Default())
    node.AddSub(GetX1Name(), IsX1Applicable(), x == GetX1Default(), PropToStr(x), Attrs());
  if (saveAll || type != GetTypeDefault())
    node.AddSub(GetTypeName(), IsTypeApplicable(), type == GetTypeDefault(), PropToStr(type), Attrs());
  if (saveAll || !Name.empty())
    node.AddSub(GetNameName(), IsNameApplicable(), Name.empty(), Name, Attrs());
  if (saveAll || !DefVal.empty())
    node.AddSub(GetDefValName(), IsDefValApplicable(), DefVal.empty(), DefVal, Attrs());
}

void VertLine::Load(const Property& node) {
  SetDefaults();
  for (const Property& sub : node.subs) {
    try {
      const bool known = sub.name == GetX1Name() || sub.name == GetTypeName() || sub.name == GetNameName() ||
                         sub.name == GetDefValName();
      if (!known || !sub.subs.empty())
        WRT_VERTLINE_THROW(kLoad, wrongFormat, sub.name);
      if (sub.name == GetX1Name()) {
        double value = 0;
        StrToProp(sub.value, value);
        SetX1(value);
      } else if (sub.name == GetTypeName()) {
        Type value = automatic;
        StrToProp(sub.value, value);
        SetType(value);
      } else if (sub.name == GetNameName()) {
        SetName(sub.value);
      } else {
        SetDefVal(sub.value);
      }
    } catch (KOB::Errors& errors) {
      PropertyNodes::AddWrongFormat(errors, kLoad, __LINE__);
      throw;
    }
  }
  // A default value is held, compared and saved, but not read back.
  if (!DefVal.empty())
    WRT_VERTLINE_THROW(kLoad, notImplemented);
}

void StrToProp(const std::wstring& text, VertLine::Type& type) {
  if (text == L"auto")
    type = VertLine::automatic;
  else if (text == L"text")
    type = VertLine::text;
  else if (text == L"skipped")
    type = VertLine::skipped;
  else
    WRT_VERTLINE_THROW(kStrToProp, inconsistency, text);
}

std::wstring PropToStr(VertLine::Type type) {
  switch (type) {
  case VertLine::automatic: return L"auto";
  case VertLine::text: return L"text";
  case VertLine::skipped: return L"skipped";
  }
  WRT_VERTLINE_THROW(kPropToStr, inconsistency, static_cast<int>(type));
}

} // namespace WRT
} // namespace Brevanteclor
