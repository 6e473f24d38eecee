#pragma once
// The marked-content state of a page drawing: replacement text of a Span's
// ActualText, and the engine's own tags that keep content out of the
// conversion or convert invisible text. Forms walked by the drawer start
// from the invoking content's state and cannot close its sequences.
#include <deque>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Content {
class Operator;
} // namespace Content
} // namespace COS
namespace ADP {
namespace Content {
class Operator_BMC;
class Operator_BDC;
} // namespace Content
} // namespace ADP
} // namespace MUZ
namespace WRT {
namespace PDF {

// One open sequence: its tag ("ActualText", "WRT::DoNotConvert",
// "WRT::ConvertInvisibleText" or "Stub") names the record kind that keeps
// the state it replaced.
struct MCStackData {
  // "WRT::wrongParam" for an empty tag.
  explicit MCStackData(const std::string& tag);
  virtual ~MCStackData() = default;
  std::string tag;
};

class MCStack {
public:
  void BMC(const MUZ::ADP::Content::Operator_BMC& op);
  void BDC(const MUZ::ADP::Content::Operator_BDC& op);
  void EMC();
  // The untyped form of BMC and BDC: a BMC of one name operand that is one
  // of the engine's tags acts as BMC; every other BMC and every BDC opens a
  // stub; operators of other names are passed over.
  void Begin(const MUZ::COS::Content::Operator& op);
  void Save();
  // "WRT::inconsistency" without a Save.
  void Restore();
  void Clear();

  std::deque<std::shared_ptr<MCStackData>> entries;
  std::u16string actualText;
  bool doNotConvert = false;
  bool convertInvisibleText = false;
  std::deque<size_t> savedDepths;

private:
  void Push(const std::string& tag);
  void BeginTagged(const std::string& tag);
  void PopRestoring();
};

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
