// Every action of the corpus (link, bookmark, open and additional actions,
// /Next chains) is built through its class and written back unchanged: each
// key with the same PDF text and nothing added (an action read without /Type
// is written without it).
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/adp/AccessTestSupport.h"

#include <functional>
#include <iostream>
#include <map>

namespace Brevanteclor {
namespace MUZ {
namespace ActionCorpusTestDetail {

using AccessTestSupport::Text;
using ADP::Dictionary_Action;
using ADP::Document;

// /Type, when present, decides alone: << /Type /Annot /S /GoTo >> is refused without a look at /S,
// while << /Type /Action /S /Future >> passes and is later counted as "(unknown)".
bool IsActionDictionary(const COS::Object& object) {
  if (object.type != COS::Object::Type::Dictionary)
    return false;
  const COS::ConstObjectPtr type = object.dictionary.Get("Type");
  const COS::ConstObjectPtr s = object.dictionary.Get("S");
  if (type)
    return type->type == COS::Object::Type::Name && type->text == "Action";
  // Without /Type: /S must name an action type (other dictionaries have /S too).
  if (!s || s->type != COS::Object::Type::Name)
    return false;
  // The range has to span the numbers of the action types: a type numbered above 17 and read
  // without /Type would be passed over here and so never tested.
  for (int32_t number = 0; number <= 17; ++number)
    if (s->text == Dictionary_Action::NameOf(static_cast<enum Dictionary_Action::S>(number)))
      return true;
  return false;
}

// Compares by key, so a different key order passes. The failures are non-fatal, so one call
// reports each lost, changed or added key.
void ExpectWrittenAsRead(const COS::Object& original, const COS::Object& written) {
  for (const COS::DicItem& item : original.dictionary) {
    const COS::ConstObjectPtr value = written.dictionary.Get(item.key);
    if (!value)
      ADD_FAILURE() << "lost /" << item.key << " of " << Text(original);
    else
      EXPECT_EQ(Text(*item.value), Text(*value)) << "/" << item.key << " of " << Text(original);
  }
  // Values were compared above; this pass needs only the presence of a key.
  for (const COS::DicItem& item : written.dictionary)
    if (!original.dictionary.Contains(item.key))
      ADD_FAILURE() << "added /" << item.key << " to " << Text(original);
}

TEST(ActionCorpus, EveryActionBuildsAndIsWrittenBackAsRead) {
  std::vector<std::string> warnings;
  // The sink holds a reference to the local vector, so the previous one has to be back in place
  // before this function returns.
  const ADP::WarningSink previous =
      ADP::SetWarningSink([&warnings](const std::string& text) { warnings.push_back(text); });
  size_t files = 0, actions = 0;
  std::map<std::string, size_t> byType;
  for (const std::string& path : AdpTestSupport::CorpusFiles()) {
    SCOPED_TRACE(path);
    std::unique_ptr<Document> document;
    try {
      document = AdpTestSupport::OpenTypedFile(path, 10, nullptr, true);
    } catch (const KOB::Errors&) {
      continue; // an encrypted file needs its password
    }
    ++files;
    std::vector<COS::ObjID> ids;
    document->GetCOSDocument().GetExistingIndirectObjects(ids, 0, 0);
    // A std::function, since the lambda calls itself by name.
    std::function<void(const COS::ConstObjectPtr&, unsigned)> walk = [&](const COS::ConstObjectPtr& object,
                                                                         unsigned depth) {
      // Depth bounds the recursion into nested direct objects. A reference is neither array nor
      // dictionary and ends the walk there; its target is reached through the list of object ids,
      // so a shared action is not counted once per reference.
      if (!object || depth > 32)
        return;
      if (object->type == COS::Object::Type::Array)
        for (const COS::ObjectPtr& element : object->array)
          walk(element, depth + 1);
      if (object->type != COS::Object::Type::Dictionary)
        return;
      if (IsActionDictionary(*object)) {
        SCOPED_TRACE(Text(*object));
        try {
          const Dictionary_Action action(*document, object);
          ExpectWrittenAsRead(*object, *action.SaveSerialize());
          // Reached when building and writing did not throw, even if the comparison reported
          // differences.
          ++actions;
          ++byType[action.S == Dictionary_Action::S::Unknown ? std::string("(unknown)")
                                                             : Dictionary_Action::NameOf(action.S)];
        } catch (const KOB::Errors& errors) {
          ADD_FAILURE() << "not built: " << errors.ToString(true);
        }
      }
      // Also done for an action just tested, so a direct /Next is built on its own too: << /S
      // /Named /N /A /Next << /S /Named /N /B >> >> counts as two actions.
      for (const COS::DicItem& item : object->dictionary)
        walk(item.value, depth + 1);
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
  ADP::SetWarningSink(previous);
  std::cout << "action corpus: " << files << " files, " << actions << " actions:";
  for (const auto& type : byType)
    std::cout << " " << type.first << " " << type.second;
  std::cout << "; " << warnings.size() << " warnings" << std::endl;
  for (const std::string& warning : warnings)
    std::cout << "  " << warning << std::endl;
  // Without this, a corpus with no files or no recognised actions would pass with nothing tested.
  EXPECT_GT(actions, 0u);
}

} // namespace ActionCorpusTestDetail
} // namespace MUZ
} // namespace Brevanteclor
