// Every file of the corpus through the typed document: every object loads as
// a typed value (Stream for streams, Stub otherwise), stream data decodes,
// and what each object would write back is what the file holds.
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stub.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/StandardSecurityHandler.h"
#include "tests/pdf/adp/AdpTestSupport.h"

#include <iostream>

namespace Brevanteclor {
namespace MUZ {
namespace TypedDocumentCorpusTestDetail {

using namespace AdpTestSupport;
using ADP::Document;
using COS::Object;
using COS::ObjID;

// The corpus's one encrypted file opens with this user password.
COS::SecurityHandler::Ptr HandlerFor(const std::string& path) {
  if (path.find("password") != std::string::npos)
    return std::make_shared<COS::StandardSecurityHandler>("openpassword");
  return nullptr;
}

// Dictionaries equal but for /Length, which the writer sets from the data.
bool SameStreamEntries(const Object& a, const Object& b) {
  Object left(a), right(b);
  left.dictionary.Erase("Length");
  right.dictionary.Erase("Length");
  left.text.clear();
  right.text.clear();
  return left.IsEqual(right);
}

TEST(TypedDocumentCorpus, EveryObjectLoadsAndWouldBeWrittenBackUnchanged) {
  const std::vector<std::string> files = CorpusFiles();
  ASSERT_FALSE(files.empty());
  size_t objects = 0, streams = 0, decoded = 0, failedDecodes = 0;
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    std::unique_ptr<Document> doc;
    ASSERT_EQ("", CodeOf([&] { doc = OpenTypedFile(path, 10, HandlerFor(path), true); }));
    // A file without /Info (or one the reader repaired) counts as changed from
    // the start: the COS layer gives it what it lacks.
    const bool modifiedAtOpen = doc->IsModified();
    EXPECT_EQ(modifiedAtOpen, doc->GetCOSDocument().IsModified());
    std::vector<ObjID> ids;
    doc->GetCOSDocument().GetExistingIndirectObjects(ids, 0, 0);
    for (const ObjID& id : ids) {
      COS::ObjectPtr form;
      const std::string readCode = CodeOf(doc->GetCOSObjectUndecoded(Object(id), form));
      if (!readCode.empty())
        continue; // an object the file itself cannot give (damaged): nothing to compare
      ++objects;
      if (form->type == Object::Type::Stream) {
        ++streams;
        ADP::StreamPtr stream(doc->GetObjectPtr(id));
        const COS::ObjectPtr written = stream->SaveSerialize();
        EXPECT_EQ(form->text, written->text) << id.number;
        EXPECT_TRUE(SameStreamEntries(*form, *written)) << id.number;
        // Decoding: the data matches the COS layer's own decode, and the
        // stream is still written with its stored bytes afterwards.
        const std::string code = CodeOf([&] { stream->GetData(); });
        if (code.empty()) {
          ++decoded;
          EXPECT_EQ(doc->GetCOSObject(id, true)->text, stream->GetData()) << id.number;
          EXPECT_EQ(form->text, stream->SaveSerialize()->text) << id.number;
        } else {
          ++failedDecodes;
          EXPECT_EQ(code, CodeOf([&] { doc->GetCOSObject(id, true); })) << id.number;
        }
      } else {
        ADP::StubPtr stub(doc->GetObjectPtr(id));
        EXPECT_TRUE(stub->SaveSerialize()->IsEqual(*form)) << id.number;
      }
    }
    EXPECT_LE(doc->GetLoadedBulkyCount(), Document::MaxLoadedBulkyObjects + 1);
    EXPECT_EQ(modifiedAtOpen, doc->IsModified()); // loading is no change
  }
  std::cout << "[ corpus load ] " << files.size() << " files, " << objects << " objects, " << streams << " streams, "
            << decoded << " decoded, " << failedDecodes << " not decodable" << std::endl;
}

} // namespace TypedDocumentCorpusTestDetail
} // namespace MUZ
} // namespace Brevanteclor
