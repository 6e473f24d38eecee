// The operator dispatch, the colour operators and the external graphics state.
#include "pdf/Raise.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Pattern_Type2.h"
#include "pdf/adp/Dictionary_SoftMask.h"
#include "pdf/adp/FixedArray2.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream_ICC_Profile.h"
#include "pdf/adp/Stream_Pattern_Type1.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/adp/Stream_XObject_PostScript.h"
#include "pdf/adp/Warnings.h"
#include "pdf/adp/content/Operator_BDC.h"
#include "pdf/adp/content/Operator_BI_ID_EI.h"
#include "pdf/adp/content/Operator_CS.h"
#include "pdf/adp/content/Operator_Do.h"
#include "pdf/adp/content/Operator_G.h"
#include "pdf/adp/content/Operator_J.h"
#include "pdf/adp/content/Operator_K.h"
#include "pdf/adp/content/Operator_M.h"
#include "pdf/adp/content/Operator_RG.h"
#include "pdf/adp/content/Operator_SC.h"
#include "pdf/adp/content/Operator_SCN.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_TL.h"
#include "pdf/adp/content/Operator_Tc.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/adp/content/Operator_Tm.h"
#include "pdf/adp/content/Operator_Tr.h"
#include "pdf/adp/content/Operator_Ts.h"
#include "pdf/adp/content/Operator_Tw.h"
#include "pdf/adp/content/Operator_Tz.h"
#include "pdf/adp/content/Operator_c.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_cs.h"
#include "pdf/adp/content/Operator_d.h"
#include "pdf/adp/content/Operator_d0.h"
#include "pdf/adp/content/Operator_d1.h"
#include "pdf/adp/content/Operator_g.h"
#include "pdf/adp/content/Operator_gs.h"
#include "pdf/adp/content/Operator_i.h"
#include "pdf/adp/content/Operator_j.h"
#include "pdf/adp/content/Operator_k.h"
#include "pdf/adp/content/Operator_l.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operator_re.h"
#include "pdf/adp/content/Operator_rg.h"
#include "pdf/adp/content/Operator_ri.h"
#include "pdf/adp/content/Operator_sc.h"
#include "pdf/adp/content/Operator_scn.h"
#include "pdf/adp/content/Operator_sh.h"
#include "pdf/adp/content/Operator_v.h"
#include "pdf/adp/content/Operator_w.h"
#include "pdf/adp/content/Operator_y.h"
#include "pdf/cos/Document.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/dal/rendering/RendererInternals.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

using namespace ADP::Content;

namespace RendererDispatchDetail {

// The first three tests are ranges over the enumerator order, so moving or inserting values in
// OperatorType between their ends silently changes what processText switches off. OP_TJ, OP_d0 and
// OP_d1 are named one by one.
bool IsTextOperator(OperatorType type) {
  return (type >= OP_BT && type <= OP_ET) || (type >= OP_Tc && type <= OP_Ts) || (type >= OP_Td && type <= OP_T_star) ||
         type == OP_TJ || type == OP_d0 || type == OP_d1;
}

// Also built on enumerator order. The second range runs up to OP_W_star, so with processPaths off
// the clipping operators in it are skipped along with the painting ones.
bool IsPathOperator(OperatorType type) {
  return (type >= OP_m && type <= OP_re) || (type >= OP_S && type <= OP_W_star);
}

// Whether an ICC-based space's profile can be read at all.
bool HasProfile(const ADP::ColorSpace& space) {
  // A space that holds no profile counts the same as one whose profile fails to load.
  if (!space.iccProfile)
    return false;
  // The dereference is made for its side effect: it loads the profile and throws KOB::Errors when
  // that fails. The value itself is dropped.
  try {
    (void)*space.iccProfile;
    return true;
  } catch (const KOB::Errors&) {
    return false;
  }
}

// The comparisons are ordered so that NaN gives 0, because NaN > 0 is false. Otherwise 1.7 gives
// 1, -0.2 gives 0 and 0.4 stays 0.4.
double Clamp01(double v) { return v > 0 ? (v < 1 ? v : 1) : 0; }

} // namespace RendererDispatchDetail

