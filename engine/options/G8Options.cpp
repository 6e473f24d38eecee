#include "engine/options/G8Options.h"

#include "engine/properties/Property.h"
#include "engine/templates/PropertyNodes.h"

namespace Brevanteclor {
namespace WRT {
namespace G8 {

namespace G8OptionsDetail {

void Read(const Property& sub, bool& value) { StrToProp(PropertyNodes::LeafValue(sub), value); }
void Read(const Property& sub, double& value) { StrToProp(PropertyNodes::LeafValue(sub), value); }
void Read(const Property& sub, uint32_t& value) { StrToProp(PropertyNodes::LeafValue(sub), value); }
void Read(const Property& sub, uint8_t& value) { StrToProp(PropertyNodes::LeafValue(sub), value); }
void Read(const Property& sub, int32_t& value) { value = PropertyNodes::ReadInt32(PropertyNodes::LeafValue(sub)); }
void Read(const Property& sub, PageRangePropsBase& value) { value.Load(sub); }

} // namespace G8OptionsDetail

void Options::Load(const Property& node) {
  // Into a copy: a failed load leaves the record as it was.
  Options read;
#define WRT_G8_READ(K)                                                                                                 \
  else if (sub.name == L## #K) {                                                                                       \
    G8OptionsDetail::Read(sub, read.m_##K);                                                                            \
  }
#define WRT_G8_READ_CN(K, T) WRT_G8_READ(K)
#define WRT_G8_READ_SP(K, T, def) WRT_G8_READ(K)
  try {
    for (const Property& sub : node.subs) {
      if (false) {
      }
      WRT_G8_OPTIONS_KEYS(WRT_G8_READ, WRT_G8_READ_CN, WRT_G8_READ_CN, WRT_G8_READ_SP)
    }
  } catch (KOB::Errors& errors) {
    PropertyNodes::AddWrongFormat(errors, __PRETTY_FUNCTION__, __LINE__);
    throw;
  }
#undef WRT_G8_READ
#undef WRT_G8_READ_CN
#undef WRT_G8_READ_SP
  *this = read;
}

} // namespace G8
} // namespace WRT
} // namespace Brevanteclor
