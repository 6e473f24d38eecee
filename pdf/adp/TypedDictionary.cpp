#include "pdf/adp/TypedDictionary.h"

#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/adp/NestingGuard.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"

#include <utility>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace TypedDictionaryDetail {

COS::ObjectPtr CopyOf(const COS::ConstObjectPtr& value) { return std::make_shared<COS::Object>(*value); }

bool SameForm(const COS::ObjectPtr& now, const COS::ConstObjectPtr& asRead) {
  if (!now || !asRead)
    return !now && !asRead;
  return now->IsEqual(*asRead);
}

// The member's form, or null when it cannot be written at all (the write
// itself will then raise at save time).
COS::ObjectPtr FormOf(const KeyRule& rule, const TypedDictionary& object) {
  try {
    return rule.write(rule, object);
  } catch (const KOB::Errors&) {
    return nullptr;
  }
}

std::string CodeOf(const KOB::Errors& errors) { return errors.empty() ? std::string() : errors.back().GetCode(); }

// Direct typed dictionaries nested in one another are built at once, and each
// level serialises what it holds to remember its form as read: the cost grows
// with the cube of the depth. Real files nest a handful of levels; deeper
// direct nesting fails the inner level, which its owner keeps as read.
const unsigned MaxDirectNesting = 48;
struct DirectDictionaries {};

// Whether a dictionary key is a row's key: byte by byte against the row's
// text, so that the many rows a key is not cost a byte or two each, not a
// length count and a comparison.
bool IsRowKey(std::string_view key, const char* row) {
  for (const char c : key) {
    if (*row == '\0' || *row != c)
      return false;
    ++row;
  }
  return *row == '\0';
}

} // namespace TypedDictionaryDetail

bool KeyTable::Models(const std::string_view& key) const {
  if (type && key == "Type")
    return true;
  for (const KeyRule& rule : rules)
    if (TypedDictionaryDetail::IsRowKey(key, rule.key))
      return true;
  return false;
}

bool TypedDictionary::AcceptsTable(Document& document, const COS::Object& object, const KeyTable& table) {
  if (!DictionaryBase::Accepts(document, object))
    return false;
  switch (table.creatorCheck) {
  case CreatorCheck::Type:
  case CreatorCheck::TypeInCreatorOnly: return CheckDictionaryType(document, object, table.type, false, true);
  case CreatorCheck::RequiredType: return CheckDictionaryType(document, object, table.type, false, false);
  case CreatorCheck::None: break;
  }
  return true;
}

void TypedDictionary::SetDefaults(const KeyTable& table) {
  for (const KeyRule& rule : table.rules)
    if (rule.reset)
      rule.reset(rule, *this);
}

void TypedDictionary::ReadKeys(Document& document, const COS::ConstObjectPtr& object, const KeyTable& table) {
  using namespace TypedDictionaryDetail;
  const NestingGuard<DirectDictionaries> nesting(MaxDirectNesting, nullptr);
  const Document::KindTestScope kindTests(document);
  SetDefaults(table);
  m_wasRead = true;
  const COS::Dictionary& dictionary = object->dictionary;
  if (table.type) {
    if (table.creatorCheck != CreatorCheck::TypeInCreatorOnly)
      CheckDictionaryType(document, object, table.type, true, table.creatorCheck != CreatorCheck::RequiredType);
    m_typeRead = dictionary.Get("Type");
  }

  // Per row: found, taken. A key counts as refused when no row took it (keys
  // read into alternative members are taken by at most one of them).
  std::vector<uint8_t> taken(table.rules.size(), 0);
  std::vector<std::pair<uint32_t, COS::ConstObjectPtr>> found;
  found.reserve(table.rules.size());
  for (uint32_t step = 0; step < table.rules.size(); ++step) {
    const uint32_t index = table.readOrder.empty() ? step : table.readOrder[step];
    const KeyRule& rule = table.rules[index];
    const COS::ConstObjectPtr value = dictionary.Get(rule.key);
    if (!value) {
      if (rule.need == KeyNeed::Required || rule.need == KeyNeed::Present) {
        if (table.absentIsSyntax)
          MUZ_THROW(ERR_PDF_SYNTAX);
        MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
      }
      continue;
    }
    bool ok = false;
    if (rule.need == KeyNeed::Strict || rule.need == KeyNeed::Required) {
      ok = rule.read(rule, document, *this, value, true);
    } else {
      try {
        ok = rule.read(rule, document, *this, value, false);
      } catch (const KOB::Errors& errors) {
        // A direct value whose own class failed, a reference that could not
        // be loaded: one bad optional entry never fails the object.
        ok = false;
        if (rule.reset)
          rule.reset(rule, *this);
        Warn(std::string(table.className) + " /" + rule.key + ": " + CodeOf(errors));
      }
    }
    taken[index] = ok ? 1 : 0;
    found.push_back(std::make_pair(index, value));
  }
  // The form of each member right after reading is taken once every row is
  // read: a row may write according to another one read after it (a font's
  // codes go with its widths).
  m_readForms.reserve(found.size());
  for (const auto& read : found) {
    const uint32_t index = read.first;
    const KeyRule& rule = table.rules[index];
    const COS::ConstObjectPtr& value = read.second;
    if (taken[index] && rule.same && rule.sameWrite == rule.write && rule.same(rule, *this, *value)) {
      m_readForms.push_back(ReadForm{index, value, nullptr, true});
      continue;
    }
    ReadForm form{index, value, FormOf(rule, *this)};
    if (form.asRead && form.asRead->IsEqual(*value)) {
      form.asRead.reset();
      form.asReadIsRead = true;
    }
    m_readForms.push_back(std::move(form));
  }

  // Unlisted entries and refused values, in their original order.
  for (const COS::DicItem& item : dictionary) {
    if (!item.value)
      continue;
    if (table.type && item.key == "Type")
      continue;
    // One pass over the rows: whether any reads the key, and whether one took it.
    bool modelled = false, anyTaken = false;
    for (uint32_t index = 0; index < table.rules.size() && !anyTaken; ++index)
      if (IsRowKey(item.key, table.rules[index].key)) {
        modelled = true;
        anyTaken = taken[index] != 0;
      }
    if (!modelled) {
      Unmodelled.Keep(item.key, item.value);
      continue;
    }
    if (!anyTaken) {
      Unmodelled.Keep(item.key, item.value);
      // A null value is the key's absence (a new document's catalog holds
      // its page tree's place so): nothing was refused.
      if (item.value->type != COS::Object::Type::Null)
        Warn(std::string(table.className) + " /" + item.key + ": value refused, kept as read");
    }
  }
}