// Runs one operator in fixed stages: the option filters, the operator count, the monitor's say,
// the hidden-section test, then the handler. An operator stopped by the filters is neither counted
// nor shown to the monitor. One declined later still reaches most handlers, which get the decision
// as a flag, and operators that merely change state run whatever the flag says.
void Renderer::Dispatch(const Options& options, DAL::Core& core, Resources& resources, const Operator& op,
                        Monitor* monitor) {
  using namespace RendererDispatchDetail;
  const OperatorType type = op.GetType();
  if (!options.processText && IsTextOperator(type))
    return;
  if (!options.processPaths && IsPathOperator(type))
    return;
  bool isForm = false;
  if (type == OP_Do) {
    const std::string& name = static_cast<const Operator_Do&>(op).xObjectName;
    // Without resources the name cannot be sorted into image or form, so the options filter
    // nothing here and ProcessOperator_Do receives the operator as it is.
    if (resources) {
      const auto& xobjects = resources->XObject;
      if (!options.processImages && xobjects.items1.count(name))
        return;
      // Remembered beyond the filter, because a form is treated differently when the monitor is
      // asked below.
      isForm = xobjects.items3.count(name) != 0;
      if (!options.processForms && isForm)
        return;
    }
  } else if (type == OP_BI_ID_EI && !options.processImages) {
    return;
  }
  CountOperator();
  bool declined = false;
  // A form is not announced here; ProcessOperator_Do receives the monitor itself. For other
  // operators, a false answer from the monitor sets declined.
  if (monitor && !isForm)
    declined = !monitor->ProcessingOperator(op, true);
  // Inside a hidden section these painting operators are declined, while matrices, colours and
  // text state go on changing, so content after the section still starts from the right state. The
  // monitor has already been asked by this point, so it sees hidden operators too.
  if (m_in->Hidden() && (type == OP_TJ || type == OP_sh || type == OP_BI_ID_EI || type == OP_Do))
    declined = true;

  // Colours converted for this operator follow the rendering intent.
  DAL::Colors::IntentScope intent(m_state.renderingIntent);
  // GetType() is the sole guide for the static_casts below. An operator whose type does not match
  // its class would be read as the wrong object, so a new case must cast to exactly the class that
  // reports that type.
  switch (type) {
  case OP_q: ProcessOperator_q(); break;
  // The scope opened above still carries the intent from before this operator. SetRenderingIntent
  // therefore opens a scope of its own for the new one, and the same goes for an intent set
  // through gs.
  case OP_ri: ProcessOperator_ri(core, resources, static_cast<const Operator_ri&>(op).intent); break;
  case OP_Q: ProcessOperator_Q(); break;
  case OP_cm: ProcessOperator_cm(static_cast<const Operator_cm&>(op).matrix); break;
  case OP_w: ProcessOperator_w(static_cast<const Operator_w&>(op).lineWidth); break;
  case OP_J: ProcessOperator_J(static_cast<const Operator_J&>(op).lineCap); break;
  case OP_j: ProcessOperator_j(static_cast<const Operator_j&>(op).lineJoin); break;
  case OP_M: ProcessOperator_M(static_cast<const Operator_M&>(op).miterLimit); break;
  // Braces give the local reference a scope of its own; without them the later case labels would
  // jump past its initialisation, which C++ rejects.
  case OP_d: {
    const auto& o = static_cast<const Operator_d&>(op);
    ProcessOperator_d(o.dashArray, o.dashPhase);
    break;
  }
  case OP_i: ProcessOperator_i(static_cast<const Operator_i&>(op).flatness); break;
  case OP_gs: ProcessOperator_gs(options, core, resources, static_cast<const Operator_gs&>(op)); break;
  case OP_m: ProcessOperator_m(static_cast<const Operator_m&>(op)); break;
  case OP_l: ProcessOperator_l(static_cast<const Operator_l&>(op)); break;
  case OP_c: ProcessOperator_c(static_cast<const Operator_c&>(op)); break;
  case OP_v: ProcessOperator_v(static_cast<const Operator_v&>(op)); break;
  case OP_y: ProcessOperator_y(static_cast<const Operator_y&>(op)); break;
  case OP_h: ProcessOperator_h(); break;
  case OP_re: ProcessOperator_re(static_cast<const Operator_re&>(op)); break;
  case OP_S: ProcessOperator_S(options, core, resources, declined); break;
  case OP_s: ProcessOperator_s(options, core, resources, declined); break;
  case OP_f: ProcessOperator_f(options, core, resources, declined); break;
  case OP_f_star: ProcessOperator_f_star(options, core, resources, declined); break;
  case OP_B: ProcessOperator_B(options, core, resources, declined); break;
  case OP_B_star: ProcessOperator_B_star(options, core, resources, declined); break;
  case OP_b: ProcessOperator_b(options, core, resources, declined); break;
  case OP_b_star: ProcessOperator_b_star(options, core, resources, declined); break;
  case OP_n: ProcessOperator_n(options, declined); break;
  case OP_W: ProcessOperator_W(); break;
  case OP_W_star: ProcessOperator_W_star(); break;
  case OP_BT: ProcessOperator_BT(); break;
  case OP_ET: ProcessOperator_ET(options); break;
  case OP_Tc: ProcessOperator_Tc(static_cast<const Operator_Tc&>(op).charSpacing); break;
  case OP_Tw: ProcessOperator_Tw(static_cast<const Operator_Tw&>(op).wordSpacing); break;
  case OP_Tz: ProcessOperator_Tz(static_cast<const Operator_Tz&>(op).horScaling); break;
  case OP_TL: ProcessOperator_TL(static_cast<const Operator_TL&>(op).leading); break;
  case OP_Tf:
    ProcessOperator_Tf(resources, static_cast<const Operator_Tf&>(op), core, options.standardFontNames);
    break;
  case OP_Tr: ProcessOperator_Tr(static_cast<const Operator_Tr&>(op).mode); break;
  case OP_Ts: ProcessOperator_Ts(static_cast<const Operator_Ts&>(op).rise); break;
  case OP_Td: {
    const auto& o = static_cast<const Operator_Td&>(op);
    ProcessOperator_Td(o.tx, o.ty);
    break;
  }
  case OP_Tm: ProcessOperator_Tm(static_cast<const Operator_Tm&>(op).matrix); break;
  case OP_T_star: ProcessOperator_T_star(); break;
  case OP_TJ: ProcessOperator_TJ(options, core, resources, static_cast<const Operator_TJ&>(op), declined); break;
  case OP_d0: break;
  case OP_d1: break; // the glyph runner reads it (ShowGlyph)
  case OP_CS: ProcessOperator_CS(core, resources, static_cast<const Operator_CS&>(op)); break;
  case OP_cs: ProcessOperator_cs(core, resources, static_cast<const Operator_cs&>(op)); break;
  case OP_SC: ProcessOperator_SC(core, resources, static_cast<const Operator_SC&>(op)); break;
  case OP_sc: ProcessOperator_sc(core, resources, static_cast<const Operator_sc&>(op)); break;
  case OP_SCN: ProcessOperator_SCN(core, resources, static_cast<const Operator_SCN&>(op)); break;
  case OP_scn: ProcessOperator_scn(core, resources, static_cast<const Operator_scn&>(op)); break;
  case OP_G: ProcessOperator_G(core, resources, static_cast<const Operator_G&>(op)); break;
  case OP_g: ProcessOperator_g(core, resources, static_cast<const Operator_g&>(op)); break;
  case OP_RG: ProcessOperator_RG(core, resources, static_cast<const Operator_RG&>(op)); break;
  case OP_rg: ProcessOperator_rg(core, resources, static_cast<const Operator_rg&>(op)); break;
  case OP_K: ProcessOperator_K(core, resources, static_cast<const Operator_K&>(op)); break;
  case OP_k: ProcessOperator_k(core, resources, static_cast<const Operator_k&>(op)); break;
  case OP_sh: ProcessOperator_sh(options, core, resources, static_cast<const Operator_sh&>(op), declined); break;
  // The inline image handler takes no declined flag, so the decision is made here instead of
  // inside it.
  case OP_BI_ID_EI:
    if (!declined)
      ProcessOperator_BI_ID_EI(options, core, resources, static_cast<const Operator_BI_ID_EI&>(op));
    break;
  // BMC carries no properties and is pushed as not hidden. It still needs its entry, because EMC
  // does not say which kind of section it closes and would otherwise pop the entry of an enclosing
  // BDC.
  case OP_BMC:
  case OP_BDC: {
    bool hidden = false;
    if (type == OP_BDC) {
      const Operator_BDC& bdc = static_cast<const Operator_BDC&>(op);
      // Visibility is settled once, when the section opens, and kept in the stack until its EMC.
      hidden = !m_in->Optional(core).IsSectionVisible(bdc.tag, bdc.propertiesName, resources);
    }
    // Sections nested deeper than any real content are not followed.
    if (m_in->sections.size() < 65536) {
      // hiddenSections equals the number of true entries in sections, so both must change
      // together. For a hidden BDC, a BMC, then two EMCs, the count goes 1, 1, 1, 0: the inner EMC
      // takes off nothing and the outer one takes off the hidden section.
      m_in->sections.push_back(hidden);
      m_in->hiddenSections += hidden ? 1 : 0;
    }
    break;
  }
  case OP_EMC:
    // A stray EMC with no open section is ignored; back() and pop_back() on an empty vector would
    // be undefined behaviour. The count is lowered before the pop, while the entry can still be
    // read.
    if (!m_in->sections.empty()) {
      m_in->hiddenSections -= m_in->sections.back() ? 1 : 0;
      m_in->sections.pop_back();
    }
    break;
  case OP_Do:
    // In a hidden section the object is not entered at all. When the monitor alone declined it,
    // the handler is still called and told so.
    if (m_in->Hidden())
      break;
    ProcessOperator_Do(options, core, resources, static_cast<const Operator_Do&>(op), declined, monitor);
    break;
  default:
    // Marked content, compatibility sections and operators kept
    // unrecognised change nothing in the picture.
    break;
  }
}

