/*
 * Reads and changes the graphics state a path token is painted with: line width, cap, join, miter
 * limit, dashes, and stroke and fill colours. Getters search back from the token for the operator
 * that set a parameter and return its position along with the value; if there is none, the PDF
 * default applies. Setters use that position to choose between rewriting the operator and
 * inserting a new one before the token, and put the old value back after the token when later
 * content still depends on it. Colours take more care, because a colour space and its components
 * may come from one operator or two.
 */
#include "pdf/dal/content/PathToken.h"

#include "pdf/Raise.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/FixedArray2.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/content/Operator_CS.h"
#include "pdf/adp/content/Operator_G.h"
#include "pdf/adp/content/Operator_J.h"
#include "pdf/adp/content/Operator_K.h"
#include "pdf/adp/content/Operator_M.h"
#include "pdf/adp/content/Operator_RG.h"
#include "pdf/adp/content/Operator_SC.h"
#include "pdf/adp/content/Operator_SCN.h"
#include "pdf/adp/content/Operator_cs.h"
#include "pdf/adp/content/Operator_d.h"
#include "pdf/adp/content/Operator_g.h"
#include "pdf/adp/content/Operator_gs.h"
#include "pdf/adp/content/Operator_j.h"
#include "pdf/adp/content/Operator_k.h"
#include "pdf/adp/content/Operator_rg.h"
#include "pdf/adp/content/Operator_sc.h"
#include "pdf/adp/content/Operator_scn.h"
#include "pdf/adp/content/Operator_w.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/Initialization.h"
#include "pdf/dal/ResourceNames.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace PathTokenDetail {
namespace C = ADP::Content;

// Non-finite numbers would be written into the content as they are.
bool InRange(double v) { return std::isfinite(v) && v >= 0; }

} // namespace PathTokenDetail

using namespace PathTokenDetail;

// Finds the operator that gives p its value at the token. The search starts one step before the
// token's own operator, and end() means that nothing set p, so callers must test for it before
// dereferencing. A token at the very start has no predecessor to step to, hence the early return.
OpIt PathToken::Setter(GSParameter p) const {
  CheckNotNull();
  C::Operators& ops = GetContent()->GetOperators();
  const OpIt anchor = GetOpIt();
  if (anchor == ops.begin())
    return ops.end();
  return GetParamChangingOp(std::prev(anchor), p);
}

namespace PathTokenDetail {
// The operator at it must be a gs, as the cast is unchecked. Callers get there by first ruling out
// end() and the parameter's own operator.
ADP::Dictionary_GraphicsStateParameterPtr StateAt(const Content& content, const OpIt& it) {
  const ADP::Dictionary_ResourcePtr resources = content.GetResources();
  if (!resources)
    MUZ_THROW(ERR_PDF_STRUCTURE);
  return MapGSNameToGS(resources, static_cast<const C::Operator_gs*>(*it)->dictName);
}
} // namespace PathTokenDetail

