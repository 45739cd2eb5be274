#pragma once
// The one way the games stop on a runtime error: message to stderr, non-zero exit.
// Tests install a handler that throws instead, so they can check that a path stops.
#include <functional>
#include <stdexcept>
#include <string>

inline constexpr const char* MSG_INDEX = "Attempt to index array element beyond array length";
inline constexpr const char* MSG_NULL = "Attempt to access field or method of Null object";

struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Stops the program with the message. Never returns.
[[noreturn]] void RuntimeError(const std::string& message);
// "Attempt to index array element beyond array length".
[[noreturn]] void IndexError();
// "Attempt to access field or method of Null object", naming what was missing (e.g. a file).
[[noreturn]] void NullError(const std::string& what = "");
// A data file that cannot be opened or read.
[[noreturn]] void FileError(const std::string& path, const std::string& why = "cannot be opened");

// Replaces the default handler (print and exit). The handler must not return.
using FatalHandler = std::function<void(const std::string&)>;
void SetFatalHandler(FatalHandler handler);
// A handler that throws FatalError with the message: for tests.
void ThrowOnFatal();