// ---- colour ----

void Renderer::WarnPage(DAL::Core& core, const std::string& text) {
  // Each message goes to two places: the general ADP warning channel and the source of the
  // document being drawn.
  ADP::Warn(text);
  const COS::ObjectSource& source = core.GetDocument().GetCOSDocument();
  source.Warn(text);
}

// Second chance for a colour space name that SetColorSpace did not find among the usable ones. A
// name unknown here too returns null without a warning. An entry that is present either yields a
// repaired space or returns null, both with a warning. The caller must have checked that resources
// is not null.
ADP::ColorSpacePtr Renderer::RefusedSpace(DAL::Core& core, const Resources& resources, const std::string& name) {
  const COS::ConstObjectPtr kept = resources->ColorSpace.Unmodelled.GetEntries().Get(name);
  if (!kept)
    return ADP::ColorSpacePtr();
  ADP::Document& document = core.GetDocument();
  try {
    COS::ObjectPtr value;
    // An indirect entry is fetched through the document; a direct one is copied, since the kept
    // object is const.
    if (kept->type == COS::Object::Type::Reference) {
      const KOB::Errors failed = document.GetCOSObject(*kept, value);
      // A failed fetch leaves value null, so the test below fails and control falls through to the
      // warning at the end.
      if (!failed.empty())
        value.reset();
    } else {
      value = std::make_shared<COS::Object>(*kept);
    }
    // A family name written as a reference to the name: the space as if the
    // name stood there. The copy serves this drawing only; the document
    // keeps what it holds.
    if (value && value->type == COS::Object::Type::Array && value->array.Size() > 0 &&
        value->array.Get(0)->type == COS::Object::Type::Reference) {
      COS::ObjectPtr family;
      // One fault is repaired: an array whose first element refers to a name. With object 5
      // holding /ICCBased, [5 0 R 7 0 R] is read as [/ICCBased 7 0 R]. If the reference leads to
      // anything but a name, the space is given up as unusable.
      if (document.GetCOSObject(*value->array.Get(0), family).empty() && family &&
          family->type == COS::Object::Type::Name) {
        COS::ObjectPtr copy = std::make_shared<COS::Object>(*value);
        copy->array[0] = family;
        ADP::ColorSpacePtr space;
        space.Reset(new ADP::ColorSpace(document, copy));
        WarnPage(core, "colour space " + name + ": family name given by reference");
        return space;
      }
    }
  } catch (const KOB::Errors& errors) {
    // An abort has to travel on up and stop the drawing, so it must not be mistaken for a damaged
    // colour space. Other errors, including those thrown while the repaired space is built, end in
    // the warning below.
    if (!errors.empty() && errors.back().GetCode() == "KOB::aborted")
      throw;
  }
  WarnPage(core, "colour space " + name + " unusable: colours in it keep the device space of their count");
  return ADP::ColorSpacePtr();
}