double PathToken::GetLineWidth(OpIt& it) const {
  it = Setter(LineWidth);
  if (it == GetContent()->GetOperators().end())
    return 1.0;
  if ((*it)->GetType() == C::OP_w)
    return static_cast<const C::Operator_w*>(*it)->lineWidth;
  // What is left is a gs chosen because it sets the line width, so its dictionary has to hold LW.
  // A missing entry means the search and the dictionary disagree, and it is reported rather than
  // replaced by the default. The other getters treat their entries the same way.
  const auto state = StateAt(*GetContent(), it);
  if (state->LW.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  return state->LW->GetDouble();
}

C::Operator_J::LineCapStyle PathToken::GetLineCap(OpIt& it) const {
  it = Setter(LineCap);
  if (it == GetContent()->GetOperators().end())
    return C::Operator_J::ButtCap;
  int64_t v = 0;
  if ((*it)->GetType() == C::OP_J) {
    v = static_cast<const C::Operator_J*>(*it)->lineCap;
  } else {
    const auto state = StateAt(*GetContent(), it);
    if (state->LC.IsEmpty())
      MUZ_THROW(ERR_INCONSISTENCY);
    v = state->LC->value;
  }
  // Numbers other than 1 and 2 are read as a butt cap. The setter therefore compares with, and
  // restores, one of the three known styles.
  return v == 1 ? C::Operator_J::RoundCap : v == 2 ? C::Operator_J::ProjectingSquareCap : C::Operator_J::ButtCap;
}

C::Operator_j::LineJoinStyle PathToken::GetLineJoin(OpIt& it) const {
  it = Setter(LineJoin);
  if (it == GetContent()->GetOperators().end())
    return C::Operator_j::MiterJoin;
  int64_t v = 0;
  if ((*it)->GetType() == C::OP_j) {
    v = static_cast<const C::Operator_j*>(*it)->lineJoin;
  } else {
    const auto state = StateAt(*GetContent(), it);
    if (state->LJ.IsEmpty())
      MUZ_THROW(ERR_INCONSISTENCY);
    v = state->LJ->value;
  }
  return v == 1 ? C::Operator_j::RoundJoin : v == 2 ? C::Operator_j::BevelJoin : C::Operator_j::MiterJoin;
}

double PathToken::GetMiterLimit(OpIt& it) const {
  it = Setter(MiterLimit);
  if (it == GetContent()->GetOperators().end())
    return 10.0;
  if ((*it)->GetType() == C::OP_M)
    return static_cast<const C::Operator_M*>(*it)->miterLimit;
  const auto state = StateAt(*GetContent(), it);
  if (state->ML.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  return state->ML->GetDouble();
}

std::pair<std::vector<double>, double> PathToken::GetLineDashPattern(OpIt& it) const {
  it = Setter(Token::LineDashPattern);
  std::pair<std::vector<double>, double> pattern(std::vector<double>(), 0.0);
  if (it == GetContent()->GetOperators().end())
    return pattern;
  if ((*it)->GetType() == C::OP_d) {
    pattern.first = static_cast<const C::Operator_d*>(*it)->dashArray;
    pattern.second = static_cast<const C::Operator_d*>(*it)->dashPhase;
    return pattern;
  }
  const auto state = StateAt(*GetContent(), it);
  if (state->D.IsEmpty() || state->D->empty())
    MUZ_THROW(ERR_INCONSISTENCY);
  // D is held as a list whose first pair is the dash array and the phase. Both halves are
  // required, but empty elements within the array are skipped, which shortens the pattern.
  const auto& pair = state->D->front();
  if (pair.first.IsEmpty() || pair.second.IsEmpty())
    MUZ_THROW(ERR_PDF_SYNTAX);
  for (const auto& n : *pair.first)
    if (!n.IsEmpty())
      pattern.first.push_back(n->GetDouble());
  pattern.second = pair.second->GetDouble();
  return pattern;
}

double PathToken::GetLineWidth() const {
  OpIt it;
  return GetLineWidth(it);
}
LineCapStyle PathToken::GetLineCap() const {
  OpIt it;
  const int32_t v = GetLineCap(it);
  if (v < ButtCap || v > ProjectingSquareCap)
    MUZ_THROW(ERR_INCONSISTENCY, std::to_string(v));
  return static_cast<LineCapStyle>(v);
}
LineJoinStyle PathToken::GetLineJoin() const {
  OpIt it;
  const int32_t v = GetLineJoin(it);
  if (v < MiterJoin || v > BevelJoin)
    MUZ_THROW(ERR_INCONSISTENCY, std::to_string(v));
  return static_cast<LineJoinStyle>(v);
}
double PathToken::GetMiterLimit() const {
  OpIt it;
  return GetMiterLimit(it);
}
DAL::LineDashPattern PathToken::GetLineDashPattern() const {
  OpIt it;
  const std::pair<std::vector<double>, double> found = GetLineDashPattern(it);
  DAL::LineDashPattern pattern;
  pattern.dashes = found.first;
  pattern.phase = found.second;
  return pattern;
}

// Takes ownership of both operators; the one not handed to the content is freed on return. Setting
// width 3 on the first path of "2 w, path, path" turns 2 w into 3 w, as nothing between it and the
// token uses the width, and adds 2 w after the token because the second path does.
void PathToken::Write(GSParameter p, const OpIt& old, C::Operator* setter, C::Operator* restore) {
  std::unique_ptr<C::Operator> set(setter), back(restore);
  Content& content = *GetContent();
  C::Operators& ops = content.GetOperators();
  // Insertion goes before the token's first operator and restoring after its last, so the token's
  // own operators stay together. A value that came from a gs is not rewritten, since its type
  // differs from the setter's; a new operator is inserted instead and overrides it for this token.
  const OpIt first = GetTokenFirstOpIt(), last = GetTokenLastOpIt();
  // Decided before anything is written.
  const bool rewrite = old != ops.end() && (*old)->GetType() == set->GetType() &&
                       IsGSParmSafeToChange(p, std::next(old), first);
  // The old value matters only if something after the token uses the parameter before it is set
  // again; otherwise no restoring operator is added.
  const bool keepAfter = !IsGSParmSafeToChange(p, std::next(last), ops.end());
  if (rewrite)
    content.ReplaceOperator(old, set.release());
  else
    content.InsertOperator(first, set.release());
  if (keepAfter)
    content.InsertOperator(std::next(last), back.release());
}

void PathToken::SetLineWidth(double width) {
  CheckNotNull();
  if (!InRange(width))
    MUZ_THROW(ERR_OUT_OF_RANGE);
  OpIt it;
  // One read yields both the position to rewrite and the value to restore. An equal width leaves
  // the content untouched, so repeated calls do not pile up operators.
  const double old = GetLineWidth(it);
  if (old == width)
    return;
  Write(LineWidth, it, new C::Operator_w(width), new C::Operator_w(old));
}

void PathToken::SetMiterLimit(double limit) {
  CheckNotNull();
  if (!InRange(limit))
    MUZ_THROW(ERR_OUT_OF_RANGE);
  OpIt it;
  const double old = GetMiterLimit(it);
  if (old == limit)
    return;
  Write(MiterLimit, it, new C::Operator_M(limit), new C::Operator_M(old));
}

void PathToken::SetLineCap(LineCapStyle cap) {
  CheckNotNull();
  if (cap != ButtCap && cap != RoundCap && cap != ProjectingSquareCap)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(static_cast<int>(cap)));
  OpIt it;
  const C::Operator_J::LineCapStyle old = GetLineCap(it);
  if (static_cast<int32_t>(old) == static_cast<int32_t>(cap))
    return;
  // The two enumerations are converted by number, so their members must keep the same values: 0
  // butt, 1 round, 2 projecting square.
  Write(LineCap, it, new C::Operator_J(static_cast<C::Operator_J::LineCapStyle>(cap)), new C::Operator_J(old));
}

void PathToken::SetLineJoin(LineJoinStyle join) {
  CheckNotNull();
  if (join != MiterJoin && join != RoundJoin && join != BevelJoin)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(static_cast<int>(join)));
  OpIt it;
  const C::Operator_j::LineJoinStyle old = GetLineJoin(it);
  if (static_cast<int32_t>(old) == static_cast<int32_t>(join))
    return;
  Write(LineJoin, it, new C::Operator_j(static_cast<C::Operator_j::LineJoinStyle>(join)), new C::Operator_j(old));
}

