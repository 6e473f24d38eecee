#include "pdf/adp/Dictionary_PageTreeNode.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/TypedContainerSupport.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"

#include <algorithm>
#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

struct Dictionary_PageTreeNodeAccess {
  static Dictionary_PageTreeNode& Node(TypedDictionary& object) {
    return static_cast<Dictionary_PageTreeNode&>(object);
  }
  static const Dictionary_PageTreeNode& Node(const TypedDictionary& object) {
    return static_cast<const Dictionary_PageTreeNode&>(object);
  }

  // /Type is not tested here (the constructor classified the dictionary);
  // the node is written as /Pages, or with the /Type it was read with.
  static bool ReadType(const KeyRule&, Document&, TypedDictionary&, const COS::ConstObjectPtr&, bool) { return true; }
  static COS::ObjectPtr WriteType(const KeyRule&, const TypedDictionary&) { return MakeCOSName("Pages"); }

  static bool ReadKids(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                       bool) {
    Dictionary_PageTreeNode& node = Node(object);
    ResetKids(KeyRule(), object);
    const COS::ConstObjectPtr array = TypedContainerSupport::FollowContainer(document, value, true, true);
    if (!array)
      MUZ_THROW(ERR_PDF_SYNTAX);
    node.Kids.Fill(document, array, true);
    const uint64_t count = TypedContainerSupport::ArraySize(array);
    node.m_kidsAsRead.reserve(count);
    for (uint64_t i = 0; i < count; ++i)
      node.m_kidsAsRead.push_back(TypedContainerSupport::ArrayElement(array, i));
    return true;
  }

  // One element per kid. An item with neither side set is an element no
  // class took: written back as read while the list keeps its read length,
  // left out once kids were added or removed. No null kid is ever made.
  static COS::ObjectPtr WriteKids(const KeyRule&, const TypedDictionary& object) {
    const Dictionary_PageTreeNode& node = Node(object);
    const bool sameLength = node.Kids.size() == node.m_kidsAsRead.size();
    COS::ObjectPtr result = TypedContainerSupport::NewArray(node.Kids.size());
    for (size_t i = 0; i < node.Kids.size(); ++i) {
      const Dictionary_PageTreeNode::KidList::value_type& item = node.Kids[i];
      if (!item.first.IsEmpty())
        TypedContainerSupport::AppendValue(*result, item.first);
      else if (!item.second.IsEmpty())
        TypedContainerSupport::AppendValue(*result, item.second);
      else if (sameLength && node.m_kidsAsRead[i])
        TypedContainerSupport::AppendObject(*result, std::make_shared<COS::Object>(*node.m_kidsAsRead[i]));
    }
    return result;
  }

  static void ResetKids(const KeyRule&, TypedDictionary& object) {
    Dictionary_PageTreeNode& node = Node(object);
    node.Kids = Dictionary_PageTreeNode::KidList();
    node.m_kidsAsRead.clear();
  }

  static void WalkKids(const KeyRule&, TypedDictionary& object, TypedWalker& walker) {
    WalkTypedMembers(Node(object).Kids, walker);
  }

  // The number of objects the file holds: no tree can have more pages.
  static uint64_t ObjectBound(Document& document) {
    try {
      return document.GetCOSDocument().GetCRT().size();
    } catch (const KOB::Errors&) {
      return 0;
    }
  }

  // /Count must be a number. A number that does not fit 64 bits, a negative
  // one or one above what the file can hold is kept (its low 32 bits) but
  // marked, so that writing the node recounts it.
  static bool ReadCount(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                        bool) {
    Dictionary_PageTreeNode& node = Node(object);
    int64_t count = 0;
    bool implausible = false;
    if (!GetInteger(document, value, count, false)) {
      double real = 0;
      if (!GetDouble(document, value, real, false))
        GetInteger(document, value, count, true); // raises the error of the kind
      implausible = true;
      count = 0;
    }
    const uint64_t bound = ObjectBound(document);
    if (count < 0 || count > static_cast<int64_t>(std::numeric_limits<uint32_t>::max()) ||
        (bound > 0 && static_cast<uint64_t>(count) > bound))
      implausible = true;
    node.Count = static_cast<uint32_t>(static_cast<uint64_t>(count) & 0xFFFFFFFFu);
    node.m_countAsRead = node.Count;
    node.m_countAsReadImplausible = implausible;
    return true;
  }

  static COS::ObjectPtr WriteCount(const KeyRule&, const TypedDictionary& object) {
    return MakeCOSObject(Node(object).Count);
  }

  static void ResetCount(const KeyRule&, TypedDictionary& object) {
    Dictionary_PageTreeNode& node = Node(object);
    node.Count = 0;
    node.m_countAsRead = 0;
    node.m_countAsReadImplausible = false;
  }

  static bool CountAsReadImplausible(const Dictionary_PageTreeNode& node) {
    return node.m_countAsReadImplausible && node.Count == node.m_countAsRead;
  }
};