// Finds the space that a page's DefaultGray, DefaultRGB or DefaultCMYK puts in place of a device
// space; family is 0 for gray, 1 for RGB and 2 for CMYK. Null means the device space stands for
// itself. Answers are remembered per resources object, identified by its address, and family, as
// this is asked for each device colour set.
ADP::ColorSpacePtr Renderer::DefaultSpace(DAL::Core& core, const Resources& resources, int family) {
  const auto key = std::make_pair(static_cast<const void*>(resources.GetRef()), family);
  // A remembered null is an answer as well: pages without Default entries are searched once per
  // family and not at each colour operator.
  auto known = m_in->defaultSpaces.find(key);
  if (known != m_in->defaultSpaces.end())
    return known->second;
  ADP::ColorSpacePtr found;
  try {
    found = family == 0   ? FindDefaultGray(resources, core)
            : family == 1 ? FindDefaultRGB(resources, core)
                          : FindDefaultCMYK(resources, core);
  } catch (const KOB::Errors&) {
    found = ADP::ColorSpacePtr(); // a damaged Default entry: the device space
  }
  // A Default entry that is itself a plain device space is treated as absent. SetDeviceColor then
  // keeps to its short path, and a gray value with one component cannot end up in, say, DeviceRGB,
  // which needs three.
  if (found && (found->type == ADP::ColorSpace::DeviceGray || found->type == ADP::ColorSpace::DeviceRGB ||
                found->type == ADP::ColorSpace::DeviceCMYK))
    found = ADP::ColorSpacePtr();
  // Bounds the memory used on documents with very many resource dictionaries. Dropping the whole
  // table costs no more than repeating the searches.
  if (m_in->defaultSpaces.size() >= 4096)
    m_in->defaultSpaces.clear();
  m_in->defaultSpaces.emplace(key, found);
  return found;
}

// Ignored while a path is being built or a clip is waiting to be applied, since the PDF standard
// does not allow such operators there. The same guard stands in J, j, M, d, ri and i. The matching
// entries of a graphics state dictionary are applied by ProcessOperator_gs without it.
void Renderer::ProcessOperator_w(double lineWidth) {
  if (!m_pathOpen && !m_clipPending)
    m_state.lineWidth = lineWidth;
}

void Renderer::ProcessOperator_J(int32_t lineCap) {
  if (!m_pathOpen && !m_clipPending)
    m_state.lineCap = lineCap;
}

void Renderer::ProcessOperator_j(int32_t lineJoin) {
  if (!m_pathOpen && !m_clipPending)
    m_state.lineJoin = lineJoin;
}

void Renderer::ProcessOperator_M(double miterLimit) {
  if (!m_pathOpen && !m_clipPending)
    m_state.miterLimit = miterLimit;
}

void Renderer::ProcessOperator_d(const std::vector<double>& dashArray, double dashPhase) {
  // Array and phase are taken or refused together, so a pattern is not left paired with the phase
  // of another.
  if (!m_pathOpen && !m_clipPending) {
    m_state.dashArray = dashArray;
    m_state.dashPhase = dashPhase;
  }
}

// The guard sits here and not in SetRenderingIntent, because gs calls that method too and is
// allowed to act inside a path.
void Renderer::ProcessOperator_ri(DAL::Core& core, Resources resources, int32_t intent) {
  if (!m_pathOpen && !m_clipPending)
    SetRenderingIntent(core, std::move(resources), intent);
}

void Renderer::ProcessOperator_i(double flatness) {
  if (!m_pathOpen && !m_clipPending)
    m_state.flatness = flatness;
}

// The text state is set inside a path too, as both peers draw it.
void Renderer::ProcessOperator_Tc(double charSpacing) { m_state.charSpacing = charSpacing; }
void Renderer::ProcessOperator_Tw(double wordSpacing) { m_state.wordSpacing = wordSpacing; }
void Renderer::ProcessOperator_Tz(double horizontalScaling) { m_state.horizontalScaling = horizontalScaling; }
void Renderer::ProcessOperator_TL(double leading) { m_state.leading = leading; }
void Renderer::ProcessOperator_Tr(int32_t renderMode) { m_state.renderMode = renderMode; }
void Renderer::ProcessOperator_Ts(double rise) { m_state.rise = rise; }

// The declined flag is handed on rather than tested here: besides painting, the called method has
// the path and a pending clip to deal with.
void Renderer::ProcessOperator_S(const Options& options, DAL::Core& core, Resources resources, bool declined) {
  StrokePathAndClip(options, core, std::move(resources), declined);
}

void Renderer::ProcessOperator_s(const Options& options, DAL::Core& core, Resources resources, bool declined) {
  // The path is closed before painting, so that the closing segment is stroked and the corner
  // where it meets the start gets a line join.
  ClosePath();
  StrokePathAndClip(options, core, std::move(resources), declined);
}

