// Every date, rectangle, destination, encoding difference list and document
// information text of the corpus files, read through the typed document:
// each is read without error, and what it writes reads back to the same
// value from its members, and unchanged it is written with its own bytes.
#include "tests/pdf/adp/ValuesTestSupport.h"

#include "pdf/adp/Array_Font_Encoding_Differences.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Destination.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/RectangleDiff.h"
#include "pdf/adp/TextString.h"
#include "pdf/cos/Document.h"

#include <cmath>
#include <cstring>
#include <functional>

namespace Brevanteclor {
namespace MUZ {
namespace CorpusValuesTestFile {

using namespace ADP;
using ValuesTestSupport::Text;

// The tolerance is absolute up to a magnitude of 1 and relative above it, scaled by a alone: for
// 612 it is 6.12e-7. A NaN on either side makes the comparison false.
bool Near(const Number& a, const Number& b) {
  // Reals are written with 10 decimals.
  return std::fabs(a.GetDouble() - b.GetDouble()) <= 1e-9 * std::max(1.0, std::fabs(a.GetDouble()));
}

// NaN stands for a null operand and never equals itself, so two nulls are matched first. With only
// one NaN the difference is NaN and the result false: a null never passes for a number.
bool SameOperand(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a));
}

bool IsKey(const std::string& key, std::initializer_list<const char*> keys) {
  for (const char* k : keys)
    if (key == k)
      return true;
  return false;
}

// Totals over the whole corpus, filled by the two Check functions. The test ends with lower bounds
// on them, because a branch that matches nothing would otherwise pass unnoticed. Rectangles also
// counts the /RD differences, and identicalDestinations is a subset of destinations.
struct Counts {
  size_t files = 0, dates = 0, rectangles = 0, differences = 0, destinations = 0, identicalDestinations = 0, texts = 0;
};

// Arrays shaped like explicit destinations: a page (reference, number or
// null) and one of the type names. pdfTeX keeps them as indirect objects of
// the /Dests name tree, others under /Dest or /D.
bool IsDestinationShaped(const COS::Object& object) {
  // The length is tested before the first two elements are fetched, so [] and [3 0 R] stop here.
  if (object.type != COS::Object::Type::Array || object.array.Size() < 2)
    return false;
  const COS::Object& page = *object.array.Get(0);
  const COS::Object& name = *object.array.Get(1);
  if (page.type != COS::Object::Type::Reference && page.type != COS::Object::Type::Number &&
      page.type != COS::Object::Type::Null)
    return false;
  if (name.type != COS::Object::Type::Name)
    return false;
  // Only the name is compared, whole and with its case; operands are not looked at. An array such
  // as [3 0 R /Fit 0] therefore counts as a destination, and the error its reader raises becomes a
  // failure of the test.
  for (const char* type : {"XYZ", "Fit", "FitH", "FitV", "FitR", "FitB", "FitBH", "FitBV"})
    if (name.text == type)
      return true;
  return false;
}

void CheckDestination(Document& document, const COS::Object& object, Counts& counts) {
  SCOPED_TRACE(Text(object));
  // A pointer with an empty owner: it counts no references and never deletes the object, which
  // therefore has to outlive this function's locals.
  const COS::ConstObjectPtr value(COS::ConstObjectPtr(), &object);
  const Destination read(document, value);
  EXPECT_EQ(Text(read.SaveSerialize()), Text(object));
  // Written from its members (a copy of the members in a new destination).
  Destination fresh;
  fresh.page = read.page;
  fresh.pageNumber = read.pageNumber;
  fresh.type = read.type;
  fresh.left = read.left;
  fresh.right = read.right;
  fresh.top = read.top;
  fresh.bottom = read.bottom;
  fresh.zoom = read.zoom;
  // A null page also reads as page number 1, so without this flag [null /Fit] could not be told
  // from a destination to page 1.
  fresh.nullPage = read.nullPage;
  const COS::ObjectPtr written = fresh.SaveSerialize();
  const Destination back(document, written);
  EXPECT_EQ(back.type, read.type);
  EXPECT_EQ(back.page.GetRef(), read.page.GetRef()); // the same shared record of the page
  EXPECT_EQ(back.pageNumber, read.pageNumber);
  // Operands are compared as values because their written form may change: a zoom of 0 is written
  // from the members as null, and null reads back as 0.
  EXPECT_TRUE(SameOperand(back.left, read.left) && SameOperand(back.top, read.top) &&
              SameOperand(back.right, read.right) && SameOperand(back.bottom, read.bottom) &&
              SameOperand(back.zoom, read.zoom));
  // Counted, not required: [3 0 R /XYZ 72 720 0] comes out with null for its zoom and is still
  // correct.
  counts.identicalDestinations += Text(*written) == Text(object);
  ++counts.destinations;
}

// The key picks the typed class and the value's own type must fit it. A value given as a reference
// is passed over: the object it points to is walked by its number, where no key tells what it is.
void CheckDictionary(Document& document, const COS::Object& dictionary, Counts& counts) {
  for (const COS::DicItem& item : dictionary.dictionary) {
    const COS::ConstObjectPtr value = item.value;
    SCOPED_TRACE(item.key + " " + Text(*value));
    if (IsKey(item.key, {"CreationDate", "ModDate", "M"}) && value->type == COS::Object::Type::String) {
      const Date date(document, value);
      EXPECT_EQ(date.SaveSerialize()->text, value->text);
      // 1900 is what remains when no year can be read, as from D:200. Other programs' forms may
      // end there too, so only strings with the prefix must yield a real year.
      if (value->text.compare(0, 2, "D:") == 0) {
        EXPECT_NE(date.year, 1900);
      }
      ++counts.dates;
    } else if (IsKey(item.key, {"MediaBox", "CropBox", "BleedBox", "TrimBox", "ArtBox", "BBox", "Rect", "FontBBox"}) &&
               value->type == COS::Object::Type::Array && value->array.Size() == 4) {
      const Rectangle read(document, value);
      // The members have to come out ordered whichever two corners the array names, while the
      // unchanged value still writes the array's own order.
      EXPECT_LE(read.left.GetDouble(), read.right.GetDouble());
      EXPECT_LE(read.bottom.GetDouble(), read.top.GetDouble());
      EXPECT_EQ(Text(read.SaveSerialize()), Text(*value));
      // Building a rectangle from four numbers leaves the array read out of it, so this round trip
      // tests the writing from members. The order here is left, bottom, right, top.
      const Rectangle back(document, Rectangle(read.left, read.bottom, read.right, read.top).SaveSerialize());
      EXPECT_TRUE(Near(read.left, back.left) && Near(read.bottom, back.bottom) && Near(read.right, back.right) &&
                  Near(read.top, back.top));
      ++counts.rectangles;
    } else if (item.key == "RD" && value->type == COS::Object::Type::Array) {
      const RectangleDiff read(document, value);
      EXPECT_EQ(Text(read.SaveSerialize()), Text(*value));
      // The arguments run left, top, right, bottom, unlike those of Rectangle; in the other order
      // top and bottom would change places.
      const RectangleDiff back(document, RectangleDiff(read.left, read.top, read.right, read.bottom).SaveSerialize());
      EXPECT_TRUE(Near(read.left, back.left) && Near(read.top, back.top) && Near(read.right, back.right) &&
                  Near(read.bottom, back.bottom));
      ++counts.rectangles;
    } else if (item.key == "Differences" && value->type == COS::Object::Type::Array) {
      const Array_Font_Encoding_Differences read(document, value);
      EXPECT_FALSE(read.differences.empty());
      EXPECT_EQ(Text(read.SaveSerialize()), Text(*value));
      EXPECT_EQ(Array_Font_Encoding_Differences(document, read.SaveSerialize()).differences, read.differences);
      ++counts.differences;
    } else if (IsKey(item.key, {"Title", "Author", "Subject", "Keywords", "Creator", "Producer"}) &&
               value->type == COS::Object::Type::String) {
      TextString text;
      EXPECT_TRUE(text.Fill(document, value, false));
      EXPECT_EQ(text.SaveSerialize()->text, value->text);
      // The new string is made from the decoded text alone, so the text is compared here and not
      // the bytes.
      EXPECT_EQ(TextString(document, TextString(text.text).SaveSerialize()).text, text.text);
      ++counts.texts;
    }
  }
}

TEST(CorpusValues, EveryValueReadsAndRoundTrips) {
  Counts counts;
  for (const std::string& path : AdpTestSupport::CorpusFiles()) {
    SCOPED_TRACE(path);
    std::unique_ptr<Document> document;
    try {
      document = AdpTestSupport::OpenTypedFile(path, 10, nullptr, true);
    } catch (const KOB::Errors&) {
      continue; // an encrypted file needs its password
    }
    ++counts.files;
    std::vector<COS::ObjID> ids;
    document->GetCOSDocument().GetExistingIndirectObjects(ids, 0, 0);
    // A std::function, because the lambda has to call itself by name; it captures that name by
    // reference.
    std::function<void(const COS::Object&, unsigned)> walk = [&](const COS::Object& object, unsigned depth) {
      // Depth counts nesting inside one indirect object. References are not followed, so objects
      // that point at each other cannot loop, and each is visited through its own number.
      if (depth > 32)
        return;
      if (IsDestinationShaped(object))
        CheckDestination(*document, object, counts);
      if (object.type == COS::Object::Type::Array)
        for (const COS::ObjectPtr& element : object.array)
          walk(*element, depth + 1);
      // Arrays end here after their elements were walked. A stream goes on like a dictionary,
      // since it carries one; its data is not looked at.
      if (object.type != COS::Object::Type::Dictionary && object.type != COS::Object::Type::Stream)
        return;
      CheckDictionary(*document, object, counts);
      for (const COS::DicItem& item : object.dictionary)
        walk(*item.value, depth + 1);
    };
    for (const COS::ObjID& id : ids) {
      COS::ObjectPtr object;
      try {
        // Loading has its own try block: an object that cannot be loaded is skipped, whereas an
        // error raised while its values are checked is a failure.
        object = document->GetCOSObject(id, false);
      } catch (const KOB::Errors&) {
        continue; // a damaged object is another test's business
      }
      try {
        walk(*object, 0);
      } catch (const KOB::Errors& errors) {
        // Records the failure without ending the test. The rest of this object is given up, and
        // the next one is still walked.
        ADD_FAILURE() << "object " << id.number << ": " << std::string(GetErrorName(ERR_UNKNOWN)) << " "
                      << errors.back().GetCode();
      }
    }
  }
  std::cout << "corpus values: " << counts.files << " files, " << counts.dates << " dates, " << counts.rectangles
            << " rectangles, " << counts.destinations << " destinations (" << counts.identicalDestinations
            << " the same when written from their members), " << counts.differences << " difference lists, "
            << counts.texts << " information texts" << std::endl;
  // Files that do not open and values that match no branch are skipped silently, so these bounds
  // keep the test from passing on nothing. They are strict: at least 21 files must have been
  // opened.
  EXPECT_GT(counts.files, 20u);
  EXPECT_GT(counts.dates, 30u);
  EXPECT_GT(counts.rectangles, 200u);
  EXPECT_GT(counts.destinations, 50u);
  EXPECT_GT(counts.differences, 5u);
  EXPECT_GT(counts.texts, 20u);
}

} // namespace CorpusValuesTestFile
} // namespace MUZ
} // namespace Brevanteclor
