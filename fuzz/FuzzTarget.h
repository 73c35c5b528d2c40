#pragma once

// A fuzz target: one parser's entry function called on the input bytes, with no window and no
// event loop, and cheap checks of what must hold for every input (round trips, bounds). Each file
// in fuzz/targets/ holds one:
//
//   FUZZ_TARGET(base64) {
//       const std::string bytes = fw::DecodeBase64(input);
//       FUZZ_CHECK(bytes.size() <= input.size());
//   }
//
// The fuzz build (scripts/fuzz) makes each file a libFuzzer program of that name; the normal
// build registers every target with the replay test, which runs the seeds and the regression
// inputs through it.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

using TargetBody = void (*)(std::string_view input);

struct Target {
    std::string name;
    TargetBody body = nullptr;
};

// The registered targets (the normal build), in no particular order.
std::vector<Target>& targets();

struct Registration {
    Registration(const char* name, TargetBody body) { targets().push_back({name, body}); }
};

// The set-up every target shares, once a process: a headless application object with its
// special folders in a private scratch folder, recording services, and a cheap cipher.
void initialise();

// After each input of the fuzz build: lets go of what the input left in the program's state (as
// freshProgram does, when the input used it). libFuzzer runs an input again, and may search the
// heap for leaks, when it ends with more allocations than releases; state kept until the next
// input's freshProgram counts so.
void endInput();

// A check that failed: the fuzz build aborts on it (a finding); the replay test catches it.
struct CheckFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};
[[noreturn]] void checkFailed(const char* file, int line, const char* condition);

} // namespace fuzz

#define FUZZ_CHECK(condition)                                                                      \
    ((condition) ? static_cast<void>(0) : ::fuzz::checkFailed(__FILE__, __LINE__, #condition))

#if defined(TESSEL_LIBFUZZER)
#define FUZZ_TARGET(name)                                                                          \
    static void fuzzBody_##name(std::string_view input);                                           \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                           \
        ::fuzz::initialise();                                                                      \
        return 0;                                                                                  \
    }                                                                                              \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {            \
        fuzzBody_##name(std::string_view(reinterpret_cast<const char*>(data), size));              \
        ::fuzz::endInput();                                                                        \
        return 0;                                                                                  \
    }                                                                                              \
    static void fuzzBody_##name(std::string_view input)
#else
#define FUZZ_TARGET(name)                                                                          \
    static void fuzzBody_##name(std::string_view input);                                           \
    static const ::fuzz::Registration fuzzRegistration_##name(#name, fuzzBody_##name);             \
    static void fuzzBody_##name(std::string_view input)
#endif
