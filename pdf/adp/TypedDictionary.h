#pragma once
// Base of the typed dictionary classes described by a key table (KeyTable.h).
// Reading runs the table: /Type check, then each row in order; entries the
// table does not list, and values a row refused, are kept in Unmodelled.
// Writing runs it again: modelled keys in table order, then the unmodelled
// entries in their original order.
//
// Besides the members, the object remembers for each key it read the value
// as read and the form its member had right after reading. A member that
// still gives that form is written with the value as read, so that editing
// one key of a dictionary changes that key only (number texts, encodings and
// refused values of the other keys stay as they were).
//
// A class is its members and its table:
//
//   class Dictionary_X : public TypedDictionary {
//   public:
//     Dictionary_X() { SetDefaults(Table()); }
//     Dictionary_X(Document& d, const COS::ConstObjectPtr& o) : TypedDictionary(d, o) { ReadKeys(d, o, Table()); }
//     static bool Accepts(Document& d, const COS::Object& o) { return AcceptsTable(d, o, Table()); }
//     static const KeyTable& Table();   // {"Dictionary_X", "X", CreatorCheck::Type, TypeWrite::Always, {rows}}
//     const KeyTable& GetKeyTable() const override { return Table(); }
//     ... one member per row (KeyRules.h) ...
//   };
//
// Two rows may name the same key (a value of one of two kinds read into two
// members, each with checkKind): the member the program changed is written.
#include "pdf/adp/DictionaryBase.h"
#include "pdf/adp/KeyTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class TypedDictionary : public DictionaryBase {
public:
  virtual const KeyTable& GetKeyTable() const = 0;

  // Modelled keys in table order, then the unmodelled entries.
  COS::ObjectPtr SaveSerialize() const override;

  // Whether the object was read from a COS dictionary (rather than made new).
  bool WasRead() const { return m_wasRead; }

protected:
  // The creator's test of a COS object for the class of table (see CreatorCheck);
  // each class's own static Accepts calls it.
  static bool AcceptsTable(Document& document, const COS::Object& object, const KeyTable& table);

  TypedDictionary() {}
  // "MUZ::ERR_WRONG_PARAM" for an empty object, "MUZ::ERR_PDF_SYNTAX" unless a
  // Dictionary. The derived constructor then calls ReadKeys.
  TypedDictionary(Document& document, const COS::ConstObjectPtr& object) : DictionaryBase(document, object) {}

  // Every member at the default of its row (the default constructors call it).
  void SetDefaults(const KeyTable& table);
  // Defaults, the /Type check, then the rows in order (errors as KeyNeed tells).
  void ReadKeys(Document& document, const COS::ConstObjectPtr& object, const KeyTable& table);

private:
  struct ReadForm {
    uint32_t rule;
    COS::ConstObjectPtr read; // the value found under the key
    COS::ObjectPtr asRead;    // the member's form right after reading (null: left out)
    // Most members write back exactly what they read; their form is then
    // `read` itself rather than a second copy kept for every key of every
    // object (thousands of pages hold little else).
    bool asReadIsRead = false;
    COS::ConstObjectPtr AsRead() const { return asReadIsRead ? read : COS::ConstObjectPtr(asRead); }
  };
  const ReadForm* FindForm(uint32_t rule) const;

  std::vector<ReadForm> m_readForms;
  COS::ConstObjectPtr m_typeRead; // /Type as read (null when absent)
  bool m_wasRead = false;
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
