#pragma once
// OpenJPEG opened on first use. Only JPEG 2000 images need it and most pages
// have none: a process that never meets one does not map the library nor bind
// its symbols at start-up. The entry points are the few the JPX filter calls.
#include <openjpeg.h>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {
namespace OnDemandLibrary {
template <typename Library> struct Binder;
}

class OpenJpegLibrary {
public:
  // The entry points, loading OpenJPEG the first time. Raises
  // "MUZ::ERR_PDF_UNSUPPORTED_FEATURE" when it cannot be loaded.
  static const OpenJpegLibrary& Get();

  decltype(&::opj_create_compress) CreateCompress = nullptr;
  decltype(&::opj_create_decompress) CreateDecompress = nullptr;
  decltype(&::opj_decode) Decode = nullptr;
  decltype(&::opj_decoder_set_strict_mode) DecoderSetStrictMode = nullptr;
  decltype(&::opj_destroy_codec) DestroyCodec = nullptr;
  decltype(&::opj_encode) Encode = nullptr;
  decltype(&::opj_end_compress) EndCompress = nullptr;
  decltype(&::opj_end_decompress) EndDecompress = nullptr;
  decltype(&::opj_image_create) ImageCreate = nullptr;
  decltype(&::opj_image_destroy) ImageDestroy = nullptr;
  decltype(&::opj_read_header) ReadHeader = nullptr;
  decltype(&::opj_set_default_decoder_parameters) SetDefaultDecoderParameters = nullptr;
  decltype(&::opj_set_default_encoder_parameters) SetDefaultEncoderParameters = nullptr;
  decltype(&::opj_set_error_handler) SetErrorHandler = nullptr;
  decltype(&::opj_setup_decoder) SetupDecoder = nullptr;
  decltype(&::opj_setup_encoder) SetupEncoder = nullptr;
  decltype(&::opj_start_compress) StartCompress = nullptr;
  decltype(&::opj_stream_create) StreamCreate = nullptr;
  decltype(&::opj_stream_destroy) StreamDestroy = nullptr;
  decltype(&::opj_stream_set_read_function) StreamSetReadFunction = nullptr;
  decltype(&::opj_stream_set_seek_function) StreamSetSeekFunction = nullptr;
  decltype(&::opj_stream_set_skip_function) StreamSetSkipFunction = nullptr;
  decltype(&::opj_stream_set_user_data) StreamSetUserData = nullptr;
  decltype(&::opj_stream_set_user_data_length) StreamSetUserDataLength = nullptr;
  decltype(&::opj_stream_set_write_function) StreamSetWriteFunction = nullptr;

private:
  friend struct OnDemandLibrary::Binder<OpenJpegLibrary>;
  OpenJpegLibrary() = default;
  bool Bind(void* handle);
};

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
