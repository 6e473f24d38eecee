#include "pdf/cos/ContentDecoder.h"

#include "pdf/Raise.h"
#include "pdf/cos/ContentInlineImage.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/NameTests.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/filter/ASCII85.h"
#include "pdf/cos/filter/ASCIIHex.h"
#include "pdf/cos/filter/CCITTFax.h"
#include "pdf/cos/filter/DCT.h"
#include "pdf/cos/filter/Flate.h"
#include "pdf/cos/filter/LZW.h"
#include "pdf/cos/filter/Predictor.h"
#include "pdf/cos/filter/RunLength.h"

#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Content {

namespace ContentDecoderDetail {

bool IsInlineImageShape(const Operator& op) {
  return op.operands.size() == 2 && op.operands[0] && op.operands[0]->type == Object::Type::Dictionary &&
         op.operands[1] && op.operands[1]->type == Object::Type::String;
}

// A value as a list: a single item becomes a new array holding it; an array
// is taken as it is; anything else is an empty list.
ObjectPtr AsList(const ObjectPtr& value, Object::Type single) {
  auto list = std::make_shared<Object>();
  list->MakeArray();
  if (value && value->type == Object::Type::Array)
    return value;
  if (value && value->type == single)
    list->array.PushBack(value);
  return list;
}

} // namespace ContentDecoderDetail

bool Decoder::Consume(const Operator& op) {
  using namespace ContentDecoderDetail;
  if (op.name != "BI ID EI")
    return m_next.Consume(op);
  if (!IsInlineImageShape(op))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (op.operands[1]->text.empty())
    return m_next.Consume(op);

  // All work is on a deep copy: the caller's operator stays as it was, also
  // when a filter half way down the chain fails.
  Operator copy(op);
  Dictionary& image = copy.operands[0]->dictionary;
  std::string& data = copy.operands[1]->text;
  // Where both forms of a key are present the full one holds.
  ObjectPtr filterValue = image.Get("Filter");
  if (!filterValue)
    filterValue = image.Get("F");
  if (!filterValue)
    return m_next.Consume(copy);

  const ObjectPtr filters = AsList(filterValue, Object::Type::Name);
  const uint64_t count = filters->array.Size();
  ObjectPtr parms = image.GetAny("DecodeParms", "DecodeParams");
  if (!parms)
    parms = image.Get("DP");
  // A null entry means no parameters, as if the key were absent: the encoder
  // records one for a filter without parameters.
  if (!parms || parms->type == Object::Type::Null) {
    parms = std::make_shared<Object>();
    parms->MakeArray();
    for (uint64_t i = 0; i < count; ++i)
      parms->array.PushBack(std::make_shared<Object>(nullptr));
  } else {
    parms = AsList(parms, Object::Type::Dictionary);
  }
  if (parms->array.Size() != count)
    MUZ_THROW(ERR_PDF_SYNTAX);

  // The first filter listed was applied last when the image was written, so
  // it is undone first.
  for (uint64_t i = 0; i < count; ++i) {
    const ConstObjectPtr name = filters->array.Get(i);
    if (!name || name->type != Object::Type::Name)
      MUZ_THROW(ERR_PDF_SYNTAX);
    ConstObjectPtr parm = parms->array.Get(i);
    if (parm && parm->type == Object::Type::Null)
      parm.reset();
    // Inline images hold no indirect objects: no document to resolve through.
    if (IsASCIIHexDecodeName(name->text, true)) {
      Filter::ASCIIHexDecode(data);
    } else if (IsASCII85DecodeName(name->text, true)) {
      Filter::ASCII85Decode(data);
    } else if (IsLZWDecodeName(name->text, true)) {
      Filter::LZWDecode(data, parm, nullptr);
      Filter::PredictorDecode(data, parm, nullptr);
    } else if (IsFlateDecodeName(name->text, true)) {
      if (m_strict && m_version < PDF_1_2)
        MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
      Filter::FlateDecode(data);
      Filter::PredictorDecode(data, parm, nullptr);
    } else if (IsRunLengthDecodeName(name->text, true)) {
      Filter::RunLengthDecode(data);
    } else if (IsCCITTFaxDecodeName(name->text, true)) {
      // The image keys (size, depth, mask flag) come from the image itself.
      Filter::CCITTFaxDecode(data, *copy.operands[0], parm, nullptr);
    } else if (IsDCTDecodeName(name->text, true)) {
      Filter::DCTDecode(data, *copy.operands[0], parm, nullptr);
    } else {
      // JBIG2, JPX and Crypt have no place in an inline image.
      MUZ_THROW(ERR_PDF_SYNTAX);
    }
  }

  EraseInlineImageFilterKeys(image);
  return m_next.Consume(copy);
}

} // namespace Content
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
