#pragma once
// The one large scratch buffer the stream filters decode into. One user at a
// time in the whole process: GetBuffer takes the buffer, ReleaseBuffer gives it
// back (put the release in a scope guard). In between the holder grows it with
// ExtendBuffer whenever it is full.
//
// Growth stops at a limit: decoded data beyond it (a decompression bomb) raises
// "MUZ::ERR_NOT_ENOUGH_RESOURCES" instead of eating the machine's memory. A
// thread that asks for the buffer while it already holds it gets
// "MUZ::ERR_OBJECT_BUSY" at once rather than waiting for itself for ever.
#include <cstddef>
#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

// Takes the buffer (waiting for another thread's use to end) and returns it,
// grown to at least minSize bytes. Before the layer is initialised:
// "MUZ::ERR_NOT_INITIALIZED". minSize above the limit: "MUZ::ERR_NOT_ENOUGH_RESOURCES".
// On any failure the buffer is not taken.
uint8_t* GetBuffer(size_t minSize);
// The current size; only for the holder, with the pointer last returned to it,
// else "MUZ::ERR_WRONG_PARAM".
size_t GetBufferSize(uint8_t* buffer);
// Doubles the buffer (the last step only up to the limit), keeping its content;
// answers the possibly moved pointer. At the limit: "MUZ::ERR_NOT_ENOUGH_RESOURCES";
// out of memory: "MUZ::ERR_NOT_ENOUGH_MEMORY". On failure the old pointer and
// size stay valid and the buffer stays taken.
uint8_t* ExtendBuffer(uint8_t* buffer);
// Gives the buffer back; only for the holder, with the current pointer, else
// "MUZ::ERR_WRONG_PARAM". The block is kept, at its grown size, for the next user.
void ReleaseBuffer(uint8_t* buffer);

// The largest size the buffer may grow to (default 1 GiB). A limit below the
// current size only stops further growth.
void SetBufferLimit(size_t bytes);
size_t GetBufferLimit();

// For the layer's start-up and shut-down (Library.cpp) only.
namespace ScratchBufferControl {
// Allocates the block; false when the memory is not there. The limit is raised
// to the size when it is smaller.
bool Allocate(size_t size);
// Frees the block; false (and nothing freed) while someone holds the buffer.
bool Free();
} // namespace ScratchBufferControl

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
