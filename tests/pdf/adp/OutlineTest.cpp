// Outline items: the links of the tree bound unread, the three forms of
// /Dest, colour and style flags, lenient reading of bad entries, the written
// key order, and the outlines of real files checked against qpdf's view.
#include "common/StringConversions.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Destination.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Outline.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <set>

namespace Brevanteclor {
namespace MUZ {
namespace OutlineTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_Outline;
using ADP::Dictionary_OutlinePtr;
using ADP::Document;

struct WarningCapture {
  WarningCapture() {
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  ~WarningCapture() { ADP::SetWarningSink(previous); }
  std::vector<std::string> texts;
  ADP::WarningSink previous;
};

class OutlineTest : public ::testing::Test {
protected:
  // 3: a page; 4: an explicit destination; 5: a name; 6: a string; 7, 8: items.
  void SetUp() override {
    doc = DocumentWith({{3, "<< /Type /Page /Parent 2 0 R >>"},
                        {4, "[3 0 R /Fit]"},
                        {5, "/Chapter1"},
                        {6, "(chapter.1)"},
                        {7, "<< /Title (One) /Parent 9 0 R /Next 8 0 R >>"},
                        {8, "<< /Title (Two) /Parent 9 0 R /Prev 7 0 R >>"},
                        {9, "<< /Type /Outlines /First 7 0 R /Last 8 0 R /Count 2 >>"}});
  }
  std::unique_ptr<Dictionary_Outline> Read(const std::string& text) {
    return std::make_unique<Dictionary_Outline>(*doc, Parse(text));
  }