void PathToken::SetLineDashPattern(const DAL::LineDashPattern& pattern) {
  CheckNotNull();
  // The negated comparison also refuses NaN, and InRange refuses infinity. An empty list passes
  // and means a solid line; the phase need only be finite, so a negative one is accepted.
  for (double d : pattern.dashes)
    if (!(d > 0) || !InRange(d))
      MUZ_THROW(ERR_WRONG_PARAM);
  if (!std::isfinite(pattern.phase))
    MUZ_THROW(ERR_WRONG_PARAM);
  OpIt it;
  const std::pair<std::vector<double>, double> old = GetLineDashPattern(it);
  if (old.first == pattern.dashes && old.second == pattern.phase)
    return;
  Write(Token::LineDashPattern, it, new C::Operator_d(pattern.dashes, pattern.phase),
        new C::Operator_d(old.first, old.second));
}

// Finds the space and the components by separate searches. After "1 0 0 rg" both end at the same
// operator; after "/Cs1 cs 0.2 scn" they end at two. SetColor relies on comparing csOp with
// colorOp to tell these cases apart.
ADP::ColorSpacePtr PathToken::GetColor(bool stroke, OpIt& csOp, OpIt& colorOp, std::vector<double>& values) const {
  csOp = Setter(stroke ? StrokeColorSpace : FillColorSpace);
  colorOp = Setter(stroke ? StrokeColor : FillColor);
  Content& content = *GetContent();
  const C::Operators& ops = content.GetOperators();
  const ADP::Dictionary_ResourcePtr resources = content.GetResources();
  Core& core = *GetCore();
  values.clear();
  ADP::ColorSpacePtr space;
  const C::OperatorType csType = csOp == ops.end() ? C::OP_Null : (*csOp)->GetType();
  std::string name;
  if (csType == C::OP_CS)
    name = static_cast<const C::Operator_CS*>(*csOp)->colorSpaceName;
  else if (csType == C::OP_cs)
    name = static_cast<const C::Operator_cs*>(*csOp)->colorSpaceName;
  // With no operator at all PDF starts in DeviceGray. G, RG, K and their lower-case forms name no
  // space but select one, so they are grouped with the matching device names.
  if (csOp == ops.end() || csType == C::OP_G || csType == C::OP_g || name == "DeviceGray")
    space = FindDefaultGray(resources, core);
  else if (csType == C::OP_RG || csType == C::OP_rg || name == "DeviceRGB")
    space = FindDefaultRGB(resources, core);
  else if (csType == C::OP_K || csType == C::OP_k || name == "DeviceCMYK" || name == "CalCMYK")
    space = FindDefaultCMYK(resources, core);
  else if (name == "Pattern")
    MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE);
  else {
    if (!resources)
      MUZ_THROW(ERR_PDF_STRUCTURE);
    // Any other name must be listed in the content's resources; a name missing there, or an empty
    // entry, is treated as corrupted content.
    const auto found = resources->ColorSpace.items.find(name);
    if (found == resources->ColorSpace.items.end() || found->second.IsEmpty())
      MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
    space = found->second;
  }
  const C::OperatorType colorType = colorOp == ops.end() ? C::OP_Null : (*colorOp)->GetType();
  switch (colorType) {
  case C::OP_SC: {
    const auto* op = static_cast<const C::Operator_SC*>(*colorOp);
    // At most four components are copied, whatever count the operator carries.
    values.assign(op->components, op->components + std::min<size_t>(op->componentCount, 4));
    break;
  }
  case C::OP_sc: {
    const auto* op = static_cast<const C::Operator_sc*>(*colorOp);
    values.assign(op->components, op->components + std::min<size_t>(op->componentCount, 4));
    break;
  }
  case C::OP_SCN: values = static_cast<const C::Operator_SCN*>(*colorOp)->components; break;
  case C::OP_scn: values = static_cast<const C::Operator_scn*>(*colorOp)->components; break;
  case C::OP_G: values = {static_cast<const C::Operator_G*>(*colorOp)->gray}; break;
  case C::OP_g: values = {static_cast<const C::Operator_g*>(*colorOp)->gray}; break;
  case C::OP_RG: {
    const auto* op = static_cast<const C::Operator_RG*>(*colorOp);
    values = {op->red, op->green, op->blue};
    break;
  }
  case C::OP_rg: {
    const auto* op = static_cast<const C::Operator_rg*>(*colorOp);
    values = {op->red, op->green, op->blue};
    break;
  }
  case C::OP_K: {
    const auto* op = static_cast<const C::Operator_K*>(*colorOp);
    values = {op->cyan, op->magenta, op->yellow, op->black};
    break;
  }
  case C::OP_k: {
    const auto* op = static_cast<const C::Operator_k*>(*colorOp);
    values = {op->cyan, op->magenta, op->yellow, op->black};
    break;
  }
  // Reached when nothing set a colour, or when the last operator to do so was CS or cs, which
  // resets the colour to the initial one of its space.
  default: Colors::GetDefaultColor(space, values); break;
  }
  return space;
}

