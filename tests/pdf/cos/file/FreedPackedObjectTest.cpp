// An incremental save that frees objects kept in an object stream of an
// earlier revision: the stream's other members are written again in the new
// revision, so that no entry still points into a stream that lists a freed
// number. qpdf reports such numbers as broken entries otherwise.
#include "pdf/cos/Object.h"
#include "tests/pdf/cos/file/DocumentProbe.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"
#include "tests/pdf/cos/file/FileFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace FreedPackedObjectTestDetail {

using COS::ObjID;
using DocumentTestSupport::ClassicBuilder;
namespace FF = FileFixtures;
namespace DP = DocumentProbe;

typedef DocumentTestSupport::LibraryTest FreedPackedObjectTest;

TEST_F(FreedPackedObjectTest, IncrementalSaveAfterFreeingPackedObjectsPassesQpdf) {
  if (!FF::HaveTool("qpdf"))
    GTEST_SKIP() << "qpdf not installed";
  ClassicBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /TovList 7 0 R >>").Add(2, "<< /Type /Pages /Kids [] /Count 0 >>");
  b.Add(3, "<< /Producer (p) >>").Add(4, "(four)").Add(5, "(five)").Add(6, "(six)").Add(7, "[4 0 R 5 0 R 6 0 R]");
  b.trailer += " /Info 3 0 R";
  FF::PrivateFolder folder("tovi-freed-packed");
  const std::string plain = folder.Path("plain.pdf");
  const std::string packed = folder.Path("packed.pdf");
  FF::WriteFile(plain, b.Build());
  ASSERT_EQ(FF::Status("qpdf --object-streams=generate " + FF::Quote(plain) + " " + FF::Quote(packed)), 0);

  // Free one member, two members, or a member and then write another.
  struct Case {
    const char* name;
    std::vector<uint32_t> freed;
    bool rewriteList;
  } const cases[] = {{"one", {5}, false}, {"two", {4, 6}, false}, {"one and a change", {5}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = folder.Path("saved.pdf");
    ObjID listID;
    DP::SaveIncremental(packed, target, "", [&](COS::Document& d) {
      // qpdf renumbers: the list is found through the catalog.
      listID = d.GetObject(d.GetRootObjID())->dictionary.Get("TovList")->id;
      const COS::ObjectPtr list = d.GetObject(listID);
      for (uint32_t index : c.freed)
        d.DeleteIndirectObject(list->array[index - 4]->id);
      if (c.rewriteList) {
        COS::Object copy = *list;
        copy.array.PushBack(std::make_shared<COS::Object>(int64_t(8)));
        d.WriteIndirectObject(listID, copy);
      }
    });
    EXPECT_EQ(FF::QpdfCheck(target, ""), 0) << FF::ReadFile(target).size();
    // Every survivor reads back with its value.
    const DP::Opened opened = DP::Open(target, "", false);
    const COS::ObjectPtr list = opened.document->GetObject(listID);
    for (uint32_t i = 0; i < 3; ++i) {
      const bool freed = std::find(c.freed.begin(), c.freed.end(), i + 4) != c.freed.end();
      EXPECT_EQ(opened.document->CheckIfIndirectObjectExists(list->array[i]->id), !freed) << i;
    }
    EXPECT_EQ(opened.document->GetObject(opened.document->GetInfoObjID())->dictionary.Get("Producer")->text, "p");
  }
}

} // namespace FreedPackedObjectTestDetail
} // namespace MUZ
} // namespace Brevanteclor