void Renderer::ProcessOperator_f(const Options& options, DAL::Core& core, Resources resources, bool declined) {
  // The bool picks the fill rule: true for nonzero winding, false for even-odd in the starred
  // operators. For two nested squares drawn in the same direction, true fills the inner one and
  // false leaves it as a hole.
  FillPathAndClip(options, core, std::move(resources), true, declined);
}

void Renderer::ProcessOperator_f_star(const Options& options, DAL::Core& core, Resources resources, bool declined) {
  FillPathAndClip(options, core, std::move(resources), false, declined);
}

void Renderer::ProcessOperator_B(const Options& options, DAL::Core& core, Resources resources, bool declined) {
  StrokeAndFillPathAndClip(options, core, std::move(resources), true, declined);
}

void Renderer::ProcessOperator_B_star(const Options& options, DAL::Core& core, Resources resources, bool declined) {
  StrokeAndFillPathAndClip(options, core, std::move(resources), false, declined);
}

void Renderer::ProcessOperator_b(const Options& options, DAL::Core& core, Resources resources, bool declined) {
  // Closing matters for the stroke half of the operator; a fill treats open subpaths as closed
  // anyway.
  ClosePath();
  StrokeAndFillPathAndClip(options, core, std::move(resources), true, declined);
}

void Renderer::ProcessOperator_b_star(const Options& options, DAL::Core& core, Resources resources, bool declined) {
  ClosePath();
  StrokeAndFillPathAndClip(options, core, std::move(resources), false, declined);
}

// Throughout the colour operators the upper-case form sets the stroking colour and the lower-case
// form the fill colour. The last argument, stroke, carries that choice.
void Renderer::ProcessOperator_CS(DAL::Core& core, Resources resources, const ADP::Content::Operator_CS& op) {
  SetColorSpace(core, std::move(resources), op.colorSpaceName, true);
}

void Renderer::ProcessOperator_cs(DAL::Core& core, Resources resources, const ADP::Content::Operator_cs& op) {
  SetColorSpace(core, std::move(resources), op.colorSpaceName, false);
}

// SC and sc hold their values in a plain array with a count and name no pattern, so they are
// brought into the form SCN and scn use: a vector and an empty pattern name.
void Renderer::ProcessOperator_SC(DAL::Core& core, Resources resources, const ADP::Content::Operator_SC& op) {
  ProcessOperator_SC_Common(core, std::move(resources),
                            std::vector<double>(op.components, op.components + op.componentCount), std::string());
}

void Renderer::ProcessOperator_sc(DAL::Core& core, Resources resources, const ADP::Content::Operator_sc& op) {
  ProcessOperator_sc_Common(core, std::move(resources),
                            std::vector<double>(op.components, op.components + op.componentCount), std::string());
}

void Renderer::ProcessOperator_SCN(DAL::Core& core, Resources resources, const ADP::Content::Operator_SCN& op) {
  ProcessOperator_SC_Common(core, std::move(resources), op.components, op.patternName);
}

void Renderer::ProcessOperator_scn(DAL::Core& core, Resources resources, const ADP::Content::Operator_scn& op) {
  ProcessOperator_sc_Common(core, std::move(resources), op.components, op.patternName);
}

// Family and component count must agree in these six calls: 0 with 1, 1 with 3, 2 with 4.
// SetDeviceColor picks the device space from the family and reads as many values as count says.
void Renderer::ProcessOperator_G(DAL::Core& core, Resources resources, const ADP::Content::Operator_G& op) {
  SetDeviceColor(core, resources, 0, &op.gray, 1, true);
}

void Renderer::ProcessOperator_g(DAL::Core& core, Resources resources, const ADP::Content::Operator_g& op) {
  SetDeviceColor(core, resources, 0, &op.gray, 1, false);
}

void Renderer::ProcessOperator_RG(DAL::Core& core, Resources resources, const ADP::Content::Operator_RG& op) {
  const double rgb[3] = {op.red, op.green, op.blue};
  SetDeviceColor(core, resources, 1, rgb, 3, true);
}

void Renderer::ProcessOperator_rg(DAL::Core& core, Resources resources, const ADP::Content::Operator_rg& op) {
  const double rgb[3] = {op.red, op.green, op.blue};
  SetDeviceColor(core, resources, 1, rgb, 3, false);
}

void Renderer::ProcessOperator_K(DAL::Core& core, Resources resources, const ADP::Content::Operator_K& op) {
  const double cmyk[4] = {op.cyan, op.magenta, op.yellow, op.black};
  SetDeviceColor(core, resources, 2, cmyk, 4, true);
}

void Renderer::ProcessOperator_k(DAL::Core& core, Resources resources, const ADP::Content::Operator_k& op) {
  const double cmyk[4] = {op.cyan, op.magenta, op.yellow, op.black};
  SetDeviceColor(core, resources, 2, cmyk, 4, false);
}