ADP::ColorSpacePtr PathToken::GetStrokeColor(OpIt& csOp, OpIt& colorOp, std::vector<double>& values) const {
  return GetColor(true, csOp, colorOp, values);
}
ADP::ColorSpacePtr PathToken::GetFillColor(OpIt& csOp, OpIt& colorOp, std::vector<double>& values) const {
  return GetColor(false, csOp, colorOp, values);
}

// Walks back through the gs operators in the token's context until one settles the function. On
// return it marks that gs, or end() if none did, so a null function with a valid position means
// "Default" was asked for explicitly.
ADP::FunctionPtr PathToken::GetTransferFunction(bool ucr, OpIt& it) const {
  Content& content = *GetContent();
  C::Operators& ops = content.GetOperators();
  const ADP::Dictionary_ResourcePtr resources = content.GetResources();
  // Without resources no gs name can be looked up, so the search ends before it starts.
  if (!resources) {
    it = ops.end();
    return ADP::FunctionPtr();
  }
  CheckNotNull();
  it = GetOpIt();
  // Each round moves it strictly back: the walk ends with the list.
  for (;;) {
    if (!FindLastOpSameContext(C::OP_gs, it)) {
      it = ops.end();
      return ADP::FunctionPtr();
    }
    if (!*it || (*it)->GetType() != C::OP_gs)
      MUZ_THROW(ERR_INCONSISTENCY, std::to_string(*it ? static_cast<int>((*it)->GetType()) : 0));
    const auto found = resources->ExtGState.items.find(static_cast<const C::Operator_gs*>(*it)->dictName);
    if (found == resources->ExtGState.items.end() || found->second.IsEmpty())
      continue; // a name the resources do not list sets nothing here
    const ADP::Dictionary_GraphicsStateParameter& state = *found->second;
    // Within one dictionary the newer entry wins: UCR2 over UCR, BG2 over BG, as PDF prescribes. A
    // dictionary with neither leaves the matter to an earlier gs.
    const ADP::FunctionPtr& second = ucr ? state.UCR2_Function : state.BG2_Function;
    if (!second.IsEmpty())
      return second;
    const auto& name = ucr ? state.UCR2_Name : state.BG2_Name;
    // The only name allowed in place of a function is "Default". It ends the search, so an older
    // function further back does not come through.
    if (!name.IsEmpty()) {
      if (name->text == "Default")
        return ADP::FunctionPtr();
      MUZ_THROW(ERR_PDF_SYNTAX, name->text);
    }
    const ADP::FunctionPtr& first = ucr ? state.UCR : state.BG;
    if (!first.IsEmpty())
      return first;
  }
}

