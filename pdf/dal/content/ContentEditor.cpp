#include "pdf/dal/content/ContentEditor.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/content/DrawingOperator.h"
#include "pdf/adp/content/MatrixDecomposition.h"
#include "pdf/adp/content/Operator_B.h"
#include "pdf/adp/content/Operator_BMC.h"
#include "pdf/adp/content/Operator_BT.h"
#include "pdf/adp/content/Operator_B_star.h"
#include "pdf/adp/content/Operator_Do.h"
#include "pdf/adp/content/Operator_EMC.h"
#include "pdf/adp/content/Operator_ET.h"
#include "pdf/adp/content/Operator_Null.h"
#include "pdf/adp/content/Operator_Q.h"
#include "pdf/adp/content/Operator_S.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/adp/content/Operator_Tm.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_f.h"
#include "pdf/adp/content/Operator_f_star.h"
#include "pdf/adp/content/Operator_gs.h"
#include "pdf/adp/content/Operator_n.h"
#include "pdf/adp/content/Operator_q.h"
#include "pdf/adp/content/TextDrawingOperator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace ContentEditorDetail {

namespace C = ADP::Content;

// The tag of the marked-content sequence that holds a Bates number.
const char* const BatesNumberTag = "MUZ::BatesNumber";

// The Bates depth through marked content: a block opens at depth 0 with the
// tag; inside it every BMC and BDC nests and EMC closes.
void StepBatesDepth(const C::Operator& op, int64_t& depth) {
  const C::OperatorType t = op.GetType();
  if (depth == 0) {
    if (t == C::OP_BMC && static_cast<const C::Operator_BMC&>(op).tag == BatesNumberTag)
      depth = 1;
  } else if (t == C::OP_BMC || t == C::OP_BDC) {
    ++depth;
  } else if (t == C::OP_EMC) {
    --depth;
  }
}

// The path-painting operators (F is read as f; type code 43 never stands).
bool IsPathPainting(C::OperatorType t) { return t >= C::OP_S && t <= C::OP_n && t != 43; }

// Whether the graphics state at the end of ops may differ from the default
// one: a state operator outside every q ... Q, an unread operator, or a q
// left open (their count).
bool LeavesStateChanged(const C::Operators& ops, size_t& open) {
  bool changed = false;
  open = 0;
  for (const C::Operator* op : ops) {
    const int t = op ? static_cast<int>(op->GetType()) : static_cast<int>(C::OP_Null);
    if (t == C::OP_q) {
      ++open;
    } else if (t == C::OP_Q) {
      open -= open > 0 ? 1 : 0;
    } else if (open == 0) {
      changed = changed || t == C::OP_Undocumented || (t >= C::OP_cm && t <= C::OP_gs) || t == C::OP_W ||
                t == C::OP_W_star || (t >= C::OP_Tc && t <= C::OP_Ts) || (t >= C::OP_CS && t <= C::OP_k);
    }
  }
  return changed || open > 0;
}

// A placement scaled by factor about the origin of user space: flattened to
// its full matrix (base matrix, then skew, scale, rotation, translation),
// scaled, and decomposed again as the content reader would.
template <class Decomposed> void ScaleCache(Decomposed& cache, double factor) {
  double c = 1, s = 0;
  double t = std::isfinite(cache.rotation) ? std::fmod(360 - cache.rotation, 360.0) : 0;
  if (t < 0)
    t += 360;
  if (t == 90) {
    c = 0;
    s = 1;
  } else if (t == 180) {
    c = -1;
  } else if (t == 270) {
    c = 0;
    s = -1;
  } else if (t != 0) {
    c = std::cos(t * 3.14159265358979 / 180);
    s = std::sin(t * 3.14159265358979 / 180);
  }
  const double kx = std::tan(cache.skewX), ky = std::tan(cache.skewY);
  const double sx = cache.scaleX, sy = cache.scaleY;
  const double da = sx * c - sy * s * kx, db = sx * s + sy * c * kx, dc = sx * c * ky - sy * s,
               dd = sx * s * ky + sy * c;
  C::CTMatrix full{{cache.a * da + cache.b * dc, cache.a * db + cache.b * dd, cache.c * da + cache.d * dc,
                    cache.c * db + cache.d * dd, cache.e * da + cache.f * dc + cache.translateX,
                    cache.e * db + cache.f * dd + cache.translateY}};
  for (double& v : full)
    v *= factor;
  const DecomposedMatrixC2US scaled = C::DecomposeMatrix(full);
  cache.a = scaled.a;
  cache.b = scaled.b;
  cache.c = scaled.c;
  cache.d = scaled.d;
  cache.e = scaled.e;
  cache.f = scaled.f;
  cache.translateX = scaled.translateX;
  cache.translateY = scaled.translateY;
  cache.scaleX = scaled.scaleX;
  cache.scaleY = scaled.scaleY;
  cache.rotation = scaled.rotation;
  cache.skewX = scaled.skewX;
  cache.skewY = scaled.skewY;
}

} // namespace ContentEditorDetail

