/*
 * Sends every fatal error through RuntimeError. An installed handler runs first; if it returns, or
 * none is set, the message goes to stderr and the program exits with status 1.
 */
#include "platform/fatal.h"

#include <cstdio>
#include <cstdlib>

static FatalHandler fatalHandler;

void SetFatalHandler(FatalHandler handler) {
    fatalHandler = std::move(handler);
}

void ThrowOnFatal() {
    SetFatalHandler([](const std::string& message) { throw FatalError(message); });
}

void RuntimeError(const std::string& message) {
    if (fatalHandler) fatalHandler(message);
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    std::exit(1);
}

void IndexError() {
    RuntimeError(MSG_INDEX);
}

void NullError(const std::string& what) {
    // An empty what gives MSG_NULL alone, and any other value is appended in parentheses.
    RuntimeError(what.empty() ? std::string(MSG_NULL) : std::string(MSG_NULL) + " (" + what + ")");
}

void FileError(const std::string& path, const std::string& why) {
    RuntimeError("Data file \"" + path + "\" " + why);
}
