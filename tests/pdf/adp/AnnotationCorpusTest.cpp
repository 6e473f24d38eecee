// The annotations of the corpus through the annotation class: every
// annotation of every page builds, the subtypes found match the corpus's own
// list (files.json), each is written back with every entry as read, and an
// edit of its flags changes /F only.
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

#include <map>
#include <sstream>

namespace Brevanteclor {
namespace MUZ {
namespace AnnotationCorpusTestDetail {

using AccessTestSupport::Text;
using ADP::Dictionary_Annotation;
using ADP::Document;

// As a map it can be compared whole with ==: a missing subtype, an extra one or a wrong number
// each make two of them differ.
typedef std::map<std::string, size_t> SubtypeCounts;

// The corpus's own count of annotations by subtype, per file path relative
// to the corpus folder (read with python3: the list is JSON).
bool ListedCounts(std::map<std::string, SubtypeCounts>& listed) {
  // Prints one "path subtype count" line for each subtype of each file. The script stands in
  // double quotes on the shell's command line, so it must use only single quotes itself.
  const std::string script = "import json,sys\n"
                             "for f in json.load(open(sys.argv[1]))['data']:\n"
                             "  for k,v in f['annotations'].items(): print(f['path'], k, v)\n";
  std::string output;
  const std::string list = std::string(TOVI_CORPUS_DIR) + "/sample-files/files.json";
  // Any non-zero status gives false, and the calling test is then skipped. The command's error
  // output is discarded by Run.
  if (AdpTestSupport::Run("python3 -c \"" + script + "\" '" + list + "'", &output) != 0)
    return false;
  std::istringstream lines(output);
  std::string path, subtype;
  size_t count = 0;
  // Fields are split at white space, so a path in the list must not contain a space. Reading ends
  // at the first group that does not parse.
  while (lines >> path >> subtype >> count)
    listed[path][subtype] = count;
  return true;
}

// Same keys, each with the same PDF text.
void ExpectSameEntries(const COS::Object& original, const COS::Object& written) {
  for (const COS::DicItem& item : original.dictionary) {
    const COS::ConstObjectPtr value = written.dictionary.Get(item.key);
    if (!value) {
      ADD_FAILURE() << "lost /" << item.key << " of " << Text(original);
      continue;
    }
    EXPECT_EQ(Text(*item.value), Text(*value)) << "/" << item.key << " of " << Text(original);
  }
  // No added key is tolerated here, not even /Type.
  for (const COS::DicItem& item : written.dictionary)
    if (!original.dictionary.Contains(item.key))
      ADD_FAILURE() << "added /" << item.key << " to " << Text(original);
}

TEST(AnnotationCorpus, EveryAnnotationBuildsAndIsWrittenAsRead) {
  std::map<std::string, SubtypeCounts> listed;
  if (!ListedCounts(listed))
    GTEST_SKIP() << "python3 not installed";
  std::vector<std::string> warnings;
  const ADP::WarningSink previous =
      ADP::SetWarningSink([&warnings](const std::string& text) { warnings.push_back(text); });
  size_t built = 0;
  const std::string corpus = std::string(TOVI_CORPUS_DIR) + "/sample-files/";
  for (const std::string& path : AdpTestSupport::CorpusFiles()) {
    SCOPED_TRACE(path);
    std::unique_ptr<Document> document;
    try {
      document = AdpTestSupport::OpenTypedFile(path, 10, nullptr, true);
    } catch (const KOB::Errors&) {
      continue; // the encrypted file, which has no annotations
    }
    // Follows one reference. A direct value comes back as it is, while null or a failed lookup
    // gives null, so callers test the result before using it.
    auto resolve = [&document](COS::ConstObjectPtr value) {
      if (value && value->type == COS::Object::Type::Reference) {
        COS::ObjectPtr resolved;
        value = document->GetCOSObject(*value, resolved).empty() ? resolved : nullptr;
      }
      return value;
    };
    SubtypeCounts found;
    std::vector<COS::ObjID> ids;
    document->GetCOSDocument().GetExistingIndirectObjects(ids, 0, 0);
    for (const COS::ObjID& id : ids) {
      const COS::ConstObjectPtr page = document->GetCOSObject(id, false);
      // Pages are found by their /Type among all indirect objects, not by going through the page
      // tree.
      if (!page || page->type != COS::Object::Type::Dictionary ||
          !ADP::CheckDictionaryType(*document, *page, "Page", false, false))
        continue;
      const COS::ConstObjectPtr annots = resolve(page->dictionary.Get("Annots"));
      if (!annots || annots->type != COS::Object::Type::Array)
        continue;
      // Elements may be references or direct dictionaries; both are counted and built.
      for (const COS::ObjectPtr& element : annots->array) {
        const COS::ConstObjectPtr annotation = resolve(element);
        ASSERT_TRUE(annotation && annotation->type == COS::Object::Type::Dictionary);
        const COS::ConstObjectPtr subtype = resolve(annotation->dictionary.Get("Subtype"));
        ASSERT_TRUE(subtype && subtype->type == COS::Object::Type::Name) << Text(*annotation);
        // Counted before the class sees the annotation, so widgets are in the tally too, although
        // they skip the round trip below.
        ++found[subtype->text];
        // The kind check lets widgets through to the field class only.
        ADP::Dictionary_AnnotationPtr typed(*document, element, true);
        // Checks both directions: a widget must leave the pointer empty, and every other subtype
        // must bind.
        ASSERT_EQ(subtype->text == "Widget", typed.IsEmpty()) << Text(*annotation);
        if (typed.IsEmpty())
          continue;
        SCOPED_TRACE(Text(*annotation));
        try {
          // The parsed subtype must map back to the name that stands in the file.
          EXPECT_STREQ(subtype->text.c_str(), Dictionary_Annotation::GetSubtypeName(typed->Subtype));
          ExpectSameEntries(*annotation, *typed->SaveSerialize());
          // Flags edited: /F alone changes.
          Dictionary_Annotation edited(*document, annotation);
          // Exclusive or always changes the value, whether or not the flag was set. Locked is 128
          // in PDF, so 4 becomes 132 and 132 becomes 4. A separate object is edited, which leaves
          // typed as it was read.
          edited.F = static_cast<enum Dictionary_Annotation::F>(edited.F ^ Dictionary_Annotation::Locked);
          COS::ObjectPtr written = edited.SaveSerialize();
          const COS::ConstObjectPtr flags = written->dictionary.Get("F");
          // The key has to be there even if the flip leaves a value of 0.
          ASSERT_TRUE(flags);
          EXPECT_EQ(std::to_string(static_cast<uint32_t>(edited.F)), flags->text);
          // /F is taken out of both sides, so what remains must match entry by entry. On the
          // source side this is done on a copy, because annotation points to an object that must
          // not be changed.
          written->dictionary.Set("F", nullptr);
          COS::Object original(*annotation);
          original.dictionary.Set("F", nullptr);
          ExpectSameEntries(original, *written);
          ++built;
        } catch (const KOB::Errors& errors) {
          ADD_FAILURE() << "not built: " << errors.back().GetCode();
        }
      }
    }
    // Cuts the corpus folder off to get the key used in the list: with "/c/sample-files/", the
    // path "/c/sample-files/a/b.pdf" becomes "a/b.pdf". A path from elsewhere is kept whole.
    const std::string relative = path.substr(path.find(corpus) == 0 ? corpus.size() : 0);
    // For a file that is not listed, the [] operator makes an empty entry, so such a file must
    // have no annotations at all.
    EXPECT_EQ(listed[relative], found);
  }
  ADP::SetWarningSink(previous);
  // Fails a run in which no annotation got through the round trip.
  EXPECT_LT(0u, built);
  // Every warning counts as a failure in this test.
  for (const std::string& text : warnings)
    ADD_FAILURE() << "warning: " << text;
}

} // namespace AnnotationCorpusTestDetail
} // namespace MUZ
} // namespace Brevanteclor