ContentEditor::ContentEditor(Core::Ptr core, Content::Ptr content)
    : m_core(core), m_release(core), m_content(std::move(content)) {
  if (!m_content)
    MUZ_THROW(ERR_WRONG_PARAM);
}

ContentEditor::~ContentEditor() {}

template <class Keep> void ContentEditor::Walk(unsigned kinds, const Keep& keep) const {
  namespace C = ADP::Content;
  const ADP::Dictionary_ResourcePtr resources = m_content->GetResources();
  C::Operators& ops = m_content->GetOperators();
  // In text-block mode text is listed as text blocks, each from a TJ on.
  const bool blocks = m_core->GetSettings().textBlocks;
  bool inText = false, fontKnown = false;
  int64_t bates = 0;
  for (auto it = ops.begin(); it != ops.end(); ++it) {
    if (!*it)
      MUZ_THROW(ERR_INCONSISTENCY);
    const C::Operator& op = **it;
    const C::OperatorType t = op.GetType();
    if (t == C::OP_BT) {
      inText = true;
    } else if (t == C::OP_ET) {
      inText = false;
    } else if (t == C::OP_Tf) {
      if (inText)
        fontKnown = true;
    } else if (t == C::OP_gs) {
      if (resources) {
        const auto found = resources->ExtGState.items.find(static_cast<const C::Operator_gs&>(op).dictName);
        if (found != resources->ExtGState.items.end() && found->second && found->second->Font)
          fontKnown = true;
      }
    } else if (t == C::OP_TJ) {
      if ((kinds & WalkText) && bates == 0 && fontKnown && !blocks) {
        auto token = std::make_shared<TextToken>(m_core, m_content, it);
        it = token->GetTokenLastOpIt();
        keep(Token::Ptr(token));
      } else if ((kinds & WalkText) && bates == 0 && fontKnown) {
        // A block runs over text, positioning and spacing only: the walk
        // goes on after its last text operator.
        auto block = std::make_shared<TextBlock>(m_core, m_content, it);
        // Text in a font the resources lack cannot be measured: as a block
        // it would fail every question asked of the page's blocks.
        if (block->GetTffs().font) {
          it = block->GetTokenLastOpIt();
          keep(Token::Ptr(block));
        }
      }
    } else if (t == C::OP_BI_ID_EI || t == C::OP_Do) {
      const bool image =
          t == C::OP_BI_ID_EI ||
          (resources && resources->XObject.items1.count(static_cast<const C::Operator_Do&>(op).xObjectName));
      if ((kinds & WalkImages) && image) {
        auto token = std::make_shared<ImageToken>(m_core, m_content, it);
        it = token->GetTokenLastOpIt();
        keep(Token::Ptr(token));
      }
    } else if (ContentEditorDetail::IsPathPainting(t)) {
      // The token spans back over the path's construction; its painting
      // operator is its last.
      if (kinds & WalkVectors) {
        auto token = std::make_shared<VectorToken>(m_core, m_content, it);
        it = token->GetTokenLastOpIt();
        keep(Token::Ptr(token));
      }
    } else {
      ContentEditorDetail::StepBatesDepth(op, bates);
    }
  }
}

namespace ContentEditorDetail {

template <class T> void Push(std::vector<T>& out, T&& value) {
  if (out.size() % 100 == 0)
    out.reserve(out.size() + 100);
  out.push_back(std::move(value));
}

} // namespace ContentEditorDetail

void ContentEditor::GetTokens(std::vector<Token::Ptr>& tokens) const {
  tokens.clear();
  Walk(WalkText | WalkImages | WalkVectors,
       [&](Token::Ptr token) { ContentEditorDetail::Push(tokens, std::move(token)); });
}

void ContentEditor::GetTextTokens(std::vector<TextToken::Ptr>& tokens) const {
  tokens.clear();
  if (m_core->GetSettings().textBlocks)
    return;
  Walk(WalkText,
       [&](const Token::Ptr& token) { ContentEditorDetail::Push(tokens, std::static_pointer_cast<TextToken>(token)); });
}