// Sets a device colour by one of two routes. If the page gives the family a Default space, that
// space becomes current and SetColor does the rest; otherwise the colour is converted directly. At
// most four components fit the local buffer.
void Renderer::SetDeviceColor(DAL::Core& core, const Resources& resources, int family, const double* components,
                              int count, bool stroke) {
  // The cell of an uncoloured pattern paints its shape in the pattern's
  // colour: colours it sets of its own are passed over, as the PDF standard
  // and both peers pass them over (a cell drawn tile by tile would take them).
  if (uncolouredGlyph || m_uncoloredPattern)
    return;
  // Set before each of thousands of small paints on some pages: no
  // allocation on the way.
  double clamped[4];
  // Out-of-range values are brought to the nearest limit before either route: 1.2 0.5 -0.1 becomes
  // 1 0.5 0.
  for (int k = 0; k < count; ++k)
    clamped[k] = RendererDispatchDetail::Clamp01(components[k]);
  // A reference into the graphics state, so assigning to it changes the space in force.
  ADP::ColorSpacePtr& space = stroke ? m_state.strokeSpace : m_state.fillSpace;
  // A device colour of a page that says what its device spaces stand for
  // is a colour of that space.
  if (ADP::ColorSpacePtr standsFor = DefaultSpace(core, resources, family)) {
    // The space has to be in place before the call, because SetColor reads it from the state and
    // takes no space argument.
    space = standsFor;
    SetColor(core, resources, std::vector<double>(clamped, clamped + count), std::string(), stroke);
    return;
  }
  const ADP::ColorSpace::Type type = family == 0   ? ADP::ColorSpace::DeviceGray
                                     : family == 1 ? ADP::ColorSpace::DeviceRGB
                                                   : ADP::ColorSpace::DeviceCMYK;
  // The space object is replaced when its type differs or it comes from an indirect object. A run
  // of rg operators thus keeps one DeviceRGB object, and assign() reuses the vector's storage once
  // it is large enough.
  if (!space || space->type != type || space.IsIndirect())
    space.Reset(new ADP::ColorSpace(type));
  (stroke ? m_state.strokeComponents : m_state.fillComponents).assign(clamped, clamped + count);
  uint8_t* out = stroke ? m_state.strokeColor : m_state.fillColor;
  // A device colour is something to paint with, so the none flag is cleared afterwards; it may
  // still be set from an earlier Pattern space or a failed conversion.
  m_in->colors.ProcessToOutput(clamped, count, out);
  (stroke ? m_state.strokeNone : m_state.fillNone) = false;
}

// Shared by ri and gs. The new intent is stored first, then both current colours are converted
// afresh from their kept components, since the output bytes in the state were made under the old
// intent.
void Renderer::SetRenderingIntent(DAL::Core& core, Resources resources, int32_t intent) {
  if (intent == m_state.renderingIntent)
    return;
  m_state.renderingIntent = intent;
  // The colours in force are painted with the new intent: converted again.
  DAL::Colors::IntentScope scope(intent);
  for (bool stroke : {false, true}) {
    const ADP::ColorSpacePtr& space = stroke ? m_state.strokeSpace : m_state.fillSpace;
    // Passed over are Pattern spaces, whose kept components need not belong to the pattern in
    // force, and colours marked none, which have no converted value to renew.
    if (space && space->type != ADP::ColorSpace::Pattern && !(stroke ? m_state.strokeNone : m_state.fillNone)) {
      // Copied on purpose: SetColor assigns to the very vector a reference would point at.
      const std::vector<double> components = stroke ? m_state.strokeComponents : m_state.fillComponents;
      SetColor(core, resources, components, std::string(), stroke);
    }
  }
}

// Resolves a name in fixed order: device names, through their Default spaces first, then Pattern,
// then the page's resources, and last RefusedSpace. A resource entry that is itself called
// DeviceRGB is therefore not consulted. Once found, the space takes effect with its initial
// colour, so the previous colour does not carry over.
void Renderer::SetColorSpace(DAL::Core& core, Resources resources, const std::string& name, bool stroke) {
  if (uncolouredGlyph || m_uncoloredPattern)
    return;
  ADP::ColorSpacePtr space;
  // Only the full device names (and CalCMYK, which stands for DeviceCMYK)
  // name device spaces; an abbreviation is a resource name like any other.
  int family = -1;
  // family stays -1 for any other name, which keeps the Default lookup and the device branches
  // below out of play.
  if (name == "DeviceGray")
    family = 0;
  else if (name == "DeviceRGB")
    family = 1;
  else if (name == "DeviceCMYK" || name == "CalCMYK")
    family = 2;
  if (family >= 0)
    space = DefaultSpace(core, resources, family);
  if (space)
    ; // the Default space the device name stands for
  else if (family == 0)
    space.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceGray));
  else if (family == 1)
    space.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceRGB));
  else if (family == 2)
    space.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceCMYK));
  else if (name == "Pattern")
    space.Reset(new ADP::ColorSpace(ADP::ColorSpace::Pattern));
  else if (resources) {
    // A plain find, so that a missing name can be told apart and handed to RefusedSpace, which
    // also gives the warning.
    auto it = resources->ColorSpace.items.find(name);
    if (it != resources->ColorSpace.items.end())
      space = it->second;
    else
      space = RefusedSpace(core, resources, name);
  }
  if (!space)
    return; // an unknown name leaves the colour as it was, as both peers draw it
  (stroke ? m_state.strokeSpace : m_state.fillSpace) = space;
  // Selecting a space resets the colour to that space's own starting value, so components left
  // from the old space, perhaps of another count, are not read in the new one.
  std::vector<double> initial;
  ColorConversion::DefaultColor(space, initial);
  // A Pattern space has no colour until a pattern is named, so old patterns are dropped and none
  // is set. SetColor clears that flag when a tiling pattern comes with components it can convert;
  // choosing a shading leaves it as it is.
  if (space->type == ADP::ColorSpace::Pattern) {
    (stroke ? m_state.strokeTiling : m_state.fillTiling).Reset();
    (stroke ? m_state.strokeShading : m_state.fillShading).Reset();
    (stroke ? m_state.strokeNone : m_state.fillNone) = true;
    return;
  }
  SetColor(core, resources, initial, std::string(), stroke);
}

