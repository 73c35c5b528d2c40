#pragma once

// The run-time errors the layer raises. They travel up to the exception boundary around every
// handler, which turns them into the application's UnhandledException event.

#include <stdexcept>
#include <string>

namespace fw {

struct RuntimeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A reference that leads nowhere: a missing control, window or picture.
struct NilObjectError : RuntimeError {
    using RuntimeError::RuntimeError;
};

// A read or write past the end of a list, table or string.
struct OutOfBoundsError : RuntimeError {
    using RuntimeError::RuntimeError;
};

// A checked cast to the wrong kind of control or window.
struct TypeMismatchError : RuntimeError {
    using RuntimeError::RuntimeError;
};

} // namespace fw