void ContentEditor::GetImageTokens(std::vector<ImageToken::Ptr>& tokens) const {
  tokens.clear();
  Walk(WalkImages, [&](const Token::Ptr& token) {
    ContentEditorDetail::Push(tokens, std::static_pointer_cast<ImageToken>(token));
  });
}

void ContentEditor::GetVectorTokens(std::vector<VectorToken::Ptr>& tokens) const {
  tokens.clear();
  Walk(WalkVectors, [&](const Token::Ptr& token) {
    ContentEditorDetail::Push(tokens, std::static_pointer_cast<VectorToken>(token));
  });
}

void ContentEditor::GetTextBlocks(std::vector<TextBlock::Ptr>& blocks) const {
  blocks.clear();
  if (!m_core->GetSettings().textBlocks)
    return;
  Walk(WalkText,
       [&](const Token::Ptr& token) { ContentEditorDetail::Push(blocks, std::static_pointer_cast<TextBlock>(token)); });
}

void ContentEditor::CheckTextArguments(const Font::ConstPtr& font, double size, const MatrixOC2US& matrix) const {
  if (!font)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (font->GetCore() != m_core)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  // A number that is not finite can never be written into the content.
  if (!(size > 0) || !std::isfinite(size))
    MUZ_THROW(ERR_WRONG_PARAM, size);
  const double m[6] = {matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f};
  for (double v : m)
    if (!std::isfinite(v))
      MUZ_THROW(ERR_WRONG_PARAM, v);
  if (matrix.a * matrix.d - matrix.c * matrix.b == 0)
    MUZ_THROW(ERR_WRONG_PARAM);
}

TextToken::Ptr ContentEditor::AddTextToken(const TextToken::Ptr& token, const Font::ConstPtr& font, double size,
                                           const MatrixOC2US& matrix) {
  if (token)
    MUZ_THROW(ERR_NOT_IMPLEMENTED);
  CheckTextArguments(font, size, matrix);
  if (m_core->GetSettings().textBlocks)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  // Appended text starts from the default graphics state only when what
  // comes before leaves it so; its own matrix is the text matrix.
  const OpIt tj = m_content->InsertOperator(m_content->GetOperators().end(), new ADP::Content::Operator_TJ());
  return std::make_shared<TextToken>(m_core, m_content, tj, font, size, matrix);
}

void ContentEditor::StartFromDefaultState() {
  namespace C = ADP::Content;
  C::Operators& ops = m_content->GetOperators();
  size_t open = 0;
  if (!ContentEditorDetail::LeavesStateChanged(ops, open))
    return;
  // What the content set (a clip, a transparency, a matrix) stays inside
  // q ... Q, every q it left open closed too.
  m_content->InsertOperator(ops.begin(), new C::Operator_q());
  for (size_t i = 0; i <= open; ++i)
    m_content->InsertOperator(ops.end(), new C::Operator_Q());
}

TextBlock::Ptr ContentEditor::AddTextBlock(const TextBlock::Ptr& block, const Font::ConstPtr& font, double size,
                                           const MatrixOC2US& matrix) {
  if (block)
    MUZ_THROW(ERR_NOT_IMPLEMENTED);
  CheckTextArguments(font, size, matrix);
  if (!m_core->GetSettings().textBlocks)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  StartFromDefaultState();
  const OpIt tj = m_content->InsertOperator(m_content->GetOperators().end(), new ADP::Content::Operator_TJ());
  return std::make_shared<TextBlock>(m_core, m_content, tj, font, size, matrix);
}

ImageToken::Ptr ContentEditor::AddImageToken(const ImageToken::Ptr& token, const Image::ConstPtr& image,
                                             const MatrixOC2US& matrix) {
  if (token)
    MUZ_THROW(ERR_NOT_IMPLEMENTED);
  if (!image)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (image->GetCore() != m_core)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  if (matrix.a * matrix.d - matrix.c * matrix.b == 0 || !matrix.IsFinite())
    MUZ_THROW(ERR_WRONG_PARAM);
  const OpIt at = m_content->InsertOperator(m_content->GetOperators().end(), new ADP::Content::Operator_Do(""));
  return std::make_shared<ImageToken>(m_core, m_content, at, image, matrix);
}