// Converts components in the space already in force and stores both the components and the output
// bytes. The components are kept because SetRenderingIntent needs them to convert again. In a
// Pattern space the name selects the pattern instead, and components matter only to a tiling
// pattern.
void Renderer::SetColor(DAL::Core& core, Resources resources, const std::vector<double>& components,
                        const std::string& patternName, bool stroke) {
  if (uncolouredGlyph || m_uncoloredPattern)
    return;
  const ADP::ColorSpacePtr& space = stroke ? m_state.strokeSpace : m_state.fillSpace;
  uint8_t* out = stroke ? m_state.strokeColor : m_state.fillColor;
  bool& none = stroke ? m_state.strokeNone : m_state.fillNone;
  if (space && space->type == ADP::ColorSpace::Pattern) {
    auto& tiling = stroke ? m_state.strokeTiling : m_state.fillTiling;
    auto& shading = stroke ? m_state.strokeShading : m_state.fillShading;
    // A pattern the resources do not hold is passed over like an operator
    // that fails its checks: the pattern in force stays, and the page draws.
    if (!resources || patternName.empty())
      return;
    // Tiling patterns are searched before shadings, so a name present in both maps gives the
    // tiling one.
    auto t = resources->Pattern.items1.find(patternName);
    if (t != resources->Pattern.items1.end()) {
      // Tiling and shading exclude each other: storing one resets the other, or the previous
      // pattern would stay in the state beside the new one.
      tiling = t->second;
      shading.Reset();
    } else {
      auto s = resources->Pattern.items2.find(patternName);
      if (s == resources->Pattern.items2.end())
        return;
      shading = s->second;
      tiling.Reset();
    }
    // An uncoloured tiling pattern paints in the components given with it;
    // without them, and for a shading, the colour stays as it was.
    if (tiling && !components.empty()) {
      (stroke ? m_state.strokeComponents : m_state.fillComponents) = components;
      // The components belong to the base space of the Pattern space. With [/Pattern /DeviceRGB],
      // the values 1 0 0 make the tile paint red. Without a base space, or when conversion fails,
      // the flag says there is no colour.
      none = !space->patternBase || !m_in->colors.Convert(space->patternBase, components, out);
    }
    return;
  }
  (stroke ? m_state.strokeComponents : m_state.fillComponents) = components;
  // A failed conversion does not stop the page; it marks the colour as none.
  none = !m_in->colors.Convert(space, components, out);
  // HasProfile comes last in the test because it may have to load the profile; it is reached only
  // after an ICC-based conversion has failed.
  if (none && space && space->type == ADP::ColorSpace::ICCBased && !RendererDispatchDetail::HasProfile(*space)) {
    // A profile that cannot be read: the colour in the device space of as
    // many components, as other readers draw it.
    const size_t n = components.size();
    // Other counts match no device space, so two components, for example, leave the colour as
    // none.
    if (n == 1 || n == 3 || n == 4) {
      ADP::ColorSpacePtr device;
      device.Reset(new ADP::ColorSpace(n == 1   ? ADP::ColorSpace::DeviceGray
                                       : n == 3 ? ADP::ColorSpace::DeviceRGB
                                                : ADP::ColorSpace::DeviceCMYK));
      // The device space serves this one conversion. The state keeps the ICC-based space, so the
      // next colour set in it takes the same detour and warns again.
      none = !m_in->colors.Convert(device, components, out);
      WarnPage(core, "colour space without a readable profile: drawn in the device space of its components");
    }
  }
}

// ---- external graphics state ----

