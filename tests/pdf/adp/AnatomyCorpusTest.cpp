// Real dictionaries of the corpus through their table-driven classes: every
// information dictionary, bead, thread, border style and border effect is
// built, and written back unchanged (each key with the same PDF text; only
// the order may differ, modelled keys coming first).
#include "pdf/adp/Dictionary_Bead.h"
#include "pdf/adp/Dictionary_BorderEffect.h"
#include "pdf/adp/Dictionary_BorderStyle.h"
#include "pdf/adp/Dictionary_DocumentInformation.h"
#include "pdf/adp/Dictionary_Thread.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

#include <functional>
#include <iostream>

namespace Brevanteclor {
namespace MUZ {
namespace AnatomyCorpusTestDetail {

using AccessTestSupport::Text;
using ADP::Document;

// The same keys with the same PDF text each; extraType is a /Type the class
// adds when the source had none.
void ExpectSameEntries(const COS::Object& original, const COS::Object& written, const char* extraType = nullptr) {
  // First pass looks for losses. Entries are looked up by key and compared as PDF text, so their
  // order in the two dictionaries does not matter. A missing key is reported and the loop goes on,
  // so one run names every lost entry.
  for (const COS::DicItem& item : original.dictionary) {
    const COS::ConstObjectPtr value = written.dictionary.Get(item.key);
    if (!value) {
      ADD_FAILURE() << "lost /" << item.key << " of " << Text(original);
      continue;
    }
    EXPECT_EQ(Text(*item.value), Text(*value)) << "/" << item.key << " of " << Text(original);
  }
  // Second pass looks for additions. The single tolerated one is /Type holding exactly the name
  // extraType: with "Border", << /W 1 >> may come back as << /Type /Border /W 1 >>, but a new /S
  // would fail.
  for (const COS::DicItem& item : written.dictionary)
    if (!original.dictionary.Contains(item.key) &&
        !(extraType && item.key == "Type" && item.value && item.value->type == COS::Object::Type::Name &&
          item.value->text == extraType))
      ADD_FAILURE() << "added /" << item.key << " to " << Text(original);
}

// Apart from files, these count the dictionaries that a class built and wrote, whether or not the
// comparison found differences.
struct Counts {
  size_t files = 0, infos = 0, beads = 0, threads = 0, borderStyles = 0, borderEffects = 0;
};

// Builds a T from the object, writes it back without any edit and compares the two. The trace puts
// the source dictionary's text into each failure message. Library errors become a test failure
// here, so one bad dictionary does not stop the walk over the others.
template <class T>
void CheckClass(Document& document, const COS::ConstObjectPtr& object, size_t& count, const char* extraType = nullptr) {
  SCOPED_TRACE(Text(*object));
  try {
    const T typed(document, object);
    ExpectSameEntries(*object, *typed.SaveSerialize(), extraType);
    ++count;
  } catch (const KOB::Errors& errors) {
    ADD_FAILURE() << "not built: " << errors.back().GetCode();
  }
}

// Looks at the direct value only: a /Type given by reference does not match.
bool HasName(const COS::Object& dictionary, const char* key, const char* name) {
  const COS::ConstObjectPtr value = dictionary.dictionary.Get(key);
  return value && value->type == COS::Object::Type::Name && value->text == name;
}

TEST(AnatomyCorpus, RealDictionariesRoundTripUnchanged) {
  std::vector<std::string> warnings;
  // The sink appends to the local list through a reference, so the previous sink has to be put
  // back before that list goes away.
  const ADP::WarningSink previous =
      ADP::SetWarningSink([&warnings](const std::string& text) { warnings.push_back(text); });
  Counts counts;
  for (const std::string& path : AdpTestSupport::CorpusFiles()) {
    SCOPED_TRACE(path);
    std::unique_ptr<Document> document;
    try {
      // Opened read-only, so the corpus stays as it is, and without a security handler.
      document = AdpTestSupport::OpenTypedFile(path, 10, nullptr, true);
    } catch (const KOB::Errors&) {
      continue; // an encrypted file needs its password
    }
    ++counts.files;

    // The information dictionary, as the document holds it.
    const auto& info = document->GetInfo();
    // Fetching needs an object number, so an information dictionary that is absent or direct is
    // passed over.
    if (!info.IsEmpty() && info.IsIndirect()) {
      COS::ObjectPtr object;
      try {
        // A failed fetch leaves object null, which skips this one check but still lets the file's
        // other objects be walked.
        object = document->GetCOSObject(info.GetObjID(), false);
      } catch (const KOB::Errors&) {
      }
      if (object && object->type == COS::Object::Type::Dictionary)
        CheckClass<ADP::Dictionary_DocumentInformation>(*document, object, counts.infos);
    }

    std::vector<COS::ObjID> ids;
    document->GetCOSDocument().GetExistingIndirectObjects(ids, 0, 0);
    // A std::function rather than a plain lambda, because the body calls itself by name. Nested
    // references are not followed, so a cycle between objects cannot trap the walk; each indirect
    // object is reached through its own id in the loop below.
    std::function<void(const COS::ConstObjectPtr&, unsigned)> walk = [&](const COS::ConstObjectPtr& object,
                                                                         unsigned depth) {
      // Depth counts the nesting inside one indirect object and starts again at 0 for the next.
      if (!object || depth > 32)
        return;
      if (object->type == COS::Object::Type::Array)
        for (const COS::ObjectPtr& element : object->array)
          walk(element, depth + 1);
      if (object->type != COS::Object::Type::Dictionary)
        return;
      if (HasName(*object, "Type", "Bead"))
        CheckClass<ADP::Dictionary_Bead>(*document, object, counts.beads);
      if (HasName(*object, "Type", "Thread"))
        CheckClass<ADP::Dictionary_Thread>(*document, object, counts.threads);
      for (const COS::DicItem& item : object->dictionary) {
        // Border dictionaries are recognised by the key that holds them, not by a /Type of their
        // own. One shared by two annotations is therefore checked twice.
        if (item.key == "BS" || item.key == "BE") {
          COS::ConstObjectPtr value = item.value;
          if (value->type == COS::Object::Type::Reference) {
            COS::ObjectPtr resolved;
            // If the lookup fails, value is still the Reference and the dictionary test below
            // drops it.
            if (document->GetCOSObject(*value, resolved).empty())
              value = resolved;
          }
          if (value && value->type == COS::Object::Type::Dictionary) {
            if (item.key == "BS")
              CheckClass<ADP::Dictionary_BorderStyle>(*document, value, counts.borderStyles, "Border");
            else
              CheckClass<ADP::Dictionary_BorderEffect>(*document, value, counts.borderEffects);
          }
        }
        // Passes the value as stored, not the resolved one, so a referenced object is not walked
        // from here.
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
      walk(object, 0);
    }
  }
  ADP::SetWarningSink(previous);
  std::cout << "anatomy corpus: " << counts.files << " files, " << counts.infos << " information dictionaries, "
            << counts.beads << " beads, " << counts.threads << " threads, " << counts.borderStyles << " border styles, "
            << counts.borderEffects << " border effects, " << warnings.size() << " warnings" << std::endl;
  // Warnings are printed for information and do not fail the test.
  for (const std::string& warning : warnings)
    std::cout << "  " << warning << std::endl;
  // CorpusFiles returns an empty list when the folder cannot be read, and the loop would then
  // check nothing. These lower bounds make such a run fail. Beads, threads and border effects have
  // no bound, so a corpus without them passes.
  EXPECT_GT(counts.files, 20u);
  EXPECT_GT(counts.infos, 10u);
  EXPECT_GT(counts.borderStyles, 0u);
}

} // namespace AnatomyCorpusTestDetail
} // namespace MUZ
} // namespace Brevanteclor
