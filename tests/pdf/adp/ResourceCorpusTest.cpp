// The named-resource maps of every corpus file (/Font, /XObject, /ExtGState,
// /ColorSpace, /Pattern, /Shading, /Properties of every page, form and Type 3
// font) read as typed name-keyed dictionaries and written back: the result
// must hold the same items as the file (keys sorted, values unchanged), and
// no stream may be decoded to sort XObjects by kind.
#include "pdf/adp/Dictionary.h"
#include "pdf/adp/Dictionary3.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/Stub.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

#include <iostream>

namespace Brevanteclor {
namespace MUZ {
namespace ResourceCorpusTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::TestFont;
using AccessTestSupport::TestFontPtr;
using AccessTestSupport::TestFormPtr;
using AccessTestSupport::TestImagePtr;
using AccessTestSupport::TestPostScriptPtr;
using AccessTestSupport::Text;
using ADP::Document;

typedef ADP::Dictionary3<TestImagePtr, TestPostScriptPtr, TestFormPtr> XObjectMap;

TEST(ResourceCorpusTest, ResourceMapsAreWrittenBackWithTheSameItems) {
  size_t maps = 0, items = 0, images = 0, forms = 0, fonts = 0;
  for (const std::string& path : CorpusFiles()) {
    std::unique_ptr<Document> doc;
    try {
      doc = OpenTypedFile(path, 0, nullptr, true);
    } catch (const KOB::Errors&) {
      continue; // the password-protected sample
    }
    std::vector<COS::ObjID> ids;
    doc->GetCOSDocument().GetExistingIndirectObjects(ids, 0, 0);
    for (const COS::ObjID& id : ids) {
      COS::ConstObjectPtr object;
      try {
        object = doc->GetCOSObject(id, false);
      } catch (const KOB::Errors&) {
        continue; // damaged objects are other tests' business
      }
      if (!object || !object->dictionary.Contains("Resources"))
        continue;
      const COS::ConstObjectPtr resources = ADP::ResolveCOSObject(*doc, object->dictionary.Get("Resources"), false);
      if (!resources || resources->type != COS::Object::Type::Dictionary)
        continue;
      for (const COS::DicItem& item : resources->dictionary) {
        const std::string where = path + " object " + std::to_string(id.number) + " /" + item.key;
        const COS::ConstObjectPtr original = ADP::ResolveCOSObject(*doc, item.value, false);
        if (!original || original->type != COS::Object::Type::Dictionary)
          continue;
        COS::ObjectPtr written;
        if (item.key == "XObject") {
          XObjectMap map;
          ASSERT_TRUE(map.Fill(*doc, item.value, false)) << where;
          images += map.items1.size();
          forms += map.items3.size();
          for (const auto& entry : map.items1) {
            EXPECT_FALSE(entry.second.IsLoaded()) << where;
          }
          written = map.SaveSerialize();
        } else if (item.key == "Font") {
          ADP::Dictionary<TestFontPtr> map;
          ASSERT_TRUE(map.Fill(*doc, item.value, false)) << where;
          fonts += map.items.size();
          written = map.SaveSerialize();
        } else if (item.key == "ExtGState" || item.key == "ColorSpace" || item.key == "Pattern" ||
                   item.key == "Shading" || item.key == "Properties") {
          ADP::Dictionary<ADP::StubPtr> map;
          ASSERT_TRUE(map.Fill(*doc, item.value, false)) << where;
          written = map.SaveSerialize();
        } else {
          continue;
        }
        ++maps;
        items += original->dictionary.Size();
        EXPECT_TRUE(written->IsEqual(*original))
            << where << "\n  file:    " << Text(original) << "\n  written: " << Text(written);
        // Keys come out in byte order.
        for (uint64_t i = 1; i < written->dictionary.Size(); ++i) {
          EXPECT_LT(written->dictionary[i - 1].key, written->dictionary[i].key) << where;
        }
      }
    }
  }
  std::cout << "[ corpus   ] " << maps << " resource maps, " << items << " items; " << fonts << " fonts, " << images
            << " images, " << forms << " forms" << std::endl;
  EXPECT_GT(maps, 20u);
  EXPECT_GT(images, 0u);
}

} // namespace ResourceCorpusTestDetail
} // namespace MUZ
} // namespace Brevanteclor
