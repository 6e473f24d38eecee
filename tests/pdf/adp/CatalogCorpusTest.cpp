// Real catalogs, CID fonts, character collections and DeviceN attributes of
// the corpus through their classes: each is built, and written back with the
// same entries (only the order may differ, modelled keys coming first; a
// catalog or CID font read without /Type gains it). The width lists of every
// CID font are also encoded from the decoded list and decoded again, which
// must give the same list.
#include "pdf/adp/Dictionary_CID_Font.h"
#include "pdf/adp/Dictionary_CID_SystemInfo.h"
#include "pdf/adp/Dictionary_CS_DeviceN_Attributes.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

#include <functional>
#include <iostream>

namespace Brevanteclor {
namespace MUZ {
namespace CatalogCorpusTestDetail {

using AccessTestSupport::Text;
using ADP::Document;

// Checks both directions: each entry read must be written with the same text, and nothing may be
// added except /Type with the name in addedType. A null addedType allows no addition at all. Order
// is ignored because entries are looked up by key.
void ExpectSameEntriesOf(const COS::Object& original, const COS::Object& written, const char* addedType) {
  for (const COS::DicItem& item : original.dictionary) {
    const COS::ConstObjectPtr value = written.dictionary.Get(item.key);
    if (!value) {
      // Recorded without stopping, so one run lists every lost key of the dictionary.
      ADD_FAILURE() << "lost /" << item.key << " of " << Text(original);
      continue;
    }
    EXPECT_EQ(Text(*item.value), Text(*value)) << "/" << item.key << " of " << Text(original);
  }
  for (const COS::DicItem& item : written.dictionary)
    if (!original.dictionary.Contains(item.key) &&
        !(addedType && item.key == "Type" && item.value && item.value->type == COS::Object::Type::Name &&
          item.value->text == addedType))
      ADD_FAILURE() << "added /" << item.key << " to " << Text(original);
}

bool NameIs(const COS::ConstObjectPtr& value, const char* name) {
  return value && value->type == COS::Object::Type::Name && value->text == name;
}

// Follows a reference and returns a direct value, or null, unchanged. GetCOSObject reports errors
// through its return value here, and an error becomes null, so callers need to test only the
// result.
COS::ConstObjectPtr Resolved(Document& document, const COS::ConstObjectPtr& value) {
  if (!value || value->type != COS::Object::Type::Reference)
    return value;
  COS::ObjectPtr resolved;
  return document.GetCOSObject(*value, resolved).empty() ? resolved : nullptr;
}

// Objects are counted once they have been built, even if the comparison then recorded failures;
// files are counted once they have been opened.
struct Tally {
  size_t files = 0, catalogs = 0, cidFonts = 0, widthLists = 0, systemInfos = 0, deviceN = 0;
};

// The object must not be null, since it is printed before anything else. Returns the built object
// for further checks, or null after recording a failure if the class threw KOB::Errors.
template <class T>
std::unique_ptr<T> BuildAndCompare(Document& document, const COS::ConstObjectPtr& object, size_t& count,
                                   const char* addedType) {
  SCOPED_TRACE(Text(*object));
  try {
    auto typed = std::make_unique<T>(document, object);
    ExpectSameEntriesOf(*object, *typed->SaveSerialize(), addedType);
    ++count;
    return typed;
  } catch (const KOB::Errors& errors) {
    ADD_FAILURE() << "not built: " << errors.back().GetCode();
    return nullptr;
  }
}

// Encoding the decoded lists and decoding them again gives the same lists.
void CheckWidthsReencode(Document& document, const ADP::Dictionary_CID_Font& font, size_t& count) {
  // Only the two lists are copied, so the arrays are encoded from them and not taken from the
  // file. The result can be read again because a new font also writes its kind and an empty
  // /BaseFont name.
  ADP::Dictionary_CID_Font copy;
  copy.W = font.W;
  copy.W2 = font.W2;
  const ADP::Dictionary_CID_Font again(document, copy.SaveSerialize());
  // Equal sizes must be certain before the loop indexes both lists; a mismatch leaves this
  // function but not the corpus run.
  ASSERT_EQ(font.W.size(), again.W.size());
  for (size_t i = 0; i < font.W.size(); ++i) {
    EXPECT_EQ(font.W[i].First, again.W[i].First);
    EXPECT_EQ(font.W[i].Last, again.W[i].Last);
    EXPECT_EQ(font.W[i].Width, again.W[i].Width);
  }
  ASSERT_EQ(font.W2.size(), again.W2.size());
  for (size_t i = 0; i < font.W2.size(); ++i) {
    EXPECT_EQ(font.W2[i].First, again.W2[i].First);
    EXPECT_EQ(font.W2[i].Vy, again.W2[i].Vy);
  }
  // Counts fonts that have at least one list, so the printed tally shows how many really tested
  // the encoding.
  if (!font.W.empty() || !font.W2.empty())
    ++count;
}

TEST(CatalogCorpus, RealDictionariesRoundTripUnchanged) {
  size_t warnings = 0;
  // The sink refers to the local counter and must be replaced before this function returns.
  const ADP::WarningSink previous = ADP::SetWarningSink([&warnings](const std::string&) { ++warnings; });
  Tally tally;
  for (const std::string& path : AdpTestSupport::CorpusFiles()) {
    SCOPED_TRACE(path);
    std::unique_ptr<Document> document;
    try {
      document = AdpTestSupport::OpenTypedFile(path, 10, nullptr, true);
    } catch (const KOB::Errors&) {
      continue; // an encrypted file needs its password
    }
    ++tally.files;

    // The catalog as the document holds it.
    const ADP::Dictionary_CatalogPtr& root = document->GetRoot();
    ASSERT_FALSE(root.IsEmpty());
    // Touching a member makes the document read its catalog, so an error while building it shows
    // up here as a code.
    EXPECT_EQ("", AdpTestSupport::CodeOf([&] { (void)root->PageLayout; }));
    // Only a catalog with an object number can be fetched in its raw form and compared with what
    // the class writes.
    if (root.IsIndirect()) {
      COS::ObjectPtr object;
      try {
        object = document->GetCOSObject(root.GetObjID(), false);
      } catch (const KOB::Errors&) {
      }
      if (object && object->type == COS::Object::Type::Dictionary)
        BuildAndCompare<ADP::Dictionary_Catalog>(*document, object, tally.catalogs, "Catalog");
    }

    std::vector<COS::ObjID> ids;
    document->GetCOSDocument().GetExistingIndirectObjects(ids, 0, 0);
    // A std::function because the lambda calls itself. It descends through direct values only: a
    // reference is neither array nor dictionary, so the walk ends there, and its target is visited
    // from the list of object numbers. Cycles between objects therefore cannot trap it.
    std::function<void(const COS::ConstObjectPtr&, unsigned)> walk = [&](const COS::ConstObjectPtr& object,
                                                                         unsigned depth) {
      if (!object || depth > 32)
        return;
      if (object->type == COS::Object::Type::Array) {
        // The attributes are the optional fifth element of a DeviceN colour space; an array of
        // four has none.
        if (object->array.Size() == 5 && NameIs(object->array[0], "DeviceN")) {
          const COS::ConstObjectPtr attributes = Resolved(*document, object->array[4]);
          if (attributes && attributes->type == COS::Object::Type::Dictionary)
            BuildAndCompare<ADP::Dictionary_CS_DeviceN_Attributes>(*document, attributes, tally.deviceN, nullptr);
        }
        for (const COS::ObjectPtr& element : object->array)
          walk(element, depth + 1);
      }
      if (object->type != COS::Object::Type::Dictionary)
        return;
      const COS::ConstObjectPtr subtype = object->dictionary.Get("Subtype");
      // Recognised by /Subtype alone, so that fonts without /Type are tested too.
      if (NameIs(subtype, "CIDFontType0") || NameIs(subtype, "CIDFontType2")) {
        auto font = BuildAndCompare<ADP::Dictionary_CID_Font>(*document, object, tally.cidFonts, "Font");
        if (font)
          CheckWidthsReencode(*document, *font, tally.widthLists);
      }
      for (const COS::DicItem& item : object->dictionary) {
        // References are resolved here because the walk would not follow them. A collection shared
        // by two fonts is compared and counted twice.
        if (item.key == "CIDSystemInfo") {
          const COS::ConstObjectPtr info = Resolved(*document, item.value);
          if (info && info->type == COS::Object::Type::Dictionary)
            BuildAndCompare<ADP::Dictionary_CID_SystemInfo>(*document, info, tally.systemInfos, nullptr);
        }
        walk(item.value, depth + 1);
      }
    };
    for (const COS::ObjID& id : ids) {
      COS::ObjectPtr object;
      try {
        object = document->GetCOSObject(id, false);
      } catch (const KOB::Errors&) {
        continue; // a damaged object is another test's business
      }
      // Each indirect object starts again at depth 0; the limit of 32 applies to nesting inside
      // one object.
      walk(object, 0);
    }
  }
  ADP::SetWarningSink(previous);
  std::cout << "catalog corpus: " << tally.files << " files, " << tally.catalogs << " catalogs, " << tally.cidFonts
            << " CID fonts (" << tally.widthLists << " with widths), " << tally.systemInfos
            << " character collections, " << tally.deviceN << " DeviceN attributes, " << warnings << " warnings"
            << std::endl;
  // These floors keep the test from passing when the corpus is empty or the search no longer finds
  // anything.
  EXPECT_GT(tally.catalogs, 20u);
  EXPECT_GT(tally.cidFonts, 0u);
}

} // namespace CatalogCorpusTestDetail
} // namespace MUZ
} // namespace Brevanteclor