VectorToken::Ptr ContentEditor::AddVectorToken(const VectorToken::Ptr& token, const PathOC& path, FillMode fillMode,
                                               bool stroke, const MatrixOC2US& matrix) {
  namespace C = ADP::Content;
  if (token)
    MUZ_THROW(ERR_NOT_IMPLEMENTED);
  if (matrix.a * matrix.d - matrix.c * matrix.b == 0 || !matrix.IsFinite())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (fillMode != FillMode::None && fillMode != FillMode::NonZeroWinding && fillMode != FillMode::EvenOdd)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(static_cast<int32_t>(fillMode)));
  // The token writes the elements only after the painting operator stands:
  // a bad one is refused here, before anything is written.
  for (const PathElement& e : path)
    if (e.kind < PathElement::ClosePath || e.kind > PathElement::CurveTo)
      MUZ_THROW(ERR_WRONG_PARAM, std::to_string(e.kind));
  C::Operator* painting = nullptr;
  if (fillMode == FillMode::None)
    painting = stroke ? static_cast<C::Operator*>(new C::Operator_S()) : new C::Operator_n();
  else if (fillMode == FillMode::NonZeroWinding)
    painting = stroke ? static_cast<C::Operator*>(new C::Operator_B()) : new C::Operator_f();
  else
    painting = stroke ? static_cast<C::Operator*>(new C::Operator_B_star()) : new C::Operator_f_star();
  std::unique_ptr<C::Operator> held(painting);
  StartFromDefaultState();
  const OpIt at = m_content->InsertOperator(m_content->GetOperators().end(), held.release());
  return std::make_shared<VectorToken>(m_core, m_content, at, path, fillMode, stroke, matrix);
}

void ContentEditor::Scale(double factor) {
  namespace C = ADP::Content;
  if (!(factor > 0) || !std::isfinite(factor))
    MUZ_THROW(ERR_WRONG_PARAM, factor);
  C::Operators& ops = m_content->GetOperators();
  if (factor == 1 || ops.empty())
    return;
  if (!ops.front())
    MUZ_THROW(ERR_INCONSISTENCY);
  if (ops.front()->GetType() == C::OP_cm) {
    m_content->BackupOperator(ops.begin(), Content::Modified);
    for (double& value : static_cast<C::Operator_cm*>(ops.front())->matrix)
      value *= factor;
  } else {
    m_content->InsertOperator(ops.begin(), new C::Operator_cm(factor, 0, 0, factor, 0, 0));
  }
  // Every later placement is its old value times the scaling: brought up to
  // date in place, not recomputed from the list.
  for (auto it = ops.begin(); it != ops.end(); ++it) {
    auto* drawing = dynamic_cast<C::DrawingOperator*>(*it);
    if (!drawing)
      continue;
    m_content->BackupOperator(it, Content::Modified);
    ContentEditorDetail::ScaleCache(drawing->CTMCache, factor);
    auto* text = dynamic_cast<C::TextDrawingOperator*>(*it);
    if (text && text->TMCTMCacheInitialized)
      ContentEditorDetail::ScaleCache(text->TMCTMCache, factor);
  }
}

// ---- Bates numbers ----

TextToken::Ptr ContentEditor::AddBatesNumberToken(const Font::ConstPtr& font, double size, const MatrixOC2US& matrix) {
  namespace C = ADP::Content;
  CheckTextArguments(font, size, matrix);
  C::Operators& ops = m_content->GetOperators();
  m_content->InsertOperator(ops.begin(), new C::Operator_q());
  m_content->InsertOperator(ops.end(), new C::Operator_Q());
  m_content->InsertOperator(ops.end(), new C::Operator_q());
  m_content->InsertOperator(ops.end(), new C::Operator_BMC(ContentEditorDetail::BatesNumberTag));
  m_content->InsertOperator(ops.end(), new C::Operator_BT());
  const OpIt tj = m_content->InsertOperator(ops.end(), new C::Operator_TJ());
  m_content->InsertOperator(ops.end(), new C::Operator_ET());
  m_content->InsertOperator(ops.end(), new C::Operator_EMC());
  m_content->InsertOperator(ops.end(), new C::Operator_Q());
  // The TJ already stands in its own text object: the token gives it font,
  // size and matrix there, so the block keeps exactly one text object.
  return std::make_shared<TextToken>(m_core, m_content, tj, font, size, matrix);
}

TextToken::Ptr ContentEditor::GetBatesNumberToken() const {
  namespace C = ADP::Content;
  C::Operators& ops = m_content->GetOperators();
  int64_t depth = 0;
  OpIt found = ops.end();
  for (auto it = ops.begin(); it != ops.end(); ++it) {
    if (!*it)
      MUZ_THROW(ERR_INCONSISTENCY);
    if ((*it)->GetType() == C::OP_TJ) {
      if (depth > 0)
        found = it;
      continue;
    }
    ContentEditorDetail::StepBatesDepth(**it, depth);
  }
  if (depth != 0 || found == ops.end())
    return TextToken::Ptr();
  return std::make_shared<TextToken>(m_core, m_content, found);
}