  std::unique_ptr<Document> doc;
  WarningCapture warnings;
};

TEST_F(OutlineTest, LinksAreBoundUnreadAndFollowed) {
  Dictionary_OutlinePtr root(*doc, RefTo(9), false);
  ASSERT_FALSE(root.IsEmpty());
  EXPECT_EQ("Outlines", root->Type->text);
  EXPECT_EQ(2, root->Count->value);
  EXPECT_FALSE(root->First.IsLoaded());
  EXPECT_EQ(u"One", root->First->Title->text);
  EXPECT_EQ(u"Two", root->First->Next->Title->text);
  // The chain comes back to the same shared records.
  EXPECT_TRUE(root->First->Next->Prev == root->First);
  EXPECT_TRUE(root->Last == root->First->Next);
  EXPECT_EQ("<< /Type /Outlines /First 7 0 R /Last 8 0 R /Count 2 >>", Text(root->SaveSerialize()));
}

TEST_F(OutlineTest, DestinationIsAnArrayANameOrAString) {
  const struct {
    const char* dest;
    bool destination, name, bytes;
  } cases[] = {
      {"[3 0 R /XYZ 0 100 null]", true, false, false},
      {"4 0 R", true, false, false},
      {"/Chapter1", false, true, false},
      {"5 0 R", false, true, false},
      {"(chapter.1)", false, false, true},
      {"6 0 R", false, false, true},
      {"<< /D [3 0 R /Fit] >>", false, false, false},
      {"12", false, false, false},
      {"99 0 R", false, false, false},
  };
  for (const auto& c : cases) {
    const std::string text = std::string("<< /Title (x) /Dest ") + c.dest + " >>";
    auto item = Read(text);
    EXPECT_EQ(c.destination, !item->Dest_Destination.IsEmpty()) << text;
    EXPECT_EQ(c.name, !item->Dest_Name.IsEmpty()) << text;
    EXPECT_EQ(c.bytes, !item->Dest_ByteString.IsEmpty()) << text;
    EXPECT_EQ(text, Text(item->SaveSerialize())); // a reference stays one; a refused value comes back as read
  }
  auto item = Read("<< /Dest 4 0 R /Title (x) >>");
  EXPECT_TRUE(item->Dest_Destination.IsIndirect());
  EXPECT_EQ(ADP::Destination::Fit, item->Dest_Destination->type);
  // A new destination of another kind replaces the one read, in its place.
  item->Dest_Destination.Reset();
  item->Dest_Name = ADP::Memory::SwapablePtr<ADP::Name>(new ADP::Name("Other"));
  EXPECT_EQ("<< /Title (x) /Dest /Other >>", Text(item->SaveSerialize()));
}

TEST_F(OutlineTest, ColourAndFlags) {
  const struct {
    const char* entries;
    size_t components;
    uint32_t flags;
    bool warned;
  } cases[] = {
      {"/C [1 0 0]", 3, 0, false}, {"/C [0.5 0.5]", 2, 0, false}, {"/C []", 0, 0, false},
      {"/C /Red", 0, 0, true},     {"/C [1 (x) 0]", 0, 0, true}, // refused: no components, the value kept as read
      {"/F 3", 0, 3, false},       {"/F 0", 0, 0, false},         {"/F -1", 0, 4294967295u, false},
      {"/F /Bold", 0, 0, true},
  };
  for (const auto& c : cases) {
    warnings.texts.clear();
    const std::string text = std::string("<< /Title (x) ") + c.entries + " >>";
    auto item = Read(text);
    EXPECT_EQ(c.components, item->C.size()) << text;
    EXPECT_EQ(c.flags, item->F) << text;
    EXPECT_EQ(c.warned, !warnings.texts.empty()) << text;
    EXPECT_EQ(text, Text(item->SaveSerialize()));
  }
  Dictionary_Outline fresh;
  fresh.Title = ADP::Memory::SwapablePtr<ADP::TextString>(new ADP::TextString(u"T"));
  EXPECT_EQ("<< /Title (T) >>", Text(fresh.SaveSerialize()));
  fresh.C = {0, 0, 1};
  fresh.F = 2;
  EXPECT_EQ("<< /Title (T) /C [0 0 1] /F 2 >>", Text(fresh.SaveSerialize()));
}

TEST_F(OutlineTest, KeysInTableOrderOtherEntriesKept) {
  auto item =
      Read("<< /F 1 /C [0 0 0] /SE 3 0 R /A << /S /GoTo /D [3 0 R /Fit] >> /Next 8 0 R /Title (t) /Parent 9 0 R >>");
  EXPECT_FALSE(item->A.IsEmpty());
  EXPECT_EQ("<< /Title (t) /Parent 9 0 R /Next 8 0 R /A << /S /GoTo /D [3 0 R /Fit] >> /C [0 0 0] /F 1 /SE 3 0 R >>",
            Text(item->SaveSerialize()));
  item->Title = ADP::Memory::SwapablePtr<ADP::TextString>(new ADP::TextString(u"u"));
  EXPECT_EQ("<< /Title (u) /Parent 9 0 R /Next 8 0 R /A << /S /GoTo /D [3 0 R /Fit] >> /C [0 0 0] /F 1 /SE 3 0 R >>",
            Text(item->SaveSerialize()));
  // Any /Type or none.
  EXPECT_EQ("<< /Type /Foo /Title (t) >>", Text(Read("<< /Title (t) /Type /Foo >>")->SaveSerialize()));
}

// ---- real files against qpdf ----

std::string Utf8(const std::u16string& text) { return KOB::U16ToU8Sys(text); }

std::string RefText(const ADP::Memory::SwapablePtrBase& pointer) {
  const COS::ObjID id = pointer.GetObjID();
  return std::to_string(id.number) + " " + std::to_string(id.generation) + " R";
}

// One line per item, indented by depth: "object|title|destination kind".
void FromQpdf(const boost::property_tree::ptree& items, int depth, std::vector<std::string>& out) {
  for (const auto& item : items) {
    const auto& node = item.second;
    out.push_back(std::string(depth, ' ') + node.get<std::string>("object") + "|" + node.get<std::string>("title"));
    FromQpdf(node.get_child("kids"), depth + 1, out);
  }
}

void FromTyped(const Dictionary_OutlinePtr& first, int depth, std::set<std::string>& seen,
               std::vector<std::string>& out) {
  ASSERT_LT(depth, 64);
  for (Dictionary_OutlinePtr item = first; !item.IsEmpty(); item = item->Next) {
    ASSERT_TRUE(item.IsIndirect());
    if (!seen.insert(RefText(item)).second)
      return; // a cycle
    out.push_back(std::string(depth, ' ') + RefText(item) + "|" +
                  (item->Title.IsEmpty() ? std::string() : Utf8(item->Title->text)));
    FromTyped(item->First, depth + 1, seen, out);
  }
}

TEST(OutlineCorpusTest, OutlinesMatchQpdf) {
  if (AdpTestSupport::Run("qpdf --version") != 0)
    GTEST_SKIP() << "qpdf is not installed";
  size_t filesWithOutlines = 0;
  for (const std::string& path : CorpusFiles()) {
    if (path.find("password") != std::string::npos)
      continue;
    std::string json;
    if (AdpTestSupport::Run("qpdf --json --json-key=outlines '" + path + "'", &json) != 0)
      continue;
    boost::property_tree::ptree tree;
    std::istringstream in(json);
    boost::property_tree::read_json(in, tree);
    std::vector<std::string> expected;
    FromQpdf(tree.get_child("outlines"), 0, expected);

    const std::string bytes = ReadFile(path);
    auto doc = OpenTyped(bytes);
    const COS::ObjectPtr root = doc->GetCOSObject(doc->GetRoot().GetObjID(), false);
    ASSERT_TRUE(root) << path;
    std::vector<std::string> actual;
    if (const COS::ConstObjectPtr outlines = root->dictionary.Get("Outlines")) {
      Dictionary_OutlinePtr top(*doc, outlines, false);
      ASSERT_FALSE(top.IsEmpty()) << path;
      std::set<std::string> seen;
      FromTyped(top->First, 0, seen, actual);
      // Each item written back is what was read.
      for (Dictionary_OutlinePtr item = top->First; !item.IsEmpty(); item = item->Next) {
        const COS::ObjectPtr stored = doc->GetCOSObject(item.GetObjID(), false);
        EXPECT_TRUE(item->SaveSerialize()->IsEqual(*stored)) << path << " " << RefText(item);
      }
    }
    EXPECT_EQ(expected, actual) << path;
    if (!expected.empty())
      ++filesWithOutlines;
  }
  EXPECT_GE(filesWithOutlines, 3u);
}

} // namespace OutlineTestDetail
} // namespace MUZ
} // namespace Brevanteclor
