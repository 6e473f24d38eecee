// Pictures placed into a PdfDocument as image XObjects.
#include "app/Common/DebugMessages.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfImage.h"
#include "common/ErrorNames.h"
#include "pdf/dal/Document.h"

#include <QImage>
#include <vector>

namespace Brevanteclor {
namespace Vyk {

// Turns a QImage into an image XObject of the open document and returns its wrapper. The pixel
// format picks the route: 1-bit and RGB888 samples go to the library straight from the image,
// indexed and RGB32 pixels go through an RGB888 copy, and ARGB32 is split into a colour buffer and
// an alpha buffer. Other formats, a null image and a missing document throw. A failure is logged,
// recorded in errors when the caller passed one, and thrown on, so callers need a catch even when
// they read errors.
std::shared_ptr<PdfImage> PdfDocument::AddImage(const QImage& image, KOB::Errors* errors) {
  if (errors)
    errors->clear();
  try {
    const int format = int(image.format());
    if (image.isNull()) {
      VYK_LOG << "Cannot open image. Unsuported image format or compression. Format:" << QString::number(format);
      throw KOB::Errors(GetErrorName(ERR_UNKNOWN), __PRETTY_FUNCTION__, __LINE__, format);
    }
    if (!m_pdf)
      throw KOB::Errors(GetErrorName(ERR_NOT_INITIALIZED), __PRETTY_FUNCTION__, __LINE__);
    const quint32 width = quint32(image.width()), height = quint32(image.height());
    MUZ::DAL::ColorSpace space = MUZ::DAL::ColorSpaceSRGB;
    MUZ::DAL::BitsPerComponent bits = MUZ::DAL::BPC_8;
    // The samples handed over: the image's own bits where the library takes
    // them as they are, else a converted copy.
    QImage converted;
    const uchar* samples = nullptr;
    quint32 stride = 0;
    // alpha is filled for ARGB32 alone, and its being empty later selects the library call without
    // an alpha plane.
    std::vector<uint8_t> packed, alpha;
    switch (image.format()) {
    case QImage::Format_Mono:
      space = MUZ::DAL::ColorSpaceGray22;
      bits = MUZ::DAL::BPC_1;
      samples = image.constBits();
      stride = quint32(image.bytesPerLine());
      break;
    case QImage::Format_RGB888:
      samples = image.constBits();
      // The stride counts row padding too. QImage aligns the rows it allocates to 4 bytes, so 5
      // pixels take 15 sample bytes but a stride of 16.
      stride = quint32(image.bytesPerLine());
      break;
    case QImage::Format_Indexed8:
    case QImage::Format_RGB32:
      converted = image.convertToFormat(QImage::Format_RGB888);
      if (converted.isNull())
        throw KOB::Errors(KOB::GetErrorName(KOB::notEnoughMemory), __PRETTY_FUNCTION__, __LINE__, format);
      // converted is declared outside the switch because this pointer goes into its buffer and is
      // still read by the library call below.
      samples = converted.constBits();
      stride = quint32(converted.bytesPerLine());
      break;
    case QImage::Format_ARGB32: {
      // 32-bit pixels (alpha, red, green, blue from the top byte down) split
      // into packed RGB and an alpha plane.
      const size_t pixels = size_t(width) * height;
      packed.resize(pixels * 3);
      alpha.resize(pixels);
      for (quint32 row = 0; row < height; ++row) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(int(row)));
        for (quint32 column = 0; column < width; ++column) {
          const QRgb pixel = line[column];
          // Pixel index without row padding: with width 4, row 2 and column 1 give 9, so the
          // colours land in packed[27] to packed[29] and the opacity in alpha[9].
          const size_t at = size_t(row) * width + column;
          packed[at * 3] = uint8_t(qRed(pixel));
          packed[at * 3 + 1] = uint8_t(qGreen(pixel));
          packed[at * 3 + 2] = uint8_t(qBlue(pixel));
          alpha[at] = uint8_t(qAlpha(pixel));
        }
      }
      samples = packed.data();
      // packed has no padding between rows, unlike the QImage buffers above.
      stride = width * 3;
      break;
    }
    default:
      VYK_DEBUG << "Unsuported QImage::Format(): " << format;
      throw KOB::Errors(GetErrorName(ERR_UNKNOWN), __PRETTY_FUNCTION__, __LINE__, format);
    }
    MUZ::DAL::Image::Ptr made;
    {
      NativeAccess access(this);
      if (alpha.empty())
        made =
            m_pdf->AddImage(width, stride, height, space, bits, samples, 0, 0, 0, MUZ::DAL::BPC_1, nullptr);
      else
        made = m_pdf->AddImage(width, stride, height, space, bits, samples, width, width, height,
                               MUZ::DAL::BPC_8, alpha.data());
    }
    return std::make_shared<PdfImage>(made);
  } catch (const KOB::Errors& e) {
    VYK_LOG << ErrorsToQString(e);
    if (errors)
      *errors = e;
    throw;
  } catch (...) {
    // The list says what it was; the exception itself goes on to the caller.
    VYK_LOG << "Some unknown exception is caught";
    if (errors)
      *errors = KOB::Errors(GetErrorName(ERR_UNKNOWN), __PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

} // namespace Vyk
} // namespace Brevanteclor