void ContentEditor::DeleteBatesNumberToken() {
  namespace C = ADP::Content;
  C::Operators& ops = m_content->GetOperators();
  int64_t depth = 0;
  OpIt begin = ops.end(), end = ops.end(), opened = ops.end();
  for (auto it = ops.begin(); it != ops.end(); ++it) {
    if (!*it)
      MUZ_THROW(ERR_INCONSISTENCY);
    const int64_t before = depth;
    ContentEditorDetail::StepBatesDepth(**it, depth);
    if (before == 0 && depth == 1)
      opened = it;
    else if (before > 0 && depth == 0) {
      begin = opened;
      end = it;
    }
  }
  if (depth != 0 || begin == ops.end())
    return;
  if (begin != ops.begin() && std::next(end) != ops.end()) {
    const OpIt before = std::prev(begin), after = std::next(end);
    if (!*before || !*after)
      MUZ_THROW(ERR_INCONSISTENCY);
    if ((*before)->GetType() == C::OP_q && (*after)->GetType() == C::OP_Q) {
      begin = before;
      end = after;
    }
  }
  // An operator the content could not read has no undo record of its own:
  // the whole list is recorded once for it.
  bool unread = false;
  for (auto it = begin;; ++it) {
    unread = unread || (*it)->GetType() == C::OP_Undocumented;
    if (it == end)
      break;
  }
  if (unread)
    m_content->BackupOperators();
  for (auto it = begin;; ++it) {
    const C::OperatorType t = (*it)->GetType();
    if (t == C::OP_Undocumented) {
      delete *it;
      *it = new C::Operator_Null();
    } else if (t != C::OP_Null) {
      // A place deleted before cannot be deleted again: it would refuse,
      // leaving the block half removed.
      m_content->DeleteOperator(it);
    }
    if (it == end)
      break;
  }
}

// ---- paragraphs ----

void ContentEditor::GetParagraphs(const RecognizingParams& params, std::vector<Paragraph::Ptr>& paragraphs) const {
  std::vector<TextToken::Ptr> tokens;
  GetTextTokens(tokens);
  paragraphs.clear();
  if (!params.enabled)
    return;
  // Reading order: each token goes after the last one (from the back) it
  // follows in its row, or that lies above it in another row. Tokens that
  // continue one text line share its matrix and so its x: they keep the
  // order they are drawn in, left to right, not the reverse.
  std::vector<TextToken::Ptr> ordered;
  for (const TextToken::Ptr& token : tokens) {
    const std::wstring text = token->GetText();
    if (text.find_first_not_of(L" \t") == std::wstring::npos)
      continue;
    const MatrixOC2US m = token->GetTransMtxF();
    size_t at = 0;
    for (size_t i = ordered.size(); i-- > 0;) {
      const MatrixOC2US p = ordered[i]->GetTransMtxF();
      const bool sameRow = Paragraph::IsSameRow(token, ordered[i], params);
      if ((sameRow && m.e >= p.e) || (!sameRow && p.f > m.f)) {
        at = i + 1;
        break;
      }
    }
    ordered.insert(ordered.begin() + static_cast<std::ptrdiff_t>(at), token);
  }
  for (const TextToken::Ptr& token : ordered) {
    bool taken = false;
    size_t tried = 0;
    for (size_t i = paragraphs.size(); i-- > 0 && tried < params.paragraphsToTry; ++tried)
      if (paragraphs[i]->AddToken(token, params)) {
        taken = true;
        break;
      }
    if (!taken)
      ContentEditorDetail::Push(paragraphs, std::make_shared<Paragraph>(m_core, m_content, token));
  }
  if (params.detectDropCaps && !params.keepDropCaps) {
    for (size_t i = 0; i < paragraphs.size(); ++i) {
      if (!paragraphs[i]->HasDropCap(params))
        continue;
      Paragraph::Row row;
      paragraphs[i]->GetRow(0, row);
      paragraphs.insert(paragraphs.begin() + static_cast<std::ptrdiff_t>(i),
                        std::make_shared<Paragraph>(m_core, m_content, row.front()));
      ++i; // on with the paragraph after the one examined
    }
  }
  if (params.minRowsNum > 1)
    paragraphs.erase(std::remove_if(paragraphs.begin(), paragraphs.end(),
                                    [&](const Paragraph::Ptr& p) { return p->GetRowsNum() < params.minRowsNum; }),
                     paragraphs.end());
}

// ---- redaction ----

RedactionReport ContentEditor::Redact(const RectAltUS& area) {
  return Redaction::Redact(m_core, m_content, area);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
