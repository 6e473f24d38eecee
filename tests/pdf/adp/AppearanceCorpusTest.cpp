// The appearance, appearance characteristics, file specification, fixed
// print and destination dictionaries of the corpus through their classes:
// each is built, every appearance stream it binds loads as a stream, and the
// dictionary is written back with every entry as read.
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_AppearanceCharacteristics.h"
#include "pdf/adp/Dictionary_Destination.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_FixedPrint.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

#include <functional>
#include <iostream>

namespace Brevanteclor {
namespace MUZ {
namespace AppearanceCorpusTestDetail {

using AccessTestSupport::Text;
using ADP::Dictionary_Appearance;
using ADP::Document;

// forms counts the appearance streams that loaded, so it can exceed appearances, which counts the
// dictionaries holding them.
struct AppearanceCounts {
  size_t files = 0, appearances = 0, forms = 0, characteristics = 0, fileSpecs = 0, fixedPrints = 0, destinations = 0;
};

// Same keys with the same PDF text; a plain string must come back as itself.
void ExpectWrittenAsRead(const COS::Object& original, const COS::Object& written, const char* addedType) {
  // A file specification may be a plain string. It has no entries to go through, so its whole text
  // is compared.
  if (original.type != COS::Object::Type::Dictionary) {
    EXPECT_EQ(Text(original), Text(written));
    return;
  }
  for (const COS::DicItem& item : original.dictionary) {
    const COS::ConstObjectPtr value = written.dictionary.Get(item.key);
    if (!value) {
      ADD_FAILURE() << "lost /" << item.key << " of " << Text(original);
      continue;
    }
    EXPECT_EQ(Text(*item.value), Text(*value)) << "/" << item.key << " of " << Text(original);
  }
  // An added /Type passes whenever addedType is given; the name itself is not compared. With a
  // null addedType no new key is accepted.
  for (const COS::DicItem& item : written.dictionary)
    if (!original.dictionary.Contains(item.key) && !(addedType && item.key == "Type"))
      ADD_FAILURE() << "added /" << item.key << " to " << Text(original);
}

// Loads every form an appearance binds (the states of a dictionary too).
size_t LoadForms(Dictionary_Appearance& ap) {
  // Counts successes only. An appearance with a single stream under /N and the two states /On and
  // /Off under /D gives 3 when all of them load.
  size_t loaded = 0;
  auto loadForm = [&loaded](Dictionary_Appearance::FormPtr& form) {
    if (form.IsEmpty())
      return;
    // GetData makes the form load, and errors in the stream come out here. Catching them for each
    // form reports the bad one by its object number and lets the remaining forms be tried.
    try {
      (void)form->GetData();
      ++loaded;
    } catch (const KOB::Errors& errors) {
      ADD_FAILURE() << "appearance stream " << form.GetObjID().number << " not built: " << errors.back().GetCode();
    }
  };
  for (Dictionary_Appearance::FormPtr* form : {&ap.N_Form, &ap.R_Form, &ap.D_Form})
    loadForm(*form);
  // Each of the three appearances has one member for a single stream and another for a dictionary
  // of states. Both sets are visited, and whichever is empty adds nothing.
  for (Dictionary_Appearance::StatesPtr* states : {&ap.N_Dictionary, &ap.R_Dictionary, &ap.D_Dictionary})
    if (!states->IsEmpty())
      for (auto& state : (*states)->items)
        loadForm(state.second);
  return loaded;
}

// Builds a T, compares what it writes with the source and hands the object to the caller, who must
// delete it. The result is null when the library raised an error, which is already recorded as a
// failure. Differences in the text are recorded as well, but the object is still counted and
// returned.
template <class T>
T* Build(Document& document, const COS::ConstObjectPtr& object, size_t& count, const char* addedType = nullptr) {
  SCOPED_TRACE(Text(*object));
  try {
    auto* typed = new T(document, object);
    ExpectWrittenAsRead(*object, *typed->SaveSerialize(), addedType);
    ++count;
    return typed;
  } catch (const KOB::Errors& errors) {
    ADD_FAILURE() << "not built: " << errors.back().GetCode();
    return nullptr;
  }
}

TEST(AppearanceCorpus, EveryAppearanceBuildsAndRoundTrips) {
  std::vector<std::string> warnings;
  const ADP::WarningSink previous =
      ADP::SetWarningSink([&warnings](const std::string& text) { warnings.push_back(text); });
  AppearanceCounts counts;
  for (const std::string& path : AdpTestSupport::CorpusFiles()) {
    SCOPED_TRACE(path);
    std::unique_ptr<Document> document;
    try {
      // Read-only, so the corpus files are not changed.
      document = AdpTestSupport::OpenTypedFile(path, 10, nullptr, true);
    } catch (const KOB::Errors&) {
      continue; // an encrypted file needs its password
    }
    ++counts.files;
    // Follows one reference and gives null when the lookup fails. The key tests in the walk rely
    // on this: a broken reference matches none of them.
    auto resolve = [&document](COS::ConstObjectPtr value) {
      if (value && value->type == COS::Object::Type::Reference) {
        COS::ObjectPtr resolved;
        value = document->GetCOSObject(*value, resolved).empty() ? resolved : nullptr;
      }
      return value;
    };
    auto isDictionary = [](const COS::ConstObjectPtr& value) {
      return value && value->type == COS::Object::Type::Dictionary;
    };

    std::vector<COS::ObjID> ids;
    document->GetCOSDocument().GetExistingIndirectObjects(ids, 0, 0);
    // Visits the arrays and dictionaries nested in one indirect object. References are resolved
    // for the key tests only and never walked, so cycles end by themselves and a referenced object
    // is walked under its own id.
    std::function<void(const COS::ConstObjectPtr&, unsigned)> walk = [&](const COS::ConstObjectPtr& object,
                                                                         unsigned depth) {
      // The limit applies to nesting inside one object, since each id starts again at 0.
      if (!object || depth > 32)
        return;
      if (object->type == COS::Object::Type::Array)
        for (const COS::ObjectPtr& element : object->array)
          walk(element, depth + 1);
      if (object->type != COS::Object::Type::Dictionary)
        return;
      // The key decides which class is tried. A dictionary referenced from two places is built and
      // counted once for each of them.
      for (const COS::DicItem& item : object->dictionary) {
        const COS::ConstObjectPtr value = resolve(item.value);
        if (item.key == "AP" && isDictionary(value)) {
          // Kept in a smart pointer because its streams are still to be loaded. The other classes
          // are needed for the round trip alone, so their objects are deleted at once; deleting a
          // null result does nothing.
          std::unique_ptr<Dictionary_Appearance> ap(Build<Dictionary_Appearance>(*document, value, counts.appearances));
          if (ap)
            counts.forms += LoadForms(*ap);
        } else if (item.key == "MK" && isDictionary(value)) {
          delete Build<ADP::Dictionary_AppearanceCharacteristics>(*document, value, counts.characteristics);
        } else if ((item.key == "FS" || (item.key == "F" && isDictionary(value) && value->dictionary.Contains("EF"))) &&
                   value && ADP::Dictionary_FileSpecification::Accepts(*document, *value)) {
          delete Build<ADP::Dictionary_FileSpecification>(*document, value, counts.fileSpecs, "Filespec");
        } else if (item.key == "FixedPrint" && isDictionary(value)) {
          delete Build<ADP::Dictionary_FixedPrint>(*document, value, counts.fixedPrints);
        } else if (item.key == "Dests" && isDictionary(value)) {
          // Each entry is a named destination. Those given as a plain array are passed over, as
          // are the arrays of a name tree stored under the same key.
          for (const COS::DicItem& dest : value->dictionary) {
            const COS::ConstObjectPtr target = resolve(dest.value);
            if (isDictionary(target))
              delete Build<ADP::Dictionary_Destination>(*document, target, counts.destinations);
          }
        }
        // Goes on with the stored value even after a match, so dictionaries nested directly inside
        // a matched one are visited too.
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
  // Puts the earlier sink back before the local list it writes to is destroyed.
  ADP::SetWarningSink(previous);
  std::cout << "appearance corpus: " << counts.files << " files, " << counts.appearances << " appearances ("
            << counts.forms << " forms loaded), " << counts.characteristics << " characteristics, " << counts.fileSpecs
            << " file specifications, " << counts.fixedPrints << " fixed prints, " << counts.destinations
            << " destination dictionaries, " << warnings.size() << " warnings" << std::endl;
  // Listed for the reader of the log; they do not fail the test.
  for (const std::string& warning : warnings)
    std::cout << "  " << warning << std::endl;
  // Without these, an unreadable or empty corpus would pass with nothing checked. The other counts
  // may be zero.
  EXPECT_GT(counts.appearances, 0u);
  EXPECT_GT(counts.forms, 0u);
}

TEST(AppearanceCorpus, AttachmentFileSpecificationMadeByQpdf) {
  // qpdf writes an embedded file's specification with /F, /UF, /Desc and /EF.
  const std::string folder = AdpTestSupport::WorkDir("attachment");
  // The name and the description given to qpdf are the values expected further down.
  AdpTestSupport::WriteFile(folder + "/note.txt", "hello\n");
  const std::string source = std::string(TOVI_CORPUS_DIR) + "/sample-files/001-trivial/minimal-document.pdf";
  // The command changes into the work folder first, so that the attachment can be named by its
  // bare file name. The corpus path must therefore be absolute. The last "--" closes the
  // attachment options. Without qpdf the test fails here; it is not skipped.
  ASSERT_EQ(0, AdpTestSupport::Run("cd '" + folder + "' && qpdf '" + source +
                                   "' out.pdf --add-attachment note.txt --description='a note' --"))
      << "qpdf could not add the attachment";
  auto document = AdpTestSupport::OpenTypedFile(folder + "/out.pdf", 10, nullptr, true);
  std::vector<COS::ObjID> ids;
  document->GetCOSDocument().GetExistingIndirectObjects(ids, 0, 0);
  size_t found = 0;
  for (const COS::ObjID& id : ids) {
    COS::ObjectPtr object = document->GetCOSObject(id, false);
    // The specification is recognised by its /EF entry, as its object number is up to qpdf.
    if (!object || object->type != COS::Object::Type::Dictionary || !object->dictionary.Contains("EF"))
      continue;
    ++found;
    // Built from a reference to the object, the way an owning dictionary would hold it, and not
    // from the dictionary itself. The pointer must have bound before its members are read.
    ADP::Dictionary_FileSpecificationPtr spec(*document, std::make_shared<COS::Object>(COS::ObjID(id)), true);
    ASSERT_FALSE(spec.IsEmpty());
    // /F is compared as a byte string, while /UF and /Desc are text strings compared as UTF-16.
    EXPECT_EQ("note.txt", spec->F);
    EXPECT_EQ(u"note.txt", spec->UF.text);
    EXPECT_EQ(u"a note", spec->Desc.text);
    EXPECT_FALSE(spec->EF.IsEmpty());
    // The class also accepts a bare string, so this confirms that the dictionary form was
    // recognised.
    EXPECT_FALSE(spec->IsPlainString());
    // With a null addedType, the written dictionary may not gain any key, /Type included.
    ExpectWrittenAsRead(*object, *spec->SaveSerialize(), nullptr);
  }
  // One file was attached, so exactly one specification must turn up. This also fails when the
  // loop matched nothing.
  EXPECT_EQ(1u, found);
}

} // namespace AppearanceCorpusTestDetail
} // namespace MUZ
} // namespace Brevanteclor