const TypedDictionary::ReadForm* TypedDictionary::FindForm(uint32_t rule) const {
  for (const ReadForm& form : m_readForms)
    if (form.rule == rule)
      return &form;
  return nullptr;
}

COS::ObjectPtr TypedDictionary::SaveSerialize() const {
  using namespace TypedDictionaryDetail;
  const KeyTable& table = GetKeyTable();
  COS::ObjectPtr result = std::make_shared<COS::Object>();
  result->MakeDictionary();
  COS::Dictionary& out = result->dictionary;

  if (table.type) {
    if (m_typeRead)
      out.Set("Type", CopyOf(m_typeRead));
    else if (table.typeWrite == TypeWrite::Always || !m_wasRead)
      out.Set("Type", MakeCOSName(table.type));
  }

  // Keys that a member changed since reading (or set on a key that was not
  // read) wins over an unchanged alternative member of the same key.
  std::vector<const char*> changedKeys;
  auto isChanged = [&changedKeys](const char* key) {
    for (const char* changed : changedKeys)
      if (std::string_view(changed) == key)
        return true;
    return false;
  };
  // A key whose members all write nothing now, one of them because the
  // program emptied it, is left out: an unchanged alternative member that
  // never held the value does not bring it back.
  std::vector<COS::ObjectPtr> nows(table.rules.size());
  std::vector<const char*> emptiedKeys;
  for (uint32_t index = 0; index < table.rules.size(); ++index) {
    const KeyRule& rule = table.rules[index];
    nows[index] = rule.write(rule, *this);
    const ReadForm* form = FindForm(index);
    if (form && !nows[index] && form->AsRead())
      emptiedKeys.push_back(rule.key);
  }
  for (uint32_t index = 0; index < table.rules.size(); ++index)
    if (nows[index])
      for (const char*& emptied : emptiedKeys)
        if (emptied && std::string_view(emptied) == table.rules[index].key)
          emptied = nullptr;
  auto isEmptied = [&emptiedKeys](const char* key) {
    for (const char* emptied : emptiedKeys)
      if (emptied && std::string_view(emptied) == key)
        return true;
    return false;
  };
  for (uint32_t index = 0; index < table.rules.size(); ++index) {
    const KeyRule& rule = table.rules[index];
    const COS::ObjectPtr& now = nows[index];
    const ReadForm* form = FindForm(index);
    if (form && SameForm(now, form->AsRead())) {
      if (!isChanged(rule.key) && !isEmptied(rule.key) && !out.Contains(rule.key))
        out.Set(rule.key, CopyOf(form->read));
      continue;
    }
    if (!now)
      continue;
    out.Set(rule.key, now);
    changedKeys.push_back(rule.key);
  }

  for (const COS::DicItem& item : Unmodelled.GetEntries())
    if (item.value && !out.Contains(item.key) && !table.Models(item.key))
      out.Set(item.key, CopyOf(item.value));
  return result;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
