#include "engine/options/G8Options.h"

#include "engine/properties/Property.h"
#include "engine/templates/PropertyNodes.h"

#include <type_traits>

namespace Brevanteclor {
namespace WRT {
namespace G8 {

namespace G8OptionsDetail {

void RaiseOutOfRange(const char* where, int line) {
  throw KOB::Errors(KOB::ErrorCode(GetErrorCodeName(outOfRange)), where, line);
}

void Read(const Property& sub, bool& value) { StrToProp(PropertyNodes::LeafValue(sub), value); }
void Read(const Property& sub, double& value) { StrToProp(PropertyNodes::LeafValue(sub), value); }
void Read(const Property& sub, uint32_t& value) { StrToProp(PropertyNodes::LeafValue(sub), value); }
void Read(const Property& sub, uint8_t& value) { StrToProp(PropertyNodes::LeafValue(sub), value); }

// An 8.0 enumeration: its decimal number, one of 1..count; another number is
// "WRT::inconsistency" with the text.
int32_t ReadEnumeration(const Property& sub, int32_t count) {
  const std::wstring& text = PropertyNodes::LeafValue(sub);
  const int32_t v = PropertyNodes::ReadInt32(text);
  if (v < 1 || v > count)
    WRT_THROW(inconsistency, text);
  return v;
}

} // namespace G8OptionsDetail

void Options::Load(const Property& node) {
  // In place from the defaults: a failed load keeps what the children before
  // the failing one set.
  SetDefaults();
  Options& read = *this;
  // Every value goes through its key's setter, so a value out of the key's
  // range fails the load here rather than later in a conversion.
#define WRT_G8_READ_PLAIN(K, T)                                                                                        \
  else if (sub.name == L## #K) {                                                                                       \
    T value{};                                                                                                         \
    G8OptionsDetail::Read(sub, value);                                                                                 \
    read.Set##K(value);                                                                                                \
  }
#define WRT_G8_READ_CB(K) WRT_G8_READ_PLAIN(K, bool)
#define WRT_G8_READ_CN(K, T) WRT_G8_READ_PLAIN(K, T)
#define WRT_G8_READ_CE(K, n)                                                                                           \
  else if (sub.name == L## #K) {                                                                                       \
    read.Set##K(G8OptionsDetail::ReadEnumeration(sub, n));                                                             \
  }
#define WRT_G8_READ_SP(K, T, def)                                                                                      \
  else if (sub.name == L## #K) {                                                                                       \
    ReadSpecial(sub, read.K, [&](const T& value) { read.Set##K(value); });                                        \
  }
  auto ReadSpecial = [](const Property& sub, auto& member, auto set) {
    using T = std::decay_t<decltype(member)>;
    if constexpr (std::is_same_v<T, PageRangePropsBase>) {
      (void)set;
      member.Load(sub);
    } else if constexpr (std::is_same_v<T, int32_t>) {
      set(G8OptionsDetail::ReadEnumeration(sub, 3));
    } else {
      T value{};
      G8OptionsDetail::Read(sub, value);
      set(value);
    }
  };
  try {
    for (const Property& sub : node.subs) {
      if (false) {
      }
      WRT_G8_OPTIONS_KEYS(WRT_G8_READ_CB, WRT_G8_READ_CN, WRT_G8_READ_CE, WRT_G8_READ_SP)
    }
  } catch (KOB::Errors& errors) {
    PropertyNodes::AddWrongFormat(errors, __PRETTY_FUNCTION__, __LINE__);
    throw;
  }
#undef WRT_G8_READ_PLAIN
#undef WRT_G8_READ_CB
#undef WRT_G8_READ_CN
#undef WRT_G8_READ_CE
#undef WRT_G8_READ_SP
}

} // namespace G8
} // namespace WRT
} // namespace Brevanteclor