namespace Dictionary_PageTreeNodeDetail {
// Deep enough for any real tree; a deeper one (or a cycle) counts nothing
// more below that level.
const size_t MaxCountDepth = 512;
// A hostile tree can share one node between many parents at every level
// (each node listing the next one twice): the paths through it grow as two
// to the depth. One recount visits at most this many nodes, then counts
// nothing more.
const uint64_t MaxCountVisits = uint64_t(1) << 20;

uint64_t& CountVisits() {
  thread_local uint64_t visits = 0;
  return visits;
}

std::vector<const Dictionary_PageTreeNode*>& CountPath() {
  thread_local std::vector<const Dictionary_PageTreeNode*> path;
  return path;
}

class CountPathGuard {
public:
  explicit CountPathGuard(const Dictionary_PageTreeNode* node) { CountPath().push_back(node); }
  ~CountPathGuard() { CountPath().pop_back(); }
  CountPathGuard(const CountPathGuard&) = delete;
  CountPathGuard& operator=(const CountPathGuard&) = delete;
};

bool IsOnPath(const Dictionary_PageTreeNode* node) {
  const auto& path = CountPath();
  return std::find(path.begin(), path.end(), node) != path.end();
}

// The page tree's rule, and for dictionaries it cannot place the keys: with
// no usable /Type (absent, or not a name) kids make a node. A page takes
// exactly the other such dictionaries, so no kid is ever both. Writers do
// leave /Type out of their nodes, and refusing such a root would leave a
// document that every reader opens without a single page.
bool ClassifiedAsNode(Document& document, const COS::Object& object) {
  if (object.type != COS::Object::Type::Dictionary)
    return false;
  switch (GetDictionaryType(document, object, DictionaryTypeGroup_PageTree)) {
  case DictionaryType_PageTreeNode: return true;
  case DictionaryType_Page: return false;
  default: break;
  }
  if (const COS::ConstObjectPtr type = object.dictionary.Get("Type")) {
    const COS::ConstObjectPtr resolved = ResolveCOSObjectUndecoded(document, type, false);
    if (resolved && resolved->type == COS::Object::Type::Name)
      return false;
  }
  return object.dictionary.Contains("Kids");
}
} // namespace Dictionary_PageTreeNodeDetail

Dictionary_PageTreeNode::Dictionary_PageTreeNode() { SetDefaults(Table()); }

Dictionary_PageTreeNode::Dictionary_PageTreeNode(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  if (!Dictionary_PageTreeNodeDetail::ClassifiedAsNode(document, *object))
    MUZ_THROW(ERR_INCONSISTENCY);
  ReadKeys(document, object, Table());
}

Dictionary_PageTreeNode::~Dictionary_PageTreeNode() {}

bool Dictionary_PageTreeNode::Accepts(Document& document, const COS::Object& object) {
  try {
    return Dictionary_PageTreeNodeDetail::ClassifiedAsNode(document, object);
  } catch (const KOB::Errors&) {
    return false; // a /Type that cannot be loaded: not a node we can use
  }
}

const KeyTable& Dictionary_PageTreeNode::Table() {
  typedef Dictionary_PageTreeNode C;
  typedef Dictionary_PageTreeNodeAccess A;
  static const KeyTable table{
      "Dictionary_PageTreeNode",
      nullptr, // classified by the page tree's rule, see the constructor
      CreatorCheck::None,
      TypeWrite::Always,
      {
          Keys::Custom("Type", &A::ReadType, &A::WriteType, nullptr, KeyNeed::Optional, "1.0"),
          Keys::Pointer<&C::Parent>("Parent", KeyNeed::Optional, "1.0"),
          Keys::Custom("Kids", &A::ReadKids, &A::WriteKids, &A::ResetKids, KeyNeed::Required, "1.0", &A::WalkKids),
          Keys::Custom("Count", &A::ReadCount, &A::WriteCount, &A::ResetCount, KeyNeed::Required, "1.0"),
          Keys::Pointer<&C::Resources>("Resources", KeyNeed::Optional, "1.0"),
          Keys::Pointer<&C::MediaBox>("MediaBox", KeyNeed::Optional, "1.0"),
          Keys::Pointer<&C::CropBox>("CropBox", KeyNeed::Optional, "1.0"),
          Keys::Pointer<&C::Rotate>("Rotate", KeyNeed::Optional, "1.0"),
      }};
  return table;
}

bool Dictionary_PageTreeNode::IsCountImplausible() const {
  if (Dictionary_PageTreeNodeAccess::CountAsReadImplausible(*this))
    return true;
  // A negative count set by the program, or fewer pages than the node's own
  // page kids.
  if (Count > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
    return true;
  uint64_t pageKids = 0;
  for (const KidList::value_type& item : Kids)
    if (!item.second.IsEmpty())
      ++pageKids;
  return Count < pageKids;
}

uint32_t Dictionary_PageTreeNode::CountPages() const {
  using namespace Dictionary_PageTreeNodeDetail;
  if (CountPath().empty())
    CountVisits() = 0;
  if (CountPath().size() >= MaxCountDepth || IsOnPath(this) || ++CountVisits() > MaxCountVisits)
    return 0;
  const CountPathGuard guard(this);
  uint64_t total = 0;
  for (const KidList::value_type& item : Kids) {
    if (!item.second.IsEmpty()) {
      ++total;
      continue;
    }
    if (item.first.IsEmpty())
      continue;
    try {
      const Dictionary_PageTreeNode& kid = *item.first;
      if (IsOnPath(&kid))
        continue;
      total += kid.IsCountImplausible() ? kid.CountPages() : kid.Count;
    } catch (const KOB::Errors&) {
      // A kid node that cannot be loaded holds no page we can reach.
    }
  }
  return static_cast<uint32_t>(std::min<uint64_t>(total, std::numeric_limits<int32_t>::max()));
}

COS::ObjectPtr Dictionary_PageTreeNode::SaveSerialize() const {
  COS::ObjectPtr result = TypedDictionary::SaveSerialize();
  if (IsCountImplausible()) {
    const uint32_t recounted = CountPages();
    Warn("Dictionary_PageTreeNode /Count: " + std::to_string(Count) + " recounted as " + std::to_string(recounted));
    result->dictionary.Set("Count", MakeCOSObject(recounted));
  }
  return result;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