ADP::FunctionPtr PathToken::GetUCR(OpIt& it) const { return GetTransferFunction(true, it); }
ADP::FunctionPtr PathToken::GetBG(OpIt& it) const { return GetTransferFunction(false, it); }

std::vector<double> PathToken::GetColor(bool stroke, DAL::ColorSpace space) const {
  OpIt csOp, colorOp, at;
  std::vector<double> values, result;
  const ADP::ColorSpacePtr cs = GetColor(stroke, csOp, colorOp, values);
  const ADP::FunctionPtr ucr = GetUCR(at), bg = GetBG(at);
  // The components are in the token's own space, so they are converted into the requested one
  // along with the functions in effect at the token.
  GetCore()->GetColors().ConvertColor(cs, values, space, result, ucr, bg);
  return result;
}

std::vector<double> PathToken::GetStrokeColor(DAL::ColorSpace space) const { return GetColor(true, space); }
std::vector<double> PathToken::GetFillColor(DAL::ColorSpace space) const { return GetColor(false, space); }

namespace PathTokenDetail {
// The device operator of one side for values of 1, 3 or 4 components.
C::Operator* DeviceOperator(bool stroke, const std::vector<double>& v) {
  if (v.size() == 1)
    return stroke ? static_cast<C::Operator*>(new C::Operator_G(v[0])) : new C::Operator_g(v[0]);
  if (v.size() == 3)
    return stroke ? static_cast<C::Operator*>(new C::Operator_RG(v[0], v[1], v[2])) : new C::Operator_rg(v[0], v[1], v[2]);
  return stroke ? static_cast<C::Operator*>(new C::Operator_K(v[0], v[1], v[2], v[3]))
                : new C::Operator_k(v[0], v[1], v[2], v[3]);
}
// Sets components only and leaves the current space alone, so v must suit the space in effect
// where the operator is placed.
C::Operator* GeneralOperator(bool stroke, const std::vector<double>& v) {
  return stroke ? static_cast<C::Operator*>(new C::Operator_SC(v)) : new C::Operator_sc(v);
}
} // namespace PathTokenDetail

