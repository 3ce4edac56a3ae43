#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzzjson {

// Called with a reader's name each time that reader accepts an input (the target's tests set
// it, to learn which readers their inputs reach).
extern void (*readerAccepted)(const char *reader);

}  // namespace fuzzjson

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);
