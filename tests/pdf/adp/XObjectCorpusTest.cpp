// Every indirect external object and pattern of the corpus builds through
// its class and, unchanged, is written back with the entries it was read
// with and its stored bytes; an entry added changes nothing else.
#include "pdf/adp/Dictionary_Pattern_Type2.h"
#include "pdf/adp/Stream_Pattern_Type1.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/adp/Stream_XObject_PostScript.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

#include <iostream>

namespace Brevanteclor {
namespace MUZ {
namespace XObjectCorpusTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::Text;

// Walks through the corpus files and checks that stored images, forms, PostScript objects and
// patterns survive reading and writing through their typed classes. KindOf classifies each
// undecoded object by its dictionary, the switch in the test picks the matching class, and Rewrite
// loads the object by its number and serialises it. This is done once untouched and once with an
// extra entry, and both results are compared with a copy of the stored object. The name lookup
// gives an empty string for a missing entry or one that is no name, so such objects fall through
// to Kind::None.
std::string NameOf(const COS::Object& object, const char* key) {
  const COS::ConstObjectPtr value = object.dictionary.Get(key);
  return value && value->type == COS::Object::Type::Name ? value->text : std::string();
}

// The class that models a stored object, or none.
enum class Kind { None, Image, Form, PostScript, Tiling, Shading };

// /PatternType decides first, by its presence alone: a stream with it is a tiling pattern,
// anything else with it a shading pattern. After that an object needs to be a stream with an
// explicit /Type, so a form without /Type gives None here and is passed over, although the form
// class would accept it.
Kind KindOf(const COS::Object& stored) {
  const std::string subtype = NameOf(stored, "Subtype");
  const std::string type = NameOf(stored, "Type");
  const bool isStream = stored.type == COS::Object::Type::Stream;
  if (stored.dictionary.Contains("PatternType"))
    return isStream ? Kind::Tiling : Kind::Shading;
  if (!isStream || (type != "XObject" && type != "Xobject"))
    return Kind::None;
  if (subtype == "Image")
    return Kind::Image;
  if (subtype == "Form")
    return Kind::Form;
  return subtype == "PS" ? Kind::PostScript : Kind::None;
}

// T has to be the class that fits the object's kind, since nothing is checked here. With touch
// set, one entry is added among the unmodelled ones before serialising, so the result should
// differ from the stored object by that entry alone.
template <class T> COS::ObjectPtr Rewrite(ADP::Document& doc, const COS::ObjID& id, bool touch) {
  ADP::Memory::SwapablePtr<T> typed(doc.GetObjectPtr(id));
  if (touch)
    typed->Unmodelled.Keep("TouchedByTest", std::make_shared<COS::Object>(true));
  return typed->SaveSerialize();
}

TEST(XObjectCorpus, EveryExternalObjectAndPatternWritesBackAsRead) {
  std::vector<std::string> warnings;
  const ADP::WarningSink previous = ADP::SetWarningSink([&](const std::string& text) { warnings.push_back(text); });
  // Indexed by the value of Kind, so there is one slot for each of the six enumerators and slot 0,
  // None, stays zero. A new enumerator needs a larger array.
  size_t counts[6] = {};
  for (const std::string& path : CorpusFiles()) {
    std::unique_ptr<ADP::Document> doc;
    try {
      doc = OpenTypedFile(path, 0, nullptr, true);
    } catch (const KOB::Errors&) {
      continue; // the password-protected sample
    }
    std::vector<COS::ObjID> ids;
    doc->GetCOSDocument().GetExistingIndirectObjects(ids, 0, 0);
    for (const COS::ObjID& id : ids) {
      COS::ObjectPtr stored;
      // The object is fetched undecoded because the comparison below covers the stored, still
      // filtered bytes. Objects that give an error or nothing are skipped.
      if (!doc->GetCOSObjectUndecoded(*RefTo(id.number, id.generation), stored).empty() || !stored)
        continue;
      const Kind kind = KindOf(*stored);
      if (kind == Kind::None)
        continue;
      const std::string where = path + " object " + std::to_string(id.number);
      // The comparison uses a copy without /Length, because the serialised object is expected to
      // come without that entry.
      COS::Object expected(*stored);
      expected.dictionary.Erase("Length");
      // Unchanged, then with one entry added: the rest stays as read.
      for (bool touch : {false, true}) {
        COS::ObjectPtr written;
        std::wstring failure;
        try {
          switch (kind) {
          case Kind::Image: written = Rewrite<ADP::Stream_XObject_Image>(*doc, id, touch); break;
          case Kind::Form: written = Rewrite<ADP::Stream_XObject_Form>(*doc, id, touch); break;
          case Kind::PostScript: written = Rewrite<ADP::Stream_XObject_PostScript>(*doc, id, touch); break;
          case Kind::Tiling: written = Rewrite<ADP::Stream_Pattern_Type1>(*doc, id, touch); break;
          // Only Shading reaches the default, as None was skipped above.
          default: written = Rewrite<ADP::Dictionary_Pattern_Type2>(*doc, id, touch); break;
          }
        } catch (const KOB::Errors& errors) {
          failure = errors.ToString(true);
        }
        // The caught error becomes text so that the message can name the file and object. The
        // assertion ends the test here because written is still null after a failure and is
        // dereferenced below.
        ASSERT_TRUE(failure.empty()) << where << " " << std::string(failure.begin(), failure.end());
        // The added entry must have arrived; it is then removed so that both passes compare with
        // the same expected object.
        if (touch) {
          ASSERT_TRUE(written->dictionary.Contains("TouchedByTest")) << where;
          written->dictionary.Erase("TouchedByTest");
        }
        EXPECT_TRUE(written->IsEqual(expected)) << where << "\n" << Text(written) << "\n" << Text(expected);
      }
      ++counts[static_cast<int>(kind)];
    }
  }
  ADP::SetWarningSink(previous);
  std::cout << "images " << counts[1] << ", forms " << counts[2] << ", PostScript " << counts[3] << ", tiling "
            << counts[4] << ", shading patterns " << counts[5] << ", warnings " << warnings.size() << "\n";
  // Without these two checks a corpus in which no object was recognised would pass. The other
  // kinds are printed but not required.
  EXPECT_GT(counts[1], 0u);
  EXPECT_GT(counts[2], 0u);
}

} // namespace XObjectCorpusTestDetail
} // namespace MUZ
} // namespace Brevanteclor
