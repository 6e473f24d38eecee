// Every font dictionary, font descriptor and graphics state parameter
// dictionary stored as an object of a corpus file is read through its class
// and written back unchanged, and the descriptors and descendant fonts the
// fonts refer to can be loaded.
#include "pdf/adp/Dictionary_CID_Font.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_FontDescriptor.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

#include <iostream>

namespace Brevanteclor {
namespace MUZ {
namespace FontCorpusTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::Text;
using ADP::Document;

std::string TypeOf(const COS::Object& object) {
  const COS::ConstObjectPtr type = object.dictionary.Get("Type");
  return type && type->type == COS::Object::Type::Name ? type->text : std::string();
}

bool IsSimpleOrType0Font(const COS::Object& object) {
  const COS::ConstObjectPtr subtype = object.dictionary.Get("Subtype");
  if (!subtype || subtype->type != COS::Object::Type::Name)
    return false;
  for (const char* kind : {"Type1", "MMType1", "TrueType", "Type3", "Type0"})
    if (subtype->text == kind)
      return true;
  return false;
}

// The written form must be the stored one, entry for entry.
void ExpectSameEntries(const COS::Object& stored, const COS::Object& written, const std::string& where) {
  EXPECT_TRUE(stored.IsEqual(written)) << where << "\n  stored:  " << Text(stored) << "\n  written: " << Text(written);
}

template <class T> bool BuildAndCompare(Document& doc, const COS::ConstObjectPtr& object, const std::string& where) {
  try {
    T typed(doc, object);
    ExpectSameEntries(*object, *typed.SaveSerialize(), where);
    return true;
  } catch (const KOB::Errors& errors) {
    ADD_FAILURE() << where << ": " << errors.ToString(true);
    return false;
  }
}

TEST(FontCorpusTest, FontsDescriptorsAndGraphicsStatesAreWrittenBackUnchanged) {
  size_t fonts = 0, descriptors = 0, states = 0, loaded = 0;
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
      if (!object || object->type != COS::Object::Type::Dictionary)
        continue;
      const std::string where = path + " object " + std::to_string(id.number);
      const std::string type = TypeOf(*object);
      if (type == "Font" && IsSimpleOrType0Font(*object)) {
        fonts += BuildAndCompare<ADP::Dictionary_Font>(*doc, object, where);
        // What a font refers to is built when used.
        ADP::Dictionary_FontPtr font(doc->GetObjectPtr(id));
        try {
          if (!font->FontDescriptor.IsEmpty()) {
            font->FontDescriptor->GetKeyTable(); // loads it
            ++loaded;
          }
          for (const auto& descendant : font->DescendantFonts) {
            descendant->GetKeyTable();
            ++loaded;
          }
        } catch (const KOB::Errors& errors) {
          ADD_FAILURE() << where << " (members): " << errors.ToString(true);
        }
      } else if (type == "FontDescriptor") {
        descriptors += BuildAndCompare<ADP::Dictionary_FontDescriptor>(*doc, object, where);
      } else if (type == "ExtGState") {
        states += BuildAndCompare<ADP::Dictionary_GraphicsStateParameter>(*doc, object, where);
      }
    }
  }
  std::cout << "fonts " << fonts << ", descriptors " << descriptors << ", graphics states " << states
            << ", members loaded " << loaded << "\n";
  EXPECT_GT(fonts, 0u);
  EXPECT_GT(descriptors, 0u);
  EXPECT_GT(states, 0u);
  EXPECT_GT(loaded, 0u);
}

} // namespace FontCorpusTestDetail
} // namespace MUZ
} // namespace Brevanteclor