void Renderer::ProcessOperator_gs(const Options& options, DAL::Core& core, Resources resources,
                                  const Operator_gs& op) {
  // Entries are applied one after another straight to the state, so a refused entry does not undo
  // those before it. The order matters in places: OP before op, and the soft mask after all
  // others.
  const std::string& name = op.dictName;
  // Applied inside a path too, as both peers draw it.
  // A state the resources do not hold changes nothing and the rest of the
  // page draws, as both peers draw it.
  if (!resources) {
    WarnPage(core, "graphics state " + name + " not applied: no resources");
    return;
  }
  auto it = resources->ExtGState.items.find(name);
  if (it == resources->ExtGState.items.end()) {
    WarnPage(core, "graphics state " + name + " not applied: not in the resources");
    return;
  }
  const ADP::Dictionary_GraphicsStateParameter& gs = *it->second;
  // An entry with a value no state holds is left out with a warning; the
  // others apply and the page draws on.
  auto refused = [&](const std::string& key) {
    // The message names both the state and the key. The key is the newer one for pairs such as BG2
    // and BG.
    WarnPage(core, "graphics state " + name + " /" + key + ": value refused, left as it was");
  };
  if (gs.LW)
    m_state.lineWidth = gs.LW->GetDouble();
  if (gs.LC) {
    // Line caps run from 0 to 2 (butt, round, square). The range is tested on the full integer
    // before the cast, so a huge value cannot be cut down to one that looks valid.
    if (gs.LC->value >= 0 && gs.LC->value <= 2)
      m_state.lineCap = static_cast<int32_t>(gs.LC->value);
    else
      refused("LC");
  }
  if (gs.LJ) {
    if (gs.LJ->value >= 0 && gs.LJ->value <= 2)
      m_state.lineJoin = static_cast<int32_t>(gs.LJ->value);
    else
      refused("LJ");
  }
  if (gs.ML)
    m_state.miterLimit = gs.ML->GetDouble();
  if (gs.D) {
    // D is one pair, the dash array and the phase. [[3 2] 1] gives dashes of 3, gaps of 2 and a
    // start 1 unit into the first dash.
    if (gs.D->size() == 1 && gs.D->front().first && gs.D->front().second) {
      const auto& pair = gs.D->front();
      // Emptied first, as the loop appends; the old dashes would otherwise stay in front. Null
      // elements are skipped, so the result may be shorter than the array.
      m_state.dashArray.clear();
      for (const auto& number : *pair.first)
        if (number)
          m_state.dashArray.push_back(number->GetDouble());
      m_state.dashPhase = pair.second->GetDouble();
    } else {
      refused("D");
    }
  }
  if (gs.RI) {
    bool found = false;
    const int32_t value = Operator_ri::IntentNamed(gs.RI->text, found);
    // Colours in force are converted again at once, ahead of the remaining entries.
    if (found)
      SetRenderingIntent(core, resources, value);
    else
      refused("RI");
  }
  // OP alone governs both kinds of painting, and op then overrides it for fills, so this order
  // must stay. OP true with op false gives overprinted strokes and ordinary fills; OP true alone
  // turns on both.
  if (gs.OP) {
    m_state.strokeOverprint = gs.OP->value;
    m_state.fillOverprint = gs.OP->value;
  }
  if (gs.op)
    m_state.fillOverprint = gs.op->value;
  if (gs.OPM) {
    if (gs.OPM->value == 0 || gs.OPM->value == 1)
      m_state.overprintMode = static_cast<uint8_t>(gs.OPM->value);
    else
      refused("OPM");
  }
  if (gs.Font) {
    if (gs.Font->size() == 1 && gs.Font->front().first && gs.Font->front().second) {
      // The glyph outlines are reset only when the font really changes. A new size alone keeps
      // them, so states that merely repeat the font cost nothing here.
      if (!(gs.Font->front().first == m_state.font)) {
        m_state.font = gs.Font->front().first;
        ResetGlyphOutlines();
      }
      m_state.fontSize = gs.Font->front().second->GetDouble();
    } else {
      refused("Font");
    }
  }
  // Black generation, then undercolour removal: the first of the function
  // of the second form, its name (Default only) and the function of the
  // first form.
  // The remembered colours are forgotten whenever a function changes.
  auto function = [&](const ADP::FunctionPtr& second, const ADP::Memory::SwapablePtr<ADP::Name>& secondName,
                      const ADP::FunctionPtr& first, const char* key, ADP::FunctionPtr& stored, bool& isDefault) {
    // Forgetting is tied to a real change of function, since pages may apply the same state many
    // times and the remembered colours are worth keeping.
    auto store = [&](const ADP::FunctionPtr& value, bool valueIsDefault) {
      if (!(stored == value))
        m_in->colors.ForgetColors();
      stored = value;
      isDefault = valueIsDefault;
    };
    // The newer entry wins outright. If BG2 holds an unknown name, it is refused and BG is not
    // tried in its place, even when present.
    if (second) {
      store(second, false);
    } else if (secondName) {
      // Default is stored as a null function with the flag set, which distinguishes it from a null
      // function with the flag clear.
      if (secondName->text == "Default")
        store(ADP::FunctionPtr(), true);
      else
        refused(key);
    } else if (first) {
      store(first, false);
    }
  };
  function(gs.BG2_Function, gs.BG2_Name, gs.BG, "BG2", m_state.blackGeneration, m_state.blackGenerationDefault);
  function(gs.UCR2_Function, gs.UCR2_Name, gs.UCR, "UCR2", m_state.undercolorRemoval,
           m_state.undercolorRemovalDefault);
  // An empty list leaves the current mode alone. [/Foo /Multiply] gives Multiply, as the unknown
  // first name is passed over, while [/Foo] falls back to Normal.
  if (!gs.BM.empty()) {
    // The first name of the list this renderer knows, as both peers take
    // it; none known: Normal.
    m_state.blendMode = BlendNormal;
    for (const std::string& mode : gs.BM) {
      BlendMode value;
      if (BlendModeNamed(mode, value)) {
        m_state.blendMode = value;
        break;
      }
    }
  }
  // Stroke and fill alpha are independent: unlike OP, CA does not reach over to fills, so a
  // dictionary with CA alone leaves the fill alpha as it was.
  if (gs.CA)
    m_state.strokeAlpha = gs.CA->GetDouble();
  if (gs.ca)
    m_state.fillAlpha = gs.ca->GetDouble();
  if (gs.AIS)
    m_state.alphaIsShape = gs.AIS->value;
  // Last: the mask is drawn with everything above in force. A dictionary
  // without SMask leaves the mask in force, as both peers draw it.
  if (gs.SMask_Name) {
    // None removes the mask entirely: the dictionary, the drawn mask and its dimensions go
    // together, so that no size is left describing a mask that is gone.
    if (gs.SMask_Name->text == "None") {
      m_state.softMaskDictionary.Reset();
      m_state.softMask.reset();
      m_state.softMaskWidth = m_state.softMaskHeight = 0;
    } else {
      refused("SMask");
    }
  } else if (gs.SMask_Dictionary) {
    // Stored before the call, because LoadSoftMask is not passed the dictionary as an argument.
    m_state.softMaskDictionary = gs.SMask_Dictionary;
    LoadSoftMask(options, core, resources);
  }
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
