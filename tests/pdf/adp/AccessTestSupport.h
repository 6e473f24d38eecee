#pragma once
// Helpers of the accessor and container tests: COS objects from PDF syntax,
// their PDF text for expectations, a typed document holding a few numbered
// objects, and two small typed classes (a font-like dictionary with a /Type
// and a destination-like array) that the containers are tried with.
#include "pdf/adp/ArrayBase.h"
#include "pdf/adp/DictionaryBase.h"
#include "pdf/adp/StreamBase.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Reader.h"
#include "tests/pdf/adp/AdpTestSupport.h"

#include <map>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace AccessTestSupport {

// One object from PDF syntax; "n g R" gives a Reference.
inline COS::ObjectPtr Parse(const std::string& text) {
  COS::Reader reader(AdpTestSupport::StreamOver(text), nullptr, PDF_1_7, false);
  return reader.Read(false, true);
}

// A compact PDF-like text of an object for expectations: "[1 (a) /N 3 0 R]",
// "<< /A 1 /B [true] >>", "<< >>"; strings and names raw, without escapes.
inline std::string Text(const COS::Object& object) {
  using Kind = COS::Object::Type;
  switch (object.type) {
  case Kind::Reference: return std::to_string(object.id.number) + " " + std::to_string(object.id.generation) + " R";
  case Kind::Boolean:
  case Kind::Number: return object.text;
  case Kind::String: return "(" + object.text + ")";
  case Kind::Name: return "/" + object.text;
  case Kind::Null: return "null";
  case Kind::Array: {
    std::string out = "[";
    for (const COS::ObjectPtr& element : object.array)
      out += (out.size() > 1 ? " " : "") + (element ? Text(*element) : std::string("<empty>"));
    return out + "]";
  }
  case Kind::Dictionary:
  case Kind::Stream: {
    std::string out = object.type == Kind::Stream ? "stream<<" : "<<";
    for (const COS::DicItem& item : object.dictionary)
      out += " /" + item.key + " " + (item.value ? Text(*item.value) : std::string("<empty>"));
    return out + " >>";
  }
  default: return "<unset>";
  }
}
inline std::string Text(const COS::ConstObjectPtr& object) { return object ? Text(*object) : "<none>"; }

// A typed document whose objects 3, 4, ... are given as bodies (1 and 2 are
// the catalog and an empty page tree).
inline std::unique_ptr<ADP::Document> DocumentWith(const std::map<COS::ObjNo, std::string>& bodies) {
  AdpTestSupport::PdfBuilder builder = AdpTestSupport::PdfBuilder::WithCatalog();
  for (const auto& body : bodies)
    builder.Add(body.first, body.second);
  return AdpTestSupport::OpenTyped(builder.Build());
}

// A dictionary class with an optional /Type /Font, as generated typed
// classes are: its creator test reads the dictionary only.
struct TestFont : ADP::DictionaryBase {
  TestFont() {}
  TestFont(ADP::Document& document, const COS::ConstObjectPtr& object) : DictionaryBase(document, object) {
    ADP::CheckDictionaryType(document, object, "Font", true, true);
    Unmodelled.KeepAllBut(object->dictionary, {});
    ++Built();
  }
  static bool Accepts(ADP::Document& document, const COS::Object& object) {
    if (!DictionaryBase::Accepts(document, object))
      return false;
    return ADP::CheckDictionaryType(document, object, "Font", false, true);
  }
  COS::ObjectPtr SaveSerialize() const override {
    COS::ObjectPtr result = std::make_shared<COS::Object>();
    result->MakeDictionary();
    Unmodelled.AppendTo(result->dictionary);
    return result;
  }
  // How many were built from COS objects: shows what was read.
  static int& Built() {
    static int count = 0;
    return count;
  }
};
typedef ADP::Memory::SwapablePtr<TestFont> TestFontPtr;

// An array class: any array, kept as read.
struct TestArray : ADP::ArrayBase {
  TestArray() {}
  TestArray(ADP::Document& document, const COS::ConstObjectPtr& object)
      : ArrayBase(document, object), Value(std::make_shared<COS::Object>(*object)) {}
  COS::ObjectPtr SaveSerialize() const override { return std::make_shared<COS::Object>(*Value); }
  COS::ObjectPtr Value;
};
typedef ADP::Memory::SwapablePtr<TestArray> TestArrayPtr;

// A dictionary class for any dictionary, kept as read.
struct TestDictionary : ADP::DictionaryBase {
  TestDictionary() {}
  TestDictionary(ADP::Document& document, const COS::ConstObjectPtr& object)
      : DictionaryBase(document, object), Value(std::make_shared<COS::Object>(*object)) {}
  COS::ObjectPtr SaveSerialize() const override { return std::make_shared<COS::Object>(*Value); }
  COS::ObjectPtr Value;
};
typedef ADP::Memory::SwapablePtr<TestDictionary> TestDictionaryPtr;

// Stream classes told apart by /Subtype, as the XObject classes are.
template <int Which> struct TestXObject : ADP::StreamBase {
  TestXObject() {}
  TestXObject(ADP::Document& document, const COS::ConstObjectPtr& object) : StreamBase(document, object) {
    KeepUnmodelled(*object, {});
  }
  static bool Accepts(ADP::Document& document, const COS::Object& object) {
    if (!StreamBase::Accepts(document, object))
      return false;
    if (Which == 2)
      return true; // the last class takes any stream
    return ADP::CheckDictionaryNameValue(document, object, "Subtype", Which == 0 ? "Image" : "PS", false, false);
  }
};
typedef ADP::Memory::SwapablePtr<TestXObject<0>> TestImagePtr;
typedef ADP::Memory::SwapablePtr<TestXObject<1>> TestPostScriptPtr;
typedef ADP::Memory::SwapablePtr<TestXObject<2>> TestFormPtr;

} // namespace AccessTestSupport
} // namespace MUZ
} // namespace Brevanteclor
