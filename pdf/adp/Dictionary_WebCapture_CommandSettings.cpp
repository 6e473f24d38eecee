#include "pdf/adp/Dictionary_WebCapture_CommandSettings.h"

#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_WebCapture_CommandSettings::Dictionary_WebCapture_CommandSettings() { SetDefaults(Table()); }

Dictionary_WebCapture_CommandSettings::Dictionary_WebCapture_CommandSettings(Document& document,
                                                                             const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_WebCapture_CommandSettings::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_WebCapture_CommandSettings::Table() {
  static const KeyTable table{
      "Dictionary_WebCapture_CommandSettings", nullptr, CreatorCheck::None, TypeWrite::Always, {}};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
