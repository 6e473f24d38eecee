/*
 * Binds the OpenJPEG entry points by name at run time and hands out one table of function pointers
 * for the whole process. Get drives it: the first call has the Binder open each candidate file in
 * turn and pass its handle to Bind, and later calls reuse that outcome.
 */
#include "pdf/cos/filter/OpenJpegLibrary.h"

#include "pdf/Raise.h"
#include "pdf/cos/filter/OnDemandLibrary.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

// All or nothing: the first missing symbol ends the chain with false, and Open then closes that
// handle and tries the next name. Pointers already set are overwritten by the next attempt or
// deleted with the object. A member added to the class needs its line here, or it stays null.
bool OpenJpegLibrary::Bind(void* handle) {
  using OnDemandLibrary::Resolve;
  return Resolve(handle, "opj_create_compress", CreateCompress) &&
         Resolve(handle, "opj_create_decompress", CreateDecompress) && Resolve(handle, "opj_decode", Decode) &&
         Resolve(handle, "opj_decoder_set_strict_mode", DecoderSetStrictMode) &&
         Resolve(handle, "opj_destroy_codec", DestroyCodec) && Resolve(handle, "opj_encode", Encode) &&
         Resolve(handle, "opj_end_compress", EndCompress) && Resolve(handle, "opj_end_decompress", EndDecompress) &&
         Resolve(handle, "opj_image_create", ImageCreate) && Resolve(handle, "opj_image_destroy", ImageDestroy) &&
         Resolve(handle, "opj_read_header", ReadHeader) &&
         Resolve(handle, "opj_set_default_decoder_parameters", SetDefaultDecoderParameters) &&
         Resolve(handle, "opj_set_default_encoder_parameters", SetDefaultEncoderParameters) &&
         Resolve(handle, "opj_set_error_handler", SetErrorHandler) &&
         Resolve(handle, "opj_setup_decoder", SetupDecoder) && Resolve(handle, "opj_setup_encoder", SetupEncoder) &&
         Resolve(handle, "opj_start_compress", StartCompress) && Resolve(handle, "opj_stream_create", StreamCreate) &&
         Resolve(handle, "opj_stream_destroy", StreamDestroy) &&
         Resolve(handle, "opj_stream_set_read_function", StreamSetReadFunction) &&
         Resolve(handle, "opj_stream_set_seek_function", StreamSetSeekFunction) &&
         Resolve(handle, "opj_stream_set_skip_function", StreamSetSkipFunction) &&
         Resolve(handle, "opj_stream_set_user_data", StreamSetUserData) &&
         Resolve(handle, "opj_stream_set_user_data_length", StreamSetUserDataLength) &&
         Resolve(handle, "opj_stream_set_write_function", StreamSetWriteFunction);
}

const OpenJpegLibrary& OpenJpegLibrary::Get() {
  // The ABI the headers describe; the unversioned name only where a
  // development package provides it.
  static const OpenJpegLibrary* const loaded =
      OnDemandLibrary::Binder<OpenJpegLibrary>::Load({"libopenjp2.so.7", "libopenjp2.so"});
  // A failed load is remembered too: the static is initialised once, even to null, so every later
  // call raises here without searching for the library again.
  if (!loaded)
    MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE, L"libopenjp2");
  return *loaded;
}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