void PathToken::SetColor(bool stroke, DAL::ColorSpace space, const std::vector<double>& values) {
  CheckNotNull();
  if (values.size() != Colors::GetCompNum(space))
    MUZ_THROW(ERR_WRONG_PARAM);
  // Non-finite values would be written into the content as they are.
  for (double v : values)
    if (!std::isfinite(v))
      MUZ_THROW(ERR_WRONG_PARAM);
  // The comparison is made in the requested space, so a colour that already converts to exactly
  // these values is left as written, even if its own space is different.
  const std::vector<double> present = stroke ? GetStrokeColor(space) : GetFillColor(space);
  if (present == values)
    return;
  OpIt csOp, colorOp, at;
  std::vector<double> oldValues;
  const ADP::ColorSpacePtr cs = GetColor(stroke, csOp, colorOp, oldValues);
  const ADP::FunctionPtr ucr = GetUCR(at), bg = GetBG(at);
  Content& content = *GetContent();
  C::Operators& ops = content.GetOperators();
  Colors& colors = GetCore()->GetColors();
  const GSParameter spaceParam = stroke ? StrokeColorSpace : FillColorSpace;
  const GSParameter colorParam = stroke ? StrokeColor : FillColor;
  const OpIt anchor = GetOpIt(), first = GetTokenFirstOpIt(), last = GetTokenLastOpIt();
  // This splits the work: with an equal space only the components need to change, otherwise the
  // space has to be switched as well.
  const bool same = Colors::IsEqualCS(space, cs);
  const bool deviceSpace = GetUseDeviceCS() && (space == GetDeviceGrayCS() || space == GetDeviceRGBCS() ||
                                                space == GetDeviceCMYKCS());
  // Whether the space operator in effect may take the new colour: nothing
  // between it and the token draws with the space (nor with the colour).
  const bool spaceFree = csOp != ops.end() && IsGSParmSafeToChange(spaceParam, std::next(csOp), anchor);
  const bool colorFree = colorOp != ops.end() && IsGSParmSafeToChange(colorParam, std::next(colorOp), anchor);

  // Keep the colour after the token for what follows it.
  if (!IsGSParmSafeToChange(colorParam, std::next(last), ops.end()))
    content.InsertOperator(std::next(last), colorOp == ops.end() ? DeviceOperator(stroke, {0}) : (*colorOp)->Clone());
  std::unique_ptr<C::Operator> newColor;
  if (!same) {
    // Keep the space too; inserted right after the token, before the
    // colour copy.
    if (csOp != colorOp && !IsGSParmSafeToChange(spaceParam, std::next(last), ops.end()))
      content.InsertOperator(std::next(last), csOp == ops.end() ? DeviceOperator(stroke, {0}) : (*csOp)->Clone());
    std::unique_ptr<C::Operator> newSpace;
    // A device operator selects its space and colour together, so newSpace stays empty; the
    // branches below read that as "one operator is enough".
    if (deviceSpace) {
      newColor.reset(DeviceOperator(stroke, values));
    } else {
      ADP::ColorSpacePtr resource;
      const ADP::Dictionary_ResourcePtr resources = content.GetResources();
      // An equal space already listed in the resources is reused, the first in name order, so that
      // repeated colour changes do not add duplicates. One is created only when none matches.
      if (resources)
        for (const auto& entry : resources->ColorSpace.items) // name order
          if (!entry.second.IsEmpty() && Colors::IsEqualCS(space, entry.second)) {
            resource = entry.second;
            break;
          }
      if (resource.IsEmpty())
        resource = colors.CreateColorSpace(space);
      const std::string resourceName = content.AddResourceIfNotExists(resource);
      std::vector<double> converted;
      colors.ConvertColor(space, values, resource, converted, ucr, bg);
      newSpace.reset(stroke ? static_cast<C::Operator*>(new C::Operator_CS(resourceName))
                            : new C::Operator_cs(resourceName));
      newColor.reset(GeneralOperator(stroke, converted));
    }
    // From here the new operators go to the earliest place that affects no one else: over the
    // space operator, else over the colour operator, else right before the token. In each case the
    // space must come before the colour, since selecting a space resets the colour.
    if (spaceFree) {
      if (!newSpace) {
        // For example, "/Cs1 cs 0.2 scn" becomes "1 0 0 rg": the space operator is replaced and
        // the separate colour operator, now stale, would override the new colour if it stayed.
        content.ReplaceOperator(csOp, newColor.release());
        if (colorOp != csOp)
          content.DeleteOperator(colorOp);
      } else if (colorOp == csOp) {
        // One operator has to become two, so the space goes in before it and the colour takes its
        // place.
        content.InsertOperator(csOp, newSpace.release());
        content.ReplaceOperator(csOp, newColor.release());
      } else {
        content.ReplaceOperator(csOp, newSpace.release());
        content.ReplaceOperator(colorOp, newColor.release());
      }
    } else if (colorFree) {
      if (newSpace)
        content.InsertOperator(colorOp, newSpace.release());
      content.ReplaceOperator(colorOp, newColor.release());
    } else {
      if (newSpace)
        content.InsertOperator(first, newSpace.release());
      content.InsertOperator(first, newColor.release());
    }
    return;
  }
  // A device operator also selects a space, so it is used only where no space operator exists or
  // the existing one may be replaced. Otherwise the components alone are set, and the space other
  // drawing relies on stays selected.
  if (deviceSpace && (csOp == ops.end() || spaceFree)) {
    newColor.reset(DeviceOperator(stroke, values));
  } else if (deviceSpace) {
    newColor.reset(GeneralOperator(stroke, values));
  } else {
    std::vector<double> converted;
    colors.ConvertColor(space, values, cs, converted, ucr, bg);
    newColor.reset(GeneralOperator(stroke, converted));
  }
  // GeneralOperator makes only SC or sc, so any other type is a device operator and can replace
  // the space operator too.
  const bool device = newColor->GetType() != (stroke ? C::OP_SC : C::OP_sc);
  // Only the colour changes.
  if (spaceFree) {
    if (device) {
      content.ReplaceOperator(csOp, newColor.release());
      if (colorOp != csOp)
        content.DeleteOperator(colorOp);
    } else if (colorOp == csOp) {
      content.InsertOperator(std::next(csOp), newColor.release()); // the space's initial colour was in effect
    } else {
      content.ReplaceOperator(colorOp, newColor.release());
    }
  } else if (colorFree) {
    content.ReplaceOperator(colorOp, newColor.release());
  } else {
    content.InsertOperator(first, newColor.release());
  }
}

void PathToken::SetStrokeColor(DAL::ColorSpace space, const std::vector<double>& values) {
  SetColor(true, space, values);
}
void PathToken::SetFillColor(DAL::ColorSpace space, const std::vector<double>& values) {
  SetColor(false, space, values);
}

void PathToken::ResetPropertiesToDefaults() {
  CheckNotNull();
  Token::ResetPropertiesToDefaults();
  // Black in the RGB space the device spaces stand for.
  SetStrokeColor(GetDeviceRGBCS(), {0, 0, 0});
  SetFillColor(GetDeviceRGBCS(), {0, 0, 0});
  // These are the values the getters return when no operator sets the parameter. Each setter
  // returns early when its value is already in effect, so a token at its defaults gains no
  // operators here.
  SetLineWidth(1.0);
  SetLineCap(ButtCap);
  SetLineJoin(MiterJoin);
  SetMiterLimit(10.0);
  SetLineDashPattern(DAL::LineDashPattern());
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
